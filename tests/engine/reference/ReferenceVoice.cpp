#include "ReferenceVoice.h"

#include "ReferenceOscillator.h"

#include "engine/EngineConstants.h"

#include <algorithm>
#include <cmath>

namespace velmora::reference
{
namespace
{
    float read (const std::atomic<float>* value) noexcept
    {
        return value->load (std::memory_order_relaxed);
    }

    double wheelToBend (int position) noexcept
    {
        return (double) ((float) (position - 8192) * 0.00012207031f);
    }

    constexpr float silenceDb = -100.0f;
    constexpr float minimumCutoff = 20.0f;
    constexpr float maximumCutoff = 22000.0f;
} // namespace

Voice::Voice (const WaveFrame* const* w, const VoiceParameters& p)
    : wave (w), parameters (p)
{
}

void Voice::applyBlockSettings (const VoiceBlockSettings& settings) noexcept
{
    outputLevelDb = settings.outputLevelDb;
    ampEnvelope.setParameters (settings.amp);
    filterEnvelope.setParameters (settings.filter);
}

void Voice::prepare (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    filter.prepare (newSampleRate);
    ampEnvelope.setSampleRate (newSampleRate);
    filterEnvelope.setSampleRate (newSampleRate);
    antiAlias.prepare (newSampleRate);
    ensureCapacity (juce::jmax (1, maxBlockSize));
    prepared = newSampleRate > 0.0;
}

void Voice::ensureCapacity (int numSamples)
{
    if (numSamples <= capacity)
        return;
    capacity = numSamples;
    oversampledBuffer.setSize (1, capacity * oversamplingFactor, false, true, true);
    voiceBuffer.setSize (2, capacity, false, true, true);
    cutoffPerSample.resize ((size_t) capacity);
}

void Voice::startNote (int midiNoteNumber, float, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    if (sound == nullptr)
        return;
    pitchBend = wheelToBend (currentPitchWheelPosition);
    noteNumber = midiNoteNumber;
    phase = 0.0;
    ampEnvelope.noteOn();
    filterEnvelope.noteOn();
    filter.setResonance (read (parameters.filterRes));
    filter.reset();
    antiAlias.reset();
}

void Voice::stopNote (float, bool allowTailOff)
{
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();
    if (allowTailOff && ampEnvelope.getStage() != CurvedAdsr::idle)
        return;
    clearCurrentNote();
}

void Voice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = wheelToBend (newPitchWheelValue);
}

void Voice::renderOscillatorStage (int numSamples) noexcept
{
    const int numOversampled = numSamples * oversamplingFactor;
    float* out = oversampledBuffer.getWritePointer (0);
    const WaveFrame* frame = wave != nullptr ? *wave : nullptr;
    if (frame == nullptr)
    {
        std::fill (out, out + numOversampled, 0.0f);
    }
    else
    {
        const double polarity = read (parameters.phaseInvert) != 0.0f ? -1.0 : 1.0;
        for (int i = 0; i < numOversampled; ++i)
            out[i] = oscillatorStep (frame->data(), (int) frame->size(), phase, increment, polarity);
    }

    antiAlias.process (out, numOversampled);

    float* dest = voiceBuffer.getWritePointer (0);
    for (int i = 0; i < numSamples; ++i)
        dest[i] = out[i * oversamplingFactor];
}

void Voice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (! isVoiceActive())
        return;
    if (! prepared)
    {
        clearCurrentNote();
        return;
    }
    const int n = juce::jmax (0, numSamples);
    ensureCapacity (n);

    const double bendFactor = std::pow (semitoneRatio, (double) read (parameters.bendRange) * pitchBend);
    const int keyPitch = (int) ((float) noteNumber + read (parameters.semi));
    const double frequency = 440.0 * std::pow (2.0, (double) (keyPitch - 69) / 12.0) * bendFactor;
    increment = frequency * (double) frameSize / ((double) oversamplingFactor * sampleRate);

    renderOscillatorStage (n);

    const int numChannels = juce::jmin (outputBuffer.getNumChannels(), 2);
    if (numChannels > 1)
        voiceBuffer.copyFrom (1, 0, voiceBuffer, 0, 0, n);

    if (read (parameters.filterPower) != 0.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            const float e = filterEnvelope.nextValue();
            const float pitch = read (parameters.filterEnvAmt) * filterFreqMax * e + read (parameters.filterFreq);
            if (pitch != lastCutoffPitch)
            {
                lastCutoffPitch = pitch;
                lastCutoff = juce::jlimit (minimumCutoff, maximumCutoff, std::pow ((float) semitoneRatio, pitch));
            }
            cutoffPerSample[(size_t) i] = lastCutoff;
        }
        const int type = (int) read (parameters.filterType);
        filter.setResonance (read (parameters.filterRes));
        filter.process (voiceBuffer, n, type, cutoffPerSample.data());
    }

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
} // namespace velmora::reference
