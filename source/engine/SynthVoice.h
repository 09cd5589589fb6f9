#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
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

    //==============================================================================================
    // A render call in stages. renderNextBlock runs them in order for this voice alone; a renderer
    // that runs the oscillator stage of several voices together (OscillatorLanes) calls
    // beginRender and finishRender for each voice and does the middle stage itself.

    /** Whether the voice renders in this call. A voice that was never prepared frees itself and
        says no. Sizes the buffers for numSamples and sets the oscillator's increment for the
        call's pitch. */
    bool beginRender (int numSamples);

    /** The oscillator stage: the 16x table oscillator, the anti-alias lowpass and every 16th
        sample, into the voice buffer's first channel. */
    void renderOscillatorStage (int numSamples) noexcept;

    /** The rest: the filter section, the amplitude envelope and the master volume on the voice
        buffer's first channel, mixed into the output's first two channels; frees the voice when
        its amplitude envelope is idle. The three steps below, in order. */
    void finishRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);

    /** Gives the output's second channel the stage's result and, when the filter section is on,
        runs the filter envelope into the cutoffs and takes the resonance. Returns the filter type
        to run, or -1 when the section is off. */
    int beginFilterStage (int numOutputChannels, int numSamples) noexcept;
    /** Runs the filter section on the voice buffer (a renderer may instead run several voices'
        filters together through VoiceFilter::processLanes on getFilter(), getVoiceBuffer() and
        getCutoffs()). */
    void runFilterStage (int filterTypeIndex, int numSamples) noexcept;
    /** The amplitude envelope, the master volume, the mix into the output and the end of a note. */
    void endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);

    VoiceFilter& getFilter() noexcept { return filter; }
    juce::AudioBuffer<float>& getVoiceBuffer() noexcept { return voiceBuffer; }
    const float* getCutoffs() const noexcept { return cutoffPerSample.data(); }

    /** What the oscillator stage reads and writes, for a renderer that runs it for several
        voices at once: the oscillator record, the anti-alias filter, the sign it applies (-1 with
        "PHASE_INVERT") and where its every-16th output goes. Valid after beginRender. */
    WaveOscillator& getOscillator() noexcept { return *oscillator; }
    AntiAliasFilter& getAntiAlias() noexcept { return antiAlias; }
    double getPolarity() const noexcept;
    float* getStageOutput() noexcept { return voiceBuffer.getWritePointer (0); }

    /** Samples per block the buffers currently hold without reallocating. */
    int getCapacity() const noexcept { return capacity; }

private:
    void ensureCapacity (int numSamples);

    std::unique_ptr<WaveOscillator> oscillator;
    const VoiceParameters parameters;

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    int filterType = 0;
    /** The last cutoff computed and the pitch (semitones above 1 Hz) it was computed from. */
    float lastCutoffPitch = std::numeric_limits<float>::quiet_NaN();
    float lastCutoff = 0.0f;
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
