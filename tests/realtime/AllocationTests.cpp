// The audio path never touches the heap: after prepareToPlay, processBlock makes no allocation and no
// free on the thread that calls it, whatever the filter type, the notes, the pitch wheel, the block
// size and the parameter values. The C allocator is replaced in this executable to count calls.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"
#include "RandomMidi.h"

#include <atomic>
#include <random>
#include <thread>

using namespace velmora;
using velmora::testing::ScopedAllocationCount;

namespace
{
void* volatile sink = nullptr; // keeps the compiler from removing the allocations below
}

TEST (AllocationCounter, SeesAllocationsOfTheCountingThreadOnly)
{
    std::atomic<bool> go { false };
    std::thread other ([&go]
                       {
                           while (! go)
                               std::this_thread::yield();
                           sink = std::malloc (1000);
                           std::free (sink);
                       });

    ScopedAllocationCount count;
    auto* block = new int[16];
    sink = block;
    delete[] block;
    sink = std::malloc (100);
    std::free (sink);
    go = true;
    other.join();
    EXPECT_EQ (count.allocations(), 2u);
    EXPECT_EQ (count.frees(), 2u);
}

TEST (AudioPath, ProcessBlockNeverAllocates)
{
    VelmoraAudioProcessor processor;
    processor.initialiseDesigners();
    auto& bank = processor.getBank();
    for (int i = 0; i < 8; ++i)
        bank.appendFrame();

    std::mt19937 random (2024);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const auto between = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    const auto set = [&] (Param id, float plainValue)
    {
        auto& parameter = processor.parameter (id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    };

    constexpr int maxBlock = 512;
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    juce::String firstAllocation;
    uint64_t total = 0;
    int blocks = 0;

    for (const double rate : { 44100.0, 96000.0 })
    {
        processor.setPlayConfigDetails (0, 2, rate, maxBlock);
        processor.prepareToPlay (rate, maxBlock);

        for (int type = -1; type < (int) filterTypeNames.size(); ++type)
        {
            for (int b = 0; b < 24; ++b, ++blocks)
            {
                // Between blocks, as a host or the editor would: any parameter anywhere in its
                // range, then the filter under test; the played frame is re-chosen.
                for (auto* parameter : processor.getParameters())
                    if (unit (random) < 0.3f)
                        parameter->setValueNotifyingHost (unit (random) < 0.2f ? (float) between (0, 1) : unit (random));
                set (Param::filterPower, type >= 0 ? 1.0f : 0.0f);
                set (Param::filterType, (float) std::max (0, type));
                set (Param::ampRelease, 0.05f);
                processor.updateCurrentWave();
                if (b % 6 == 0)
                    bank.selectFrame (between (0, bank.getNumFrames() - 1));

                const int n = unit (random) < 0.2f ? between (1, 32) : between (33, maxBlock);
                midi.clear();
                velmora::testing::addRandomMidi (midi, random, n, 4);
                processor.getKeyboardState().noteOn (1, between (40, 80), 0.8f); // the on-screen keyboard
                buffer.setSize (2, n, false, false, true);

                uint64_t made = 0;
                {
                    ScopedAllocationCount count;
                    processor.processBlock (buffer, midi);
                    made = count.allocations() + count.frees();
                }
                processor.getKeyboardState().allNotesOff (1);
                if (made > 0 && firstAllocation.isEmpty())
                    firstAllocation << "filter type " << type << ", block " << b << " of " << n << " samples at " << rate << " Hz";
                total += made;
            }
        }
    }

    EXPECT_GT (blocks, 1000);
    EXPECT_EQ (total, 0u) << "first in " << firstAllocation;
}
