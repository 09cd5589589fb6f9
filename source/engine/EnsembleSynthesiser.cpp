#include "engine/EnsembleSynthesiser.h"

#include "engine/SynthVoice.h"
#include "engine/VoiceStealing.h"

namespace velmora
{
EnsembleSynthesiser::EnsembleSynthesiser()
    : renderer (LaneKernels::widest())
{
    setMinimumRenderingSubdivisionSize (midiSubBlockSamples, true);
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

void EnsembleSynthesiser::setVoiceLimit (int limit) noexcept
{
    const int newLimit = juce::jlimit (1, maxRenderedVoices, limit);
    if (newLimit < voiceLimit)
    {
        for (int i = newLimit; i < juce::jmin (voiceLimit, numSynthVoices); ++i)
        {
            auto* voice = synthVoices[(size_t) i];
            if (voice->isVoiceActive() && ! voice->isPlayingButReleased())
            {
                voice->setKeyDown (false);
                voice->setSustainPedalDown (false);
                voice->setSostenutoPedalDown (false);
                stopVoice (voice, 1.0f, true);
            }
        }
    }
    voiceLimit = newLimit;
}

void EnsembleSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // The filters' states decay towards zero: flushed rather than denormal, whoever calls.
    const juce::ScopedNoDenormals noDenormals;
    chooseSoundingVoices (startSample, numSamples, outputAudio.getNumChannels());
    renderer.renderOscillatorStage (sounding.data(), numSounding, numSamples);
    renderer.renderFilterStage (sounding.data(), numSounding, numSamples);
    mixInVoiceOrder (outputAudio, startSample, numSamples);
}

void EnsembleSynthesiser::chooseSoundingVoices (int startSample, int numSamples, int numOutputChannels)
{
    numSounding = 0;
    for (int i = 0; i < numSynthVoices; ++i)
        if (synthVoices[(size_t) i]->beginRender (startSample, numSamples, numOutputChannels))
            sounding[(size_t) numSounding++] = synthVoices[(size_t) i];
}

void EnsembleSynthesiser::mixInVoiceOrder (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // The same float additions in the same order as voices rendering one after the other.
    for (int i = 0; i < numSounding; ++i)
        sounding[(size_t) i]->endRender (outputAudio, startSample, numSamples);
}

juce::SynthesiserVoice* EnsembleSynthesiser::findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                            int midiNoteNumber, bool stealIfNoneAvailable) const
{
    const juce::ScopedLock sl (lock);
    const int count = juce::jmin (voiceLimit, voices.size());
    for (int i = 0; i < count; ++i)
    {
        auto* voice = voices.getUnchecked (i);
        if (! voice->isVoiceActive() && voice->canPlaySound (soundToPlay))
            return voice;
    }
    if (stealIfNoneAvailable)
        return findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);
    return nullptr;
}

juce::SynthesiserVoice* EnsembleSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                               int midiNoteNumber) const
{
    const int count = juce::jmin (voiceLimit, voices.size());
    if (count > maxStealCandidates)
        return juce::Synthesiser::findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);
    return chooseVoiceToSteal (voices.begin(), count, soundToPlay, midiNoteNumber);
}
} // namespace velmora
