#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/AntiAliasFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/OscillatorLanes.h"
#include "engine/VoiceFilter.h"
#include "engine/VoiceParameters.h"
#include "engine/WaveOscillator.h"

namespace velmora
{
struct FilterLanes;
struct LaneKernels;

/** Plays one note: an oversamplingFactor-times oversampled table oscillator reading the current
    frame, an anti-alias lowpass, decimation, the optional filter section, the amplitude envelope
    and the master volume, added into the first two output channels. The oscillator stage and the
    filter section run in lanes (OscillatorLanes, FilterLanes), the voice writing its state into
    its lane and reading it back: alone (renderNextBlock, a batch of one) or beside other voices
    (EnsembleSynthesiser), with the same bits. Audio thread only, but for construction, prepare()
    and setKernels(). */
class SynthVoice : public juce::SynthesiserVoice
{
public:
    /** parameters: every pointer must be set and outlive the voice. Renders alone with the widest
        lane kernels this processor runs. */
    SynthVoice (std::unique_ptr<WaveOscillator> oscillator, const VoiceParameters& parameters);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    /** The voice alone: its stages in a lane batch of one, with the kernels of setKernels(). */
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** The lane kernels renderNextBlock uses. */
    void setKernels (const LaneKernels& newKernels) noexcept { kernels = &newKernels; }

    /** Called when the device is (re)prepared. Sizes every buffer for maxBlockSize so that
        rendering allocates nothing unless a host exceeds it. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Takes the block's envelope settings (each envelope then runs its stage check) and the
        master volume. Called for every voice before every block. */
    void applyBlockSettings (const VoiceBlockSettings& settings) noexcept;

    //==============================================================================================
    // A render call in stages, for a renderer that runs the middle stages of several voices
    // together in lanes (LaneRenderer): beginRender; the oscillator stage (write the lane, run the
    // kernel, read the lane); the filter stage (beginFilterStage, then, when it returns a filter
    // type, the same with the filter lanes); endRender.

    /** Whether the voice renders in this call. A voice that was never prepared frees itself and
        says no. Sizes the buffers for numSamples and sets the oscillator's increment for the
        call's pitch. */
    bool beginRender (int numSamples);

    /** What this voice's oscillator stage shares with the others of its batch: the frame it reads
        (a silent one when there is none) and its anti-alias coefficients. Valid after beginRender. */
    OscillatorLanes::Shared getOscillatorBatch() const noexcept;
    /** Writes the oscillator, the sign it applies (-1 with "PHASE_INVERT"), the anti-alias
        sections and where the kept samples go (the voice buffer) into lane `lane`; reads back the
        phase and the sections once the stage ran. */
    void writeOscillatorLane (OscillatorLanes& lanes, int lane) noexcept;
    void readOscillatorLane (const OscillatorLanes& lanes, int lane) noexcept;

    /** When the filter section is on, runs the filter envelope into the cutoffs, takes the
        resonance and returns the filter type to run; returns -1 when the section is off. */
    int beginFilterStage (int numSamples) noexcept;
    /** Writes the filter of lanes.typeIndex, the voice buffer and the cutoffs into lane `lane`;
        reads the filter back once the stage ran. */
    void writeFilterLane (FilterLanes& lanes, int lane) noexcept;
    void readFilterLane (const FilterLanes& lanes, int lane) noexcept;

    /** The amplitude envelope and the master volume on the voice buffer, mixed into the output's
        first two channels; frees the voice when its amplitude envelope is idle. */
    void endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);

    const VoiceFilter& getFilter() const noexcept { return filter; }

    /** Samples per block the buffers currently hold without reallocating. */
    int getCapacity() const noexcept { return capacity; }

private:
    void ensureCapacity (int numSamples);
    double getPolarity() const noexcept;

    std::unique_ptr<WaveOscillator> oscillator;
    const VoiceParameters parameters;
    const LaneKernels* kernels;

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    /** The last cutoff computed and the pitch (semitones above 1 Hz) it was computed from. */
    float lastCutoffPitch = std::numeric_limits<float>::quiet_NaN();
    float lastCutoff = 0.0f;
    std::vector<float> cutoffPerSample;
    /** The stage's result, one device-rate sample per sample of the call. */
    std::vector<float> voiceBuffer;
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
