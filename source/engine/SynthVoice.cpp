#include "engine/SynthVoice.h"

#include "engine/EngineConstants.h"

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
} // namespace

SynthVoice::SynthVoice (std::unique_ptr<WaveOscillator> o, const VoiceParameters& p)
    : oscillator (std::move (o)), parameters (p)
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
    oversampledBuffer.setSize (1, capacity * oversamplingFactor, false, true, true);
    voiceBuffer.setSize (2, capacity, false, true, true);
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
    renderOscillatorStage (numSamples);
    finishRender (outputBuffer, startSample, numSamples);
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
    oscillator->increment = frequency * (double) oscillator->tableSize / ((double) oversamplingFactor * sampleRate);
    return true;
}

void SynthVoice::renderOscillatorStage (int numSamples) noexcept
{
    const int n = juce::jmax (0, numSamples);
    const int numOversampled = n * oversamplingFactor;
    float* out = oversampledBuffer.getWritePointer (0);

    auto& osc = *oscillator;
    // The frame pointer only changes under the lock the host holds around the whole block, so
    // reading it once per call sees the same frame as reading it per sample.
    const WaveFrame* frame = osc.wave != nullptr ? *osc.wave : nullptr;
    if (frame == nullptr)
    {
        std::fill (out, out + numOversampled, 0.0f);
    }
    else
    {
        const float* w = frame->data();
        const int size = (int) frame->size();
        const double tableSize = (double) size;
        const double polarity = getPolarity();
        const double increment = osc.increment;
        double phase = osc.phase;

        for (int i = 0; i < numOversampled; ++i)
        {
            const int i0 = (int) phase;
            const int i1 = i0 + 1 == size ? 0 : i0 + 1;
            const double frac = phase - (double) i0;
            const double s = (double) w[i0] + ((double) w[i1] - (double) w[i0]) * frac;
            phase += increment;
            while (phase >= tableSize)
                phase -= tableSize;
            out[i] = (float) (polarity * s);
        }
        osc.phase = phase;
    }

    antiAlias.process (out, numOversampled);

    float* dest = getStageOutput();
    for (int i = 0; i < n; ++i)
        dest[i] = out[i * oversamplingFactor];
}

void SynthVoice::finishRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    const int type = beginFilterStage (outputBuffer.getNumChannels(), numSamples);
    if (type >= 0)
        runFilterStage (type, numSamples);
    endRender (outputBuffer, startSample, numSamples);
}

int SynthVoice::beginFilterStage (int numOutputChannels, int numSamples) noexcept
{
    const int n = juce::jmax (0, numSamples);

    // Both channels carry the oscillator stage's result.
    if (juce::jmin (numOutputChannels, 2) > 1)
        voiceBuffer.copyFrom (1, 0, voiceBuffer, 0, 0, n);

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
    filterType = (int) read (parameters.filterType);
    filter.setResonance (read (parameters.filterRes));
    return filterType;
}

void SynthVoice::runFilterStage (int filterTypeIndex, int numSamples) noexcept
{
    filter.process (voiceBuffer, juce::jmax (0, numSamples), filterTypeIndex, cutoffPerSample.data());
}

void SynthVoice::endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    const int n = juce::jmax (0, numSamples);
    const int numChannels = juce::jmin (outputBuffer.getNumChannels(), 2);

    for (int i = 0; i < n; ++i)
    {
        const float e = ampEnvelope.nextValue();
        for (int ch = 0; ch < numChannels; ++ch)
            voiceBuffer.getWritePointer (ch)[i] *= e;
    }

    const float gain = outputLevelDb > silenceDb ? std::pow (10.0f, outputLevelDb * 0.05f) : 0.0f;
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply (voiceBuffer.getWritePointer (ch), gain, n);

    if (n > 0)
        for (int ch = 0; ch < numChannels; ++ch)
            outputBuffer.addFrom (ch, startSample, voiceBuffer, ch, 0, n);

    if (ampEnvelope.getStage() == CurvedAdsr::idle)
        clearCurrentNote();
}
} // namespace velmora
