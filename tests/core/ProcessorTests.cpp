#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>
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
