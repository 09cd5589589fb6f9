#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

#include "engine/AntiAliasFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/VoiceFilter.h"
#include "engine/VoiceParameters.h"
#include "engine/WaveOscillator.h"

namespace velmora
{
/** Plays one note: a 16x oversampled table oscillator reading the current frame, an anti-alias
    lowpass, decimation, the optional filter section, the amplitude envelope and the master
    volume, added into the first two output channels. Audio thread only, but for construction
    and prepare(). */
class SynthVoice : public juce::SynthesiserVoice
{
public:
    /** parameters: every pointer must be set and outlive the voice. */
    SynthVoice (std::unique_ptr<WaveOscillator> oscillator, const VoiceParameters& parameters);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** Called when the device is (re)prepared. Sizes every buffer for maxBlockSize so that
        rendering allocates nothing unless a host exceeds it. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Takes the block's envelope settings (each envelope then runs its stage check) and the
        master volume. Called for every voice before every block. */
    void applyBlockSettings (const VoiceBlockSettings& settings) noexcept;

    /** Samples per block the buffers currently hold without reallocating. */
    int getCapacity() const noexcept { return capacity; }

private:
    void ensureCapacity (int numSamples);
    void renderOscillator (float* out, int numOversampled) noexcept;

    std::unique_ptr<WaveOscillator> oscillator;
    const VoiceParameters parameters;

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    int filterType = 0;
    std::vector<float> cutoffPerSample;
    juce::AudioBuffer<float> oversampledBuffer;
    juce::AudioBuffer<float> voiceBuffer;
    static constexpr int oversamplingFactor = 16;
    AntiAliasFilter antiAlias;
    double pitchBend = 0.0;
    VoiceFilter filter;
    int noteNumber = 0;
    double sampleRate = 0.0;
    int capacity = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthVoice)
};
} // namespace velmora
