#pragma once
// A voice rendered the straightforward way, on its own: the table oscillator sample by sample into
// an oversampled buffer, the anti-alias sections over it, every oversamplingFactor-th sample kept,
// the filter section, the amplitude envelope and the volume. The engine's voices must give the
// same bits, alone or in lanes; a plain juce::Synthesiser plays these (its own per-voice render).

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <vector>

#include "ReferenceAntiAliasFilter.h"
#include "ReferenceVoiceFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/VoiceParameters.h"
#include "engine/WaveFrame.h"

namespace velmora::reference
{
class Voice : public juce::SynthesiserVoice
{
public:
    /** wave: the address of the owner's current-frame pointer; parameters as SynthVoice's. */
    Voice (const WaveFrame* const* wave, const VoiceParameters& parameters);

    bool canPlaySound (juce::SynthesiserSound* sound) override { return sound != nullptr; }
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    void prepare (double sampleRate, int maxBlockSize);
    void applyBlockSettings (const VoiceBlockSettings& settings) noexcept;

    const VoiceFilter& getFilter() const noexcept { return filter; }

private:
    void ensureCapacity (int numSamples);
    void renderOscillatorStage (int numSamples) noexcept;

    const WaveFrame* const* wave;
    const VoiceParameters parameters;
    double phase = 0.0, increment = 0.0;

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    float lastCutoffPitch = std::numeric_limits<float>::quiet_NaN();
    float lastCutoff = 0.0f;
    std::vector<float> cutoffPerSample;
    juce::AudioBuffer<float> oversampledBuffer;
    juce::AudioBuffer<float> voiceBuffer;
    AntiAliasFilter antiAlias;
    double pitchBend = 0.0;
    VoiceFilter filter;
    int noteNumber = 0;
    double sampleRate = 0.0;
    int capacity = 0;
    bool prepared = false;
};
} // namespace velmora::reference
