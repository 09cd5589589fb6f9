/*
 * Renders the held voices as a group. Each stretch asks every voice whether it sounds, runs the
 * oscillator stage and then the filter stage over those that do, and lets each one add itself to
 * the output. While modulation routes are live, a render call is cut at the grid points, so voices
 * take new modulation before the samples that use it. The search for a free voice stops at the
 * voice limit, but rendering covers every held voice, so tails beyond the limit still sound.
 */
#include "engine/EnsembleSynthesiser.h"

#include "engine/ModulationContext.h"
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
    // The synthesiser owns what it is given, so a voice that does not fit is deleted and the
    // caller must use the returned null, not its own pointer.
    if (numSynthVoices == maxRenderedVoices)
    {
        jassertfalse; // more voices than the lane batches hold
        delete newVoice;
        return nullptr;
    }
    // Held across both lists, so the framework's and the typed one gain the voice together; the
    // lock is re-entrant, so the base call can take it again.
    const juce::ScopedLock sl (lock);
    juce::Synthesiser::addVoice (newVoice);
    newVoice->setModulationContext (modulation);
    synthVoices[(size_t) numSynthVoices++] = newVoice;
    return newVoice;
}

void EnsembleSynthesiser::setVoiceLimit (int limit) noexcept
{
    const int newLimit = juce::jlimit (1, maxRenderedVoices, limit);
    if (newLimit < voiceLimit)
    {
        // Going from a limit of 8 to 4 with 6 voices held visits indices 4 and 5. Voices already
        // in their release are left alone.
        for (int i = newLimit; i < juce::jmin (voiceLimit, numSynthVoices); ++i)
        {
            auto* voice = synthVoices[(size_t) i];
            if (voice->isVoiceActive() && ! voice->isPlayingButReleased())
            {
                // With the key and both pedals cleared the framework counts the voice as released,
                // so lowering the limit again does not stop it twice.
                voice->setKeyDown (false);
                voice->setSustainPedalDown (false);
                voice->setSostenutoPedalDown (false);
                stopVoice (voice, 1.0f, true);
            }
        }
    }
    voiceLimit = newLimit;
}

void EnsembleSynthesiser::setModulationContext (ModulationContext* context) noexcept
{
    modulation = context;
    for (int i = 0; i < numSynthVoices; ++i)
        synthVoices[(size_t) i]->setModulationContext (context);
}

void EnsembleSynthesiser::handleController (int midiChannel, int controllerNumber, int controllerValue)
{
    if (modulation != nullptr)
        modulation->controllerMoved (controllerNumber, controllerValue);
    juce::Synthesiser::handleController (midiChannel, controllerNumber, controllerValue);
}

void EnsembleSynthesiser::handleChannelPressure (int midiChannel, int channelPressureValue)
{
    if (modulation != nullptr)
        modulation->channelPressureChanged (channelPressureValue);
    juce::Synthesiser::handleChannelPressure (midiChannel, channelPressureValue);
}

void EnsembleSynthesiser::handlePitchWheel (int midiChannel, int wheelValue)
{
    if (modulation != nullptr)
        modulation->pitchWheelMoved (wheelValue);
    juce::Synthesiser::handlePitchWheel (midiChannel, wheelValue);
}

void EnsembleSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // The filters' states decay towards zero: flushed rather than denormal, whoever calls.
    const juce::ScopedNoDenormals noDenormals;
    // Routes are read once per call, so the choice of path holds for the whole call. Without live
    // routes the position still advances, which keeps the grid in step for when one goes live.
    if (modulation == nullptr || ! modulation->readRoutes())
    {
        renderStretch (outputAudio, startSample, numSamples);
        if (modulation != nullptr)
            modulation->advance (numSamples);
        return;
    }

    // Live routes: the call in stretches between the grid's points, the modulation evaluated at each.
    while (numSamples > 0)
    {
        // A call that starts inside a cell skips this and keeps the values of the last evaluation.
        // The context ticks first, then the voices update from it.
        if (modulation->offsetInCell() == 0)
        {
            modulation->tick();
            for (int i = 0; i < numSynthVoices; ++i)
                synthVoices[(size_t) i]->updateModulation();
        }
        // With 64 samples left and 10 to the next grid point, this stretch is 10 long and the next
        // pass starts on the point.
        const int length = juce::jmin (numSamples, modulation->samplesToNextGridPoint());
        renderStretch (outputAudio, startSample, length);
        modulation->advance (length);
        startSample += length;
        numSamples -= length;
    }
}

void EnsembleSynthesiser::renderStretch (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // Must come first: it rebuilds the list of sounding voices that the two stages and the mix go
    // through.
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
    // The limit starts at the maximum and may exceed the number of voices added, hence the smaller
    // of the two.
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
    // Passing the start of the list with a count keeps voices past the limit out of the choice.
    return chooseVoiceToSteal (voices.begin(), count, soundToPlay, midiNoteNumber);
}
} // namespace velmora
