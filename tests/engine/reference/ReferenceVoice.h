#pragma once
// A voice rendered the straightforward way, on its own: each of its table oscillators sample by
// sample (reading two frames and crossfading them while it scans the bank), mixed by their gains
// into one oversampled buffer per channel, the anti-alias sections over each, every
// oversamplingFactor-th sample kept, each channel's filter section, the amplitude envelope, the
// volume and the velocity gain. The engine's voices must give the same bits, alone or in lanes; a
// plain juce::Synthesiser plays these (its own per-voice render).

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <limits>
#include <vector>

#include "ReferenceAntiAliasFilter.h"
#include "ReferenceVoiceFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/EngineConstants.h"
#include "engine/VoiceParameters.h"
#include "engine/WaveFrame.h"
#include "engine/WaveOscillator.h"

namespace velmora::reference
{
class Voice : public juce::SynthesiserVoice
{
public:
    /** wave: the address of the owner's current-frame pointer; bank: the frames scanned (may be
        null); parameters as SynthVoice's. */
    Voice (const WaveFrame* const* wave, const VoiceParameters& parameters, const ScanFrames* bank = nullptr);

    bool canPlaySound (juce::SynthesiserSound* sound) override { return sound != nullptr; }
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    void prepare (double sampleRate, int maxBlockSize);
    void applyBlockSettings (const VoiceBlockSettings& settings) noexcept;

    const VoiceFilter& getFilter (int channel = 0) const noexcept { return channel == 0 ? filter : filterRight; }

private:
    void ensureCapacity (int numSamples);

    const WaveFrame* const* wave;
    const ScanFrames* bank;
    const VoiceParameters parameters;
    std::array<double, maxUnison> phases {};

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    float lastCutoffPitch = std::numeric_limits<float>::quiet_NaN();
    float lastCutoff = 0.0f;
    std::vector<float> cutoffPerSample, envelopeValues;
    juce::AudioBuffer<float> oversampledBuffer;
    juce::AudioBuffer<float> voiceBuffer;
    AntiAliasFilter antiAlias, antiAliasRight;
    double pitchBend = 0.0;
    VoiceFilter filter, filterRight;
    bool wasStereo = false;
    float velocityGain = 1.0f;
    float scanFrom = 0.0f, scanTo = 0.0f;
    int blockSamples = 0;
    int noteNumber = 0;
    double sampleRate = 0.0;
    int capacity = 0;
    bool prepared = false;
};
} // namespace velmora::reference
