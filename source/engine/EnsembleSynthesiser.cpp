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
