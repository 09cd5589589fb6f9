#include "engine/EnsembleSynthesiser.h"

#include "engine/SynthVoice.h"
#include "engine/VoiceStealing.h"

namespace velmora
{
EnsembleSynthesiser::EnsembleSynthesiser()
    : renderer (LaneKernels::widest())
{
}

SynthVoice* EnsembleSynthesiser::addVoice (SynthVoice* newVoice)
{
    jassert (newVoice != nullptr);
    if (numSynthVoices == maxRenderedVoices)
    {
        jassertfalse; // more voices than the lane batches hold
        delete newVoice;
        return nullptr;
    }
    const juce::ScopedLock sl (lock);
    juce::Synthesiser::addVoice (newVoice);
    synthVoices[(size_t) numSynthVoices++] = newVoice;
    return newVoice;
}

SynthVoice* EnsembleSynthesiser::getVoice (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numSynthVoices) ? synthVoices[(size_t) index] : nullptr;
}

void EnsembleSynthesiser::removeVoice (int index)
{
    if (! juce::isPositiveAndBelow (index, numSynthVoices))
        return;
    const juce::ScopedLock sl (lock);
    std::move (synthVoices.begin() + index + 1, synthVoices.begin() + numSynthVoices, synthVoices.begin() + index);
    synthVoices[(size_t) --numSynthVoices] = nullptr;
    juce::Synthesiser::removeVoice (index);
}

void EnsembleSynthesiser::clearVoices()
{
    const juce::ScopedLock sl (lock);
    synthVoices.fill (nullptr);
    numSynthVoices = 0;
    juce::Synthesiser::clearVoices();
}

void EnsembleSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    chooseSoundingVoices (numSamples);
    renderer.renderOscillatorStage (sounding.data(), numSounding, numSamples);
    renderer.renderFilterStage (sounding.data(), numSounding, numSamples);
    mixInVoiceOrder (outputAudio, startSample, numSamples);
}

void EnsembleSynthesiser::chooseSoundingVoices (int numSamples)
{
    numSounding = 0;
    for (int i = 0; i < numSynthVoices; ++i)
        if (synthVoices[(size_t) i]->beginRender (numSamples))
            sounding[(size_t) numSounding++] = synthVoices[(size_t) i];
}

void EnsembleSynthesiser::mixInVoiceOrder (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // The same float additions in the same order as voices rendering one after the other.
    for (int i = 0; i < numSounding; ++i)
        sounding[(size_t) i]->endRender (outputAudio, startSample, numSamples);
}

juce::SynthesiserVoice* EnsembleSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                               int midiNoteNumber) const
{
    if (voices.size() > maxStealCandidates)
        return juce::Synthesiser::findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);
    return chooseVoiceToSteal (voices, soundToPlay, midiNoteNumber);
}
} // namespace velmora
