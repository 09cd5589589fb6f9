#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/AntiAliasFilter.h"
#include "engine/CurvedAdsr.h"
#include "engine/OscillatorLanes.h"
#include "engine/VoiceFilter.h"
#include "engine/VoiceModulation.h"
#include "engine/VoiceParameters.h"
#include "engine/WaveOscillator.h"

namespace velmora
{
struct FilterLanes;
struct LaneKernels;

/** Plays one note: "UNISON" oversamplingFactor-times oversampled table oscillators reading the
    current frame (or, scanning, crossfading between two neighbouring frames of the bank at the
    scan position), detuned around the note and mixed into one channel, or into two when they are
    spread in stereo; per channel an anti-alias lowpass, decimation and the optional filter
    section; then the amplitude envelope, the master volume and the note's velocity gain, added
    into the first two output channels (the same samples into both for a one-channel note). The
    oscillator stage and the filter section run in lanes (OscillatorLanes, FilterLanes), the voice
    writing its state into its lanes and reading it back: alone (renderNextBlock, a batch of one)
    or beside other voices (EnsembleSynthesiser), with the same bits. Audio thread only, but for
    construction, prepare() and setKernels(). */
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
    /** Polyphonic pressure for this voice's note: its "Aftertouch" source. */
    void aftertouchChanged (int newAftertouchValue) override;

    /** The modulation the voice's notes follow (null: none; the voice then renders as without
        routes). Set before playing; it must outlive the voice's notes. */
    void setModulationContext (ModulationContext* context) noexcept { modulationContext = context; }
    /** At a grid point of the context's control grid, while a route is live: evaluates the note's
        modulation. */
    void updateModulation() noexcept;
    /** The note's modulation as last evaluated. */
    const VoiceModulation& getModulation() const noexcept { return modulation; }
    /** The voice alone: its stages in a lane batch of one, with the kernels of setKernels(). */
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** The lane kernels renderNextBlock uses. */
    void setKernels (const LaneKernels& newKernels) noexcept { kernels = &newKernels; }

    /** Called when the device is (re)prepared. Sizes every buffer for maxBlockSize so that
        rendering allocates nothing unless a host exceeds it. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Takes the block's envelope settings (each envelope then runs its stage check), the master
        volume and the block's length, and reads the scan position the block moves to. Called for
        every voice before every block. */
    void applyBlockSettings (const VoiceBlockSettings& settings) noexcept;

    //==============================================================================================
    // A render call in stages, for a renderer that runs the middle stages of several voices
    // together in lanes (LaneRenderer): beginRender; the oscillator stage (write the lane, run the
    // kernel, read the lane); the filter stage (beginFilterStage, then, when it returns a filter
    // type, the same with the filter lanes); endRender.

    /** Whether the voice renders in this call, which covers samples startSample .. startSample +
        numSamples - 1 of the block. A voice that was never prepared frees itself and says no.
        Sizes the buffers for numSamples and takes the call's pitch, oscillators, channels (two
        only when the output has two) and, while scanning, the frames and crossfade of every
        sample; runs the filter envelope for the call when the filter or the scan position uses it. */
    bool beginRender (int startSample, int numSamples, int numOutputChannels = 2);

    /** What this voice's oscillator stage shares with the others of its batch: what it reads (its
        frame, a silent one when there is none, or the bank while scanning), its anti-alias
        coefficients, oscillators and channels. Valid after beginRender. */
    OscillatorLanes::Shared getOscillatorBatch() const noexcept;
    /** Writes the oscillators, the sign they apply (-1 with "PHASE_INVERT"), their gains, the scan
        frames, the anti-alias sections and where the kept samples go (the channels' buffers) into
        note `note` and its chains; reads back the phases and the sections once the stage ran. */
    void writeOscillatorLane (OscillatorLanes& lanes, int note) noexcept;
    void readOscillatorLane (const OscillatorLanes& lanes, int note) noexcept;

    /** When the filter section is on, runs the filter envelope into the cutoffs, takes the
        resonance and returns the filter type to run; returns -1 when the section is off. */
    int beginFilterStage (int numSamples) noexcept;
    /** Channels of this call: 2 when the note is spread in stereo, else 1. */
    int getNumChannels() const noexcept { return numChannels; }
    /** Writes channel `channel`'s filter of lanes.typeIndex, its buffer and the cutoffs into lane
        `lane`; reads the filter back once the stage ran. */
    void writeFilterLane (FilterLanes& lanes, int lane, int channel = 0) noexcept;
    void readFilterLane (const FilterLanes& lanes, int lane, int channel = 0) noexcept;

    /** The amplitude envelope, the master volume and the velocity gain on the channels' buffers,
        mixed into the output's first two channels; frees the voice when its amplitude envelope is
        idle. */
    void endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);

    const VoiceFilter& getFilter (int channel = 0) const noexcept { return channel == 0 ? filter : filterRight; }

    /** The scan position (0..1) of the last sample this voice rendered while scanning, -1 when its
        last render call did not scan. */
    float getScanPosition() const noexcept { return scanPosition; }

    /** Samples per block the buffers currently hold without reallocating. */
    int getCapacity() const noexcept { return capacity; }

private:
    void ensureCapacity (int numSamples);
    double getPolarity() const noexcept;
    void takeUnison (int numOutputChannels) noexcept;
    void takeScan (int startSample, int numSamples) noexcept;
    float* channelBuffer (int channel) noexcept { return channel == 0 ? voiceBuffer.data() : voiceBufferRight.data(); }
    AntiAliasFilter& channelAntiAlias (int channel) noexcept { return channel == 0 ? antiAlias : antiAliasRight; }

    VoiceModulation::LiveSources liveSources() const noexcept;
    /** "Level" and "Pan" routes on the call's channels; returns the right channel (a one-channel
        note panned gets one). */
    float* applyLevelAndPan (float* left, float* right, int n, int numOutputChannels) noexcept;
    /** Whether this call follows live routes to the destination. */
    bool modulates (ModDestination d) const noexcept { return modulatedCall && modulation.reaches (d); }
    /** A ramped destination at sample i of this call. */
    float rampAt (ModDestination d, int i) const noexcept
    {
        return modulation.ramp (d, juce::jmin (cellOffset + i, ModulationContext::controlInterval - 1));
    }
    /** The filter's routed destinations follow their ramp in steps of filterRampStep samples of the
        cell (each step holds the ramp's value at its last sample): a new cutoff costs the filter
        new coefficients, and steps this short do not zip. */
    static constexpr int filterRampStep = 8;
    float filterRampAt (ModDestination d, int i) const noexcept
    {
        return modulation.ramp (d, juce::jmin ((cellOffset + i) | (filterRampStep - 1), ModulationContext::controlInterval - 1));
    }

    std::unique_ptr<WaveOscillator> oscillator;
    const VoiceParameters parameters;
    const LaneKernels* kernels;

    float outputLevelDb = 0.0f;
    CurvedAdsr ampEnvelope, filterEnvelope;
    /** The last cutoff computed and the pitch (semitones above 1 Hz) it was computed from. */
    float lastCutoffPitch = std::numeric_limits<float>::quiet_NaN();
    float lastCutoff = 0.0f;
    std::vector<float> cutoffPerSample;
    /** The filter envelope of the call, run once for the filter section and the scan position. */
    std::vector<float> filterEnvelopeValues;
    bool filterOn = false;
    /** The stage's result, one device-rate sample per sample of the call (the right channel's in
        voiceBufferRight when the note is stereo). */
    std::vector<float> voiceBuffer, voiceBufferRight;
    AntiAliasFilter antiAlias, antiAliasRight;
    double pitchBend = 0.0;
    VoiceFilter filter, filterRight;

    /** This call's oscillators: count, channels, increments and gains into each channel. */
    int unison = 1;
    int numChannels = 1;
    bool wasStereo = false;
    std::array<double, maxUnison> increments {};
    std::array<std::array<float, maxUnison>, 2> gains {};

    /** Scanning: whether this call scans, the bank's frames as read once per call, and per
        sample the offsets of the two frames and the crossfade. */
    bool scanning = false;
    const float* scanTable = nullptr;
    std::vector<int> frameOffsets, nextFrameOffsets;
    std::vector<float> fades;
    /** The scan position moves from scanFrom to scanTo over the block's blockSamples samples. */
    float scanFrom = 0.0f, scanTo = 0.0f;
    int blockSamples = 0;
    float scanPosition = -1.0f;

    ModulationContext* modulationContext = nullptr;
    VoiceModulation modulation;
    /** This call follows live routes; its first sample lies cellOffset samples after a grid point. */
    bool modulatedCall = false;
    int cellOffset = 0;

    /** Fixed at note-on: 1 - amount x (1 - velocity). */
    float velocityGain = 1.0f;
    int noteNumber = 0;
    double sampleRate = 0.0;
    int capacity = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthVoice)
};
} // namespace velmora
