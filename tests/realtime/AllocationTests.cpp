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

TEST (AudioPath, ScanningSixteenVoicesUnisonAndVelocityAtTheirExtremesNeverAllocate)
{
    // Each of the eight parameters that scan the bank, set the voices, unison and velocity at its
    // lowest and highest value (the others at theirs too, in turn), with sixteen notes held, the
    // bank as the source, the position moving and the bank's layout changing between blocks.
    VelmoraAudioProcessor processor;
    processor.initialiseDesigners();
    auto& bank = processor.getBank();
    for (int i = 0; i < 5; ++i)
        bank.appendFrame();
    const auto set = [&] (Param id, float plainValue)
    {
        auto& parameter = processor.parameter (id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    };
    set (Param::oscSelect, 3.0f);
    processor.updateCurrentWave();
    set (Param::filterPower, 1.0f);
    set (Param::filterType, 23.0f);

    constexpr int maxBlock = 512;
    processor.setPlayConfigDetails (0, 2, 48000.0, maxBlock);
    processor.prepareToPlay (48000.0, maxBlock);
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    const Param features[] { Param::wtScan, Param::wtPosition, Param::wtEnvAmt, Param::voices,
                             Param::unison, Param::unisonDetune, Param::unisonWidth, Param::velocity };
    uint64_t total = 0;
    juce::String firstAllocation;
    for (const bool highest : { false, true })
        for (const auto feature : features)
        {
            for (const auto other : features)
                set (other, highest ? specOf (other).max : specOf (other).min);
            set (Param::wtScan, 1.0f);
            set (feature, highest ? specOf (feature).min : specOf (feature).max);
            for (int b = 0; b < 6; ++b)
            {
                midi.clear();
                if (b == 0)
                    for (int note = 0; note < maxRenderedVoices + 2; ++note)
                        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 2 * note, (juce::uint8) (1 + 7 * note)), note);
                if (b == 3)
                    bank.removeFrame (bank.getNumFrames() - 1);
                if (b == 4)
                    bank.appendFrame();
                set (Param::wtPosition, (float) b / 5.0f);
                const int n = b == 2 ? 17 : maxBlock;
                buffer.setSize (2, n, false, false, true);
                uint64_t made = 0;
                {
                    ScopedAllocationCount count;
                    processor.processBlock (buffer, midi);
                    made = count.allocations() + count.frees();
                }
                if (made > 0 && firstAllocation.isEmpty())
                    firstAllocation << idOf (feature) << (highest ? " lowest" : " highest") << ", block " << b;
                total += made;
            }
            midi.clear();
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
            processor.processBlock (buffer, midi);
        }
    EXPECT_EQ (total, 0u) << "first in " << firstAllocation;
}
