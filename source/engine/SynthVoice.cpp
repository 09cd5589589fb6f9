#include "engine/SynthVoice.h"

#include "engine/PluginProcessor.h"
#include "engine/VelmoraConstants.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
    std::atomic<float>& parameter (juce::AudioProcessorValueTreeState& tree, const char* id)
    {
        auto* value = tree.getRawParameterValue (id);
        jassert (value != nullptr);
        return *value;
    }

    /** Wheel position 0..16383 to [-1, 1), centre 8192. */
    double wheelToBend (int position) noexcept
    {
        return (double) ((float) (position - 8192) * 0.00012207031f);
    }

    constexpr float minimumCutoff = 20.0f;
    constexpr float maximumCutoff = 22000.0f;
    constexpr float envelopeSemitones = 173.10281f;
} // namespace

SynthVoice::SynthVoice (VelmoraAudioProcessor& p, std::unique_ptr<WaveOscillator> o, int count,
                        juce::AudioProcessorValueTreeState& tree)
    : processor (p),
      oscillator (std::move (o)),
      voiceCount (count),
      apvts (tree),
      bendRange (parameter (tree, ids::bendRange)),
      semi (parameter (tree, ids::semi)),
      phaseInvert (parameter (tree, ids::phaseInvert)),
      filterPower (parameter (tree, ids::filterPower)),
      filterTypeParam (parameter (tree, ids::filterType)),
      filterRes (parameter (tree, ids::filterRes)),
      filterEnvAmt (parameter (tree, ids::filterEnvAmt)),
      filterFreq (parameter (tree, ids::filterFreq))
{
    jassert (oscillator != nullptr);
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
    outputGain.prepare ({ newSampleRate, (juce::uint32) juce::jmax (1, maxBlockSize), 2 });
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

    filter.setResonance (filterRes.load (std::memory_order_relaxed));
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

void SynthVoice::renderOscillator (float* out, int numOversampled) noexcept
{
    auto& osc = *oscillator;
    // The frame pointer only changes under the callback lock, which the host holds around the
    // whole block, so reading it once per call sees the same frame as reading it per sample.
    const WaveFrame* frame = osc.wave != nullptr ? *osc.wave : nullptr;
    if (frame == nullptr)
    {
        std::fill (out, out + numOversampled, 0.0f);
        return;
    }

    const float* w = frame->data();
    const int size = (int) frame->size();
    const double tableSize = (double) size;
    const double polarity = phaseInvert.load (std::memory_order_relaxed) != 0.0f ? -1.0 : 1.0;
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

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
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
    const int numChannels = juce::jmin (outputBuffer.getNumChannels(), 2);

    // Pitch, once per call: the synthesiser splits blocks at MIDI events.
    const double bendFactor = std::pow (semitoneRatio, (double) bendRange.load (std::memory_order_relaxed) * pitchBend);
    const int keyPitch = (int) ((float) noteNumber + semi.load (std::memory_order_relaxed));
    const double frequency = 440.0 * std::pow (2.0, (double) (keyPitch - 69) / 12.0) * bendFactor;
    oscillator->increment = frequency * (double) oscillator->tableSize / ((double) oversamplingFactor * sampleRate);

    // Oscillator at the oversampled rate, anti-alias lowpass, keep every 16th sample.
    const int numOversampled = n * oversamplingFactor;
    float* oversampled = oversampledBuffer.getWritePointer (0);
    renderOscillator (oversampled, numOversampled);
    antiAlias.process (oversampled, numOversampled);

    voiceBuffer.clear();
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* dest = voiceBuffer.getWritePointer (ch);
        for (int i = 0; i < n; ++i)
            dest[i] = oversampled[i * oversamplingFactor];
    }

    if (filterPower.load (std::memory_order_relaxed) != 0.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            const float e = filterEnvelope.nextValue();
            const float amount = filterEnvAmt.load (std::memory_order_relaxed);
            const float freq = filterFreq.load (std::memory_order_relaxed);
            const float cutoff = std::pow ((float) semitoneRatio, amount * envelopeSemitones * e + freq);
            cutoffPerSample[(size_t) i] = juce::jlimit (minimumCutoff, maximumCutoff, cutoff);
        }
        filterType = (int) filterTypeParam.load (std::memory_order_relaxed);
        filter.setResonance (filterRes.load (std::memory_order_relaxed));
        filter.process (voiceBuffer, n, filterType, cutoffPerSample.data());
    }

    for (int i = 0; i < n; ++i)
    {
        const float e = ampEnvelope.nextValue();
        for (int ch = 0; ch < numChannels; ++ch)
            voiceBuffer.getWritePointer (ch)[i] *= e;
    }

    const float gain = outputLevelDb > -100.0f ? std::pow (10.0f, outputLevelDb * 0.05f) : 0.0f;
    outputGain.setGainLinear (gain); // ramp duration 0: applies at once
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply (voiceBuffer.getWritePointer (ch), outputGain.getGainLinear(), n);

    if (n > 0)
        for (int ch = 0; ch < numChannels; ++ch)
            outputBuffer.addFrom (ch, startSample, voiceBuffer, ch, 0, n);

    if (ampEnvelope.getStage() == CurvedAdsr::idle)
        clearCurrentNote();
}
} // namespace velmora
