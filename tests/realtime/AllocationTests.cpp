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

/** The allocations and frees one block of the processor makes on this thread. */
uint64_t blockAllocations (VelmoraAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    ScopedAllocationCount count;
    processor.processBlock (buffer, midi);
    return count.allocations() + count.frees();
}
} // namespace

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

                const uint64_t made = blockAllocations (processor, buffer, midi);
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
                const uint64_t made = blockAllocations (processor, buffer, midi);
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

namespace
{
/** A host's transport: a tempo, playing or not, at a song position that moves with the blocks. */
struct TestPlayHead : juce::AudioPlayHead
{
    double bpm = 120.0, ppq = 0.0;
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        return info;
    }
};
} // namespace

TEST (AudioPath, ModulationAndEffectsAtTheirExtremesNeverAllocate)
{
    // Every route live (each source, via and destination in use) and every effect on, then each
    // modulation and effect parameter in turn at its lowest and its highest value, sixteen notes
    // held and every controller moving; then the LFOs and the delay (synced and not) at each note
    // value at 20 and at 999 BPM, with the transport playing and looping.
    VelmoraAudioProcessor processor;
    processor.initialiseDesigners();
    TestPlayHead head;
    processor.setPlayHead (&head);
    const auto set = [&] (Param id, float plainValue)
    {
        auto& parameter = processor.parameter (id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    };
    const auto setBase = [&]
    {
        for (int k = 0; k < numModulationSlots; ++k)
        {
            const auto& route = routeParams[(size_t) k];
            set (route.source, (float) (1 + (2 * k) % (numModSources - 1)));
            set (route.via, (float) (1 + (2 * k + 1) % (numModSources - 1)));
            set (route.destination, (float) (1 + k % (numModDestinations - 1)));
            set (route.amount, k % 2 == 0 ? 1.0f : -1.0f);
        }
        for (int n = 0; n < numLfos; ++n)
            set (lfoParams[(size_t) n].shape, (float) (2 + 2 * n));
    };

    constexpr int maxBlock = 512;
    processor.setPlayConfigDetails (0, 2, 48000.0, maxBlock);
    processor.prepareToPlay (48000.0, maxBlock);
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    uint64_t total = 0;
    int blocks = 0;
    juce::String firstAllocation;
    const auto render = [&] (const juce::String& what, int numBlocks)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            midi.clear();
            if (b == 0)
                for (int note = 0; note < maxRenderedVoices; ++note)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 2 * note, (juce::uint8) (1 + 7 * note)), note);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127 * (b % 2)), 3);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 33, 90), 4);
            midi.addEvent (juce::MidiMessage::channelPressureChange (1, 100), 40);
            midi.addEvent (juce::MidiMessage::aftertouchChange (1, 42, 64), 41);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, b % 2 == 0 ? 0 : 16383), 200);
            const int n = b == 1 ? 17 : maxBlock;
            buffer.setSize (2, n, false, false, true);
            const uint64_t made = blockAllocations (processor, buffer, midi);
            head.ppq = b == 2 ? 0.0 : head.ppq + 1.0; // a loop back to the start now and then
            if (made > 0 && firstAllocation.isEmpty())
                firstAllocation << what << ", block " << b;
            total += made;
            ++blocks;
        }
        midi.clear();
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        processor.processBlock (buffer, midi);
    };

    // The effects on (the chain works through every block), then every parameter of both.
    for (const auto p : { Param::fxDriveOn, Param::fxChorusOn, Param::fxDelayOn, Param::fxReverbOn })
        set (p, 1.0f);
    for (int i = (int) Param::lfo1Shape; i < numParameters; ++i)
        for (const bool highest : { false, true })
        {
            setBase();
            const auto p = (Param) i;
            set (p, highest ? specOf (p).max : specOf (p).min);
            render (juce::String (idOf (p)) + (highest ? " highest" : " lowest"), 3);
        }

    setBase();
    head.playing = true;
    for (int n = 0; n < numLfos; ++n)
    {
        set (lfoParams[(size_t) n].sync, 1.0f);
        set (lfoParams[(size_t) n].mode, (float) (n % 3));
    }
    for (const double bpm : { 20.0, 999.0 })
        for (int division = 0; division < numNoteDivisions; ++division)
        {
            head.bpm = bpm;
            for (int n = 0; n < numLfos; ++n)
                set (lfoParams[(size_t) n].division, (float) division);
            set (Param::fxDelayDivision, (float) division);
            set (Param::fxDelaySync, division % 2 == 0 ? 1.0f : 0.0f);
            render (juce::String (noteDivisionNames[(size_t) division]) + " at " + juce::String (bpm) + " BPM", 2);
        }

    processor.setPlayHead (nullptr);
    EXPECT_GT (blocks, 500);
    EXPECT_EQ (total, 0u) << "first in " << firstAllocation;
}
