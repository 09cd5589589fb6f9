#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/AntiAliasFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/VoiceFilter.h"
#include "engine/WaveOscillator.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** Plays one note: a 16x oversampled table oscillator reading the processor's current frame,
    an anti-alias lowpass, decimation, the optional filter section, the amplitude envelope and
    the master volume, added into the first two output channels. */
class SynthVoice : public juce::SynthesiserVoice
{
public:
    SynthVoice (VelmoraAudioProcessor& processor, std::unique_ptr<WaveOscillator> oscillator,
                int voiceCount, juce::AudioProcessorValueTreeState& apvts);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** Called from the processor's prepareToPlay. Sizes every buffer for maxBlockSize so that
        rendering allocates nothing unless a host exceeds it. */
    void prepare (double sampleRate, int maxBlockSize);

    // Pushed by the processor before every block.
    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;

    const WaveOscillator& getOscillator() const noexcept { return *oscillator; }
    double getPitchBend() const noexcept { return pitchBend; }
    const VoiceFilter& getFilter() const noexcept { return filter; }
    /** Samples per block the buffers currently hold without reallocating. */
    int getCapacity() const noexcept { return capacity; }

private:
    void ensureCapacity (int numSamples);
    void renderOscillator (float* out, int numOversampled) noexcept;

    VelmoraAudioProcessor& processor;
    std::unique_ptr<WaveOscillator> oscillator;
    int voiceCount;
    juce::AudioProcessorValueTreeState& apvts;

    // The voice's own parameters, looked up once: the render loop reads them per call or per sample.
    std::atomic<float>& bendRange;
    std::atomic<float>& semi;
    std::atomic<float>& phaseInvert;
    std::atomic<float>& filterPower;
    std::atomic<float>& filterTypeParam;
    std::atomic<float>& filterRes;
    std::atomic<float>& filterEnvAmt;
    std::atomic<float>& filterFreq;

    int filterType = 0;
    std::vector<float> cutoffPerSample;
    juce::AudioBuffer<float> oversampledBuffer;
    juce::AudioBuffer<float> voiceBuffer;
    int oversamplingFactor = 16;
    AntiAliasFilter antiAlias;
    double pitchBend = 0.0;
    VoiceFilter filter;
    juce::dsp::Gain<float> outputGain;
    int noteNumber = 0;
    double sampleRate = 0.0;
    int capacity = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthVoice)
};
} // namespace velmora
