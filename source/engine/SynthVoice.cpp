#include "engine/SynthVoice.h"

#include "engine/EngineConstants.h"
#include "engine/FilterLanes.h"
#include "engine/LaneKernels.h"
#include "engine/LaneRenderer.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
    float read (const std::atomic<float>* value) noexcept
    {
        return value->load (std::memory_order_relaxed);
    }

    /** Wheel position 0..16383 to [-1, 1), centre 8192. */
    double wheelToBend (int position) noexcept
    {
        return (double) ((float) (position - 8192) * 0.00012207031f);
    }

    /** A master volume at or below this many decibels mutes the voice. */
    constexpr float silenceDb = -100.0f;
    constexpr float minimumCutoff = 20.0f;
    constexpr float maximumCutoff = 22000.0f;
    /** The filter envelope at full depth sweeps the cutoff across the whole "FILTER_FREQ" range. */
    constexpr float envelopeSemitones = filterFreqMax;

    /** What a voice without a frame reads: it holds its phase and its oscillator gives +0. */
    constexpr WaveFrame silentFrame {};
} // namespace

SynthVoice::SynthVoice (std::unique_ptr<WaveOscillator> o, const VoiceParameters& p)
    : oscillator (std::move (o)), parameters (p), kernels (&LaneKernels::widest())
{
    jassert (oscillator != nullptr);
    jassert (parameters.bendRange != nullptr && parameters.semi != nullptr && parameters.phaseInvert != nullptr
             && parameters.filterPower != nullptr && parameters.filterType != nullptr && parameters.filterRes != nullptr
             && parameters.filterEnvAmt != nullptr && parameters.filterFreq != nullptr);
}

void SynthVoice::applyBlockSettings (const VoiceBlockSettings& settings) noexcept
{
    outputLevelDb = settings.outputLevelDb;
    ampEnvelope.setParameters (settings.amp);
    filterEnvelope.setParameters (settings.filter);
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return sound != nullptr;
}

void SynthVoice::prepare (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    filter.prepare (newSampleRate);
    ampEnvelope.setSampleRate (newSampleRate);
    filterEnvelope.setSampleRate (newSampleRate);
    antiAlias.prepare (newSampleRate);
    ensureCapacity (juce::jmax (1, maxBlockSize));
    prepared = newSampleRate > 0.0;
}

void SynthVoice::ensureCapacity (int numSamples)
{
    // Grows only: a block up to the prepared size reuses the memory, so rendering allocates
    // nothing unless a host exceeds the block size it announced.
    if (numSamples <= capacity)
        return;
    capacity = numSamples;
    voiceBuffer.resize ((size_t) capacity);
    cutoffPerSample.resize ((size_t) capacity);
}

void SynthVoice::startNote (int midiNoteNumber, float, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    if (sound == nullptr)
        return;

    pitchBend = wheelToBend (currentPitchWheelPosition);
    noteNumber = midiNoteNumber;
    oscillator->phase = 0.0;

    ampEnvelope.noteOn();
    filterEnvelope.noteOn();

    filter.setResonance (read (parameters.filterRes));
    filter.reset();
    antiAlias.reset();
}

void SynthVoice::stopNote (float, bool allowTailOff)
{
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();

    if (allowTailOff && ampEnvelope.getStage() != CurvedAdsr::idle)
        return;
    clearCurrentNote();
}

void SynthVoice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = wheelToBend (newPitchWheelValue);
}

double SynthVoice::getPolarity() const noexcept
{
    return read (parameters.phaseInvert) != 0.0f ? -1.0 : 1.0;
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (! beginRender (numSamples))
        return;
    LaneRenderer renderer (*kernels);
    SynthVoice* const self[] { this };
    renderer.renderOscillatorStage (self, 1, numSamples);
    renderer.renderFilterStage (self, 1, numSamples);
    endRender (outputBuffer, startSample, numSamples);
}

bool SynthVoice::beginRender (int numSamples)
{
    if (! isVoiceActive())
        return false;
    if (! prepared)
    {
        clearCurrentNote();
        return false;
    }

    ensureCapacity (juce::jmax (0, numSamples));

    // Pitch, once per call: the synthesiser splits blocks at MIDI events.
    const double bendFactor = std::pow (semitoneRatio, (double) read (parameters.bendRange) * pitchBend);
    const int keyPitch = (int) ((float) noteNumber + read (parameters.semi));
    const double frequency = 440.0 * std::pow (2.0, (double) (keyPitch - 69) / 12.0) * bendFactor;
    oscillator->increment = frequency * (double) frameSize / ((double) oversamplingFactor * sampleRate);
    return true;
}

OscillatorLanes::Shared SynthVoice::getOscillatorBatch() const noexcept
{
    // The frame pointer only changes under the lock the host holds around the whole block, so
    // reading it once per call sees the same frame as reading it per sample.
    const WaveFrame* frame = oscillator->wave != nullptr ? *oscillator->wave : nullptr;
    return { frame != nullptr ? frame->data() : silentFrame.data(), frameSize, antiAlias.getCoefficients() };
}

void SynthVoice::writeOscillatorLane (OscillatorLanes& lanes, int lane) noexcept
{
    const auto l = (size_t) lane;
    const bool hasFrame = oscillator->wave != nullptr && *oscillator->wave != nullptr;
    lanes.phase[l] = oscillator->phase;
    lanes.increment[l] = hasFrame ? oscillator->increment : 0.0;
    lanes.polarity[l] = hasFrame ? getPolarity() : 1.0;
    lanes.output[l] = voiceBuffer.data();
    antiAlias.writeLane (lanes, lane);
}

void SynthVoice::readOscillatorLane (const OscillatorLanes& lanes, int lane) noexcept
{
    oscillator->phase = lanes.phase[(size_t) lane];
    antiAlias.readLane (lanes, lane);
}

int SynthVoice::beginFilterStage (int numSamples) noexcept
{
    const int n = juce::jmax (0, numSamples);
    if (read (parameters.filterPower) == 0.0f)
        return -1;

    for (int i = 0; i < n; ++i)
    {
        const float e = filterEnvelope.nextValue();
        const float amount = read (parameters.filterEnvAmt);
        const float freq = read (parameters.filterFreq);
        // The same pitch gives the same cutoff again, without the power function.
        const float pitch = amount * envelopeSemitones * e + freq;
        if (pitch != lastCutoffPitch)
        {
            lastCutoffPitch = pitch;
            lastCutoff = juce::jlimit (minimumCutoff, maximumCutoff, std::pow ((float) semitoneRatio, pitch));
        }
        cutoffPerSample[(size_t) i] = lastCutoff;
    }
    filter.setResonance (read (parameters.filterRes));
    return (int) read (parameters.filterType);
}

void SynthVoice::writeFilterLane (FilterLanes& lanes, int lane) noexcept
{
    lanes.samples[(size_t) lane] = voiceBuffer.data();
    lanes.cutoffs[(size_t) lane] = cutoffPerSample.data();
    filter.writeLane (lanes, lane);
}

void SynthVoice::readFilterLane (const FilterLanes& lanes, int lane) noexcept
{
    filter.readLane (lanes, lane);
}

void SynthVoice::endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    const int n = juce::jmax (0, numSamples);
    const int numChannels = juce::jmin (outputBuffer.getNumChannels(), 2);
    float* samples = voiceBuffer.data();

    for (int i = 0; i < n; ++i)
        samples[i] *= ampEnvelope.nextValue();

    const float gain = outputLevelDb > silenceDb ? std::pow (10.0f, outputLevelDb * 0.05f) : 0.0f;
    juce::FloatVectorOperations::multiply (samples, gain, n);

    // Both channels carry the same samples.
    for (int ch = 0; ch < numChannels; ++ch)
        outputBuffer.addFrom (ch, startSample, samples, n);

    if (ampEnvelope.getStage() == CurvedAdsr::idle)
        clearCurrentNote();
}
} // namespace velmora
