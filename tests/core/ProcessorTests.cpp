#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

#include <cmath>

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
