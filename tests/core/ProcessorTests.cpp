#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace velmora;

namespace
{
WaveFrame sineFrame()
{
    WaveFrame f;
    for (int i = 0; i < frameSize; ++i)
        f[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * i / frameSize);
    return f;
}

float render (VelmoraAudioProcessor& p, juce::AudioBuffer<float>& buffer, juce::MidiBuffer midi = {})
{
    buffer.clear();
    p.processBlock (buffer, midi);
    return p.getOutputMeter().getLevelDb();
}
} // namespace

TEST (Processor, IdentityProgramsAndBusRules)
{
    VelmoraAudioProcessor p;
    EXPECT_EQ (p.getName(), "Velmora");
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    EXPECT_TRUE (p.getProgramName (5).isEmpty());
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");

    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout));
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout));
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout));
}

TEST (Processor, MeterRisesAtOnceAndFallsLinearlyOverHalfASecond)
{
    VelmoraAudioProcessor p;
    constexpr double rate = 48000.0;
    constexpr int block = 480; // 10 ms
    p.prepareToPlay (rate, block);
    EXPECT_EQ (p.getOutputMeter().getLevelDb(), -100.0f);

    p.getDesigners().get (arcPhaseSource).setOutput (sineFrame());
    juce::AudioBuffer<float> buffer (2, block);

    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
    render (p, buffer, on);
    float loud = 0.0f;
    for (int i = 0; i < 10; ++i)
        loud = render (p, buffer);
    EXPECT_NEAR (loud, -3.01f, 0.3f); // a full-scale sine

    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, 69), 0);
    render (p, buffer, off);
    // A few blocks later the voice is silent; the reading now falls by about 97 dB per 0.5 s.
    float previous = p.getOutputMeter().getLevelDb();
    for (int i = 0; i < 24; ++i)
    {
        const float now = render (p, buffer);
        EXPECT_LT (now, previous);
        previous = now;
    }
    EXPECT_GT (previous, -60.0f);
    EXPECT_LT (previous, -40.0f);
    for (int i = 0; i < 30; ++i)
        render (p, buffer);
    EXPECT_EQ (p.getOutputMeter().getLevelDb(), -100.0f);

    // A louder block after the fall sets the reading at once.
    render (p, buffer, on);
    EXPECT_GT (render (p, buffer), -4.0f);
}

// "OSC_SELECT" set by a host, with no editor to call updateCurrentWave: the next block plays the
// named source, for each of the four and back again.
TEST (Processor, FollowsTheSourceParameterWithNoEditor)
{
    VelmoraAudioProcessor p;
    p.getBank().setFrame (0, sineFrame());
    p.updateCurrentWave();
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);

    const auto& designers = p.getDesigners();
    const std::array<const WaveFrame*, 4> expected { &designers.get (0).getOutput(), &designers.get (1).getOutput(),
                                                     &designers.get (2).getOutput(), &p.getBank().getCurrentFrame() };
    for (const int source : { 3, 1, 2, 0, 3 })
    {
        p.parameter (Param::oscSelect).setValueNotifyingHost (p.parameter (Param::oscSelect).convertTo0to1 ((float) source));
        render (p, buffer);
        EXPECT_EQ (p.getCurrentWave(), expected[(size_t) source]) << "source " << source;
    }

    // What is heard: the bank's sine has no second harmonic, the Arc Phase designer's sawtooth has.
    const auto secondHarmonicOf = [&] (int source)
    {
        p.parameter (Param::oscSelect).setValueNotifyingHost (p.parameter (Param::oscSelect).convertTo0to1 ((float) source));
        juce::MidiBuffer on;
        on.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127), 0);
        std::vector<float> out;
        for (int b = 0; b < 40; ++b)
        {
            render (p, buffer, b == 0 ? on : juce::MidiBuffer {});
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
        }
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        for (int b = 0; b < 200; ++b)
            render (p, buffer, b == 0 ? off : juce::MidiBuffer {});
        double re = 0.0, im = 0.0;
        const size_t from = 4800, length = 4800; // whole periods of 880 Hz at 48 kHz
        for (size_t i = from; i < from + length; ++i)
        {
            const double phase = juce::MathConstants<double>::twoPi * 880.0 * (double) i / 48000.0;
            re += out[i] * std::cos (phase);
            im += out[i] * std::sin (phase);
        }
        return 2.0 * std::sqrt (re * re + im * im) / (double) length;
    };
    const double bank = secondHarmonicOf (3), arc = secondHarmonicOf (0);
    EXPECT_LT (bank, 0.01);
    EXPECT_GT (arc, 10.0 * bank + 0.02);
}

namespace
{
/** Renders `events` (sample position, message) through a fresh processor in blocks of blockSize,
    as a host does (the callback lock held around each block), and returns both channels, one after
    the other. */
std::vector<float> renderInBlocks (const std::vector<std::pair<int, juce::MidiMessage>>& events, int length, int blockSize,
                                   bool everythingOn)
{
    VelmoraAudioProcessor p;
    const auto set = [&p] (Param id, float value) { p.setParameterValue (id, value); };
    if (everythingOn)
    {
        // Parts that read per render call or per sample: filter and its envelope, unison in stereo,
        // velocity, the wheel and scanning a bank.
        set (Param::filterPower, 1.0f);
        set (Param::filterType, 19.0f);
        set (Param::filterFreq, 100.0f);
        set (Param::filterEnvAmt, 0.5f);
        set (Param::filterRes, 0.4f);
        set (Param::unison, 4.0f);
        set (Param::unisonWidth, 1.0f);
        set (Param::velocity, 1.0f);
        set (Param::bendRange, 12.0f);
        set (Param::ampAttack, 0.002f);
        set (Param::ampRelease, 0.003f);
        auto& bank = p.getBank();
        bank.appendFrame();
        bank.setFrame (0, p.getDesigners().get (arcPhaseSource).getOutput());
        bank.setFrame (1, sineFrame());
        set (Param::oscSelect, 3.0f);
        set (Param::wtScan, 1.0f);
        set (Param::wtPosition, 0.3f);
        set (Param::wtEnvAmt, 0.5f);
        p.updateCurrentWave();
    }
    p.prepareToPlay (48000.0, blockSize);

    std::vector<float> out ((size_t) (2 * length));
    juce::AudioBuffer<float> buffer (2, blockSize);
    size_t next = 0;
    for (int start = 0; start < length; start += blockSize)
    {
        const int n = std::min (blockSize, length - start);
        buffer.setSize (2, n, false, false, true);
        buffer.clear();
        juce::MidiBuffer midi;
        for (; next < events.size() && events[next].first < start + n; ++next)
            midi.addEvent (events[next].second, events[next].first - start);
        {
            const juce::ScopedLock lock (p.getCallbackLock());
            p.processBlock (buffer, midi);
        }
        for (int ch = 0; ch < 2; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + n, out.begin() + ch * length + start);
    }
    return out;
}
} // namespace

TEST (Processor, EveryMidiEventTakesEffectAtItsOwnSampleWhateverTheBlocks)
{
    // Pairs of events 1 to 31 samples apart (a note-off and the next note-on, a note-on and a
    // wheel move), every pair starting at another offset from the blocks' edges, and a note-off
    // followed by a note-on 16 samples later.
    std::vector<std::pair<int, juce::MidiMessage>> events;
    int t = 100;
    for (int gap = 1; gap < 32; ++gap)
    {
        const int note = 48 + gap % 24;
        events.push_back ({ t, juce::MidiMessage::noteOn (1, note, (juce::uint8) (40 + 2 * gap)) });
        events.push_back ({ t + gap, juce::MidiMessage::pitchWheel (1, 8192 + 200 * gap) });
        events.push_back ({ t + 300, juce::MidiMessage::noteOff (1, note) });
        events.push_back ({ t + 300 + gap, juce::MidiMessage::noteOn (1, note + 7, (juce::uint8) 100) });
        events.push_back ({ t + 500, juce::MidiMessage::noteOff (1, note + 7) });
        t += 517 + gap;
    }
    ASSERT_LT (t, 17000);
    events.push_back ({ 17000, juce::MidiMessage::pitchWheel (1, 8192) });
    events.push_back ({ 17100, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    events.push_back ({ 18000, juce::MidiMessage::noteOff (1, 60) });
    events.push_back ({ 18016, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100) });
    events.push_back ({ 19000, juce::MidiMessage::noteOff (1, 67) });
    constexpr int length = 20000;

    for (const bool everythingOn : { false, true })
    {
        const auto reference = renderInBlocks (events, length, 1, everythingOn);
        ASSERT_GT (*std::max_element (reference.begin(), reference.end()), 0.1f);
        for (const int blockSize : { 8, 37, 512, 1000 })
        {
            const auto blocks = renderInBlocks (events, length, blockSize, everythingOn);
            ASSERT_EQ (blocks.size(), reference.size());
            const auto differs = std::mismatch (blocks.begin(), blocks.end(), reference.begin(),
                                                [] (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; });
            EXPECT_TRUE (differs.first == blocks.end())
                << "blocks of " << blockSize << (everythingOn ? ", every part on" : ", default sound")
                << ": first difference at sample " << (differs.first - blocks.begin()) % length;
        }
    }

    // A note sounds from the sample it was sent for, not before.
    const std::vector<std::pair<int, juce::MidiMessage>> late { { 16000, juce::MidiMessage::noteOff (1, 60) },
                                                               { 16016, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100) } };
    const auto single = renderInBlocks (late, 17000, 512, false);
    const auto firstSound = std::find_if (single.begin(), single.end(), [] (float s) { return s != 0.0f; }) - single.begin();
    EXPECT_GE (firstSound, 16016);
    EXPECT_LT (firstSound, 16016 + 4);
}

TEST (Processor, PlaysTheDrawnLfoShapeAsDrawnAndShowsItsPhase)
{
    // LFO 1 plays a drawn step (bottom for the first half of its cycle, top for the second) at
    // 1 Hz into the level: the first half second of each cycle is silent, the second loud.
    VelmoraAudioProcessor p;
    p.setParameterValue (Param::lfo1Shape, (float) LfoShape::curve);
    p.setParameterValue (routeParams[0].source, (float) ModSource::lfo1);
    p.setParameterValue (routeParams[0].destination, (float) ModDestination::level);
    p.setParameterValue (routeParams[0].amount, 1.0f);
    auto& curve = p.getLfoCurves().getCurve (0);
    const auto before = curve.points;
    curve.points = { { 0, 0, 399, 1 }, { 1, 511, 399, 6 }, { 1, 512, 0, 6 }, { 2, 1023, 0, 1 } };
    p.getLfoCurves().publish (0);
    p.lfoCurveChanged (0);
    p.recordLfoCurveEdit (0, before);

    constexpr int rate = 48000, block = 480;
    p.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    std::vector<float> blockPeaks;
    for (int b = 0; b < rate / block; ++b)
    {
        buffer.clear();
        p.processBlock (buffer, midi);
        midi.clear();
        blockPeaks.push_back (buffer.getMagnitude (0, 0, block));
        if (b == 30)
        {
            EXPECT_NEAR (p.getLfoDisplayPhase (0), 0.31, 0.01) << "the newest note's phase, as of the block";
        }
    }
    // Away from the step (the level ramps over one control cell there), the halves are as drawn.
    for (int b = 2; b < 48; ++b)
        EXPECT_LT (blockPeaks[(size_t) b], 1.0e-4f) << "block " << b;
    for (int b = 52; b < 98; ++b)
        EXPECT_GT (blockPeaks[(size_t) b], 0.1f) << "block " << b;
    EXPECT_EQ (p.getLiveSourceValue (ModSource::velocity), 100.0f / 127.0f);

    // Undo puts the ramp back, and the voices play it.
    ASSERT_TRUE (p.undo());
    EXPECT_TRUE (p.getLfoCurves().isDefault (0));
    EXPECT_EQ (p.getLfoCurves().getCurve (0).values[1023], 1.0f);
}
