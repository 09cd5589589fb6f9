#include "engine/EnsembleSynthesiser.h"

#include "engine/SynthVoice.h"

#include <algorithm>
#include <array>

namespace velmora
{
EnsembleSynthesiser::EnsembleSynthesiser()
    : kernels (&LaneKernels::widest())
{
}

void EnsembleSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    if (kernels == nullptr)
    {
        juce::Synthesiser::renderVoices (outputAudio, startSample, numSamples);
        return;
    }

    // Every voice here is a SynthVoice; the ones that sound take the lanes in voice order.
    std::array<SynthVoice*, OscillatorLanes::numLanes> sounding {};
    int count = 0;
    bool fitsLanes = true;
    for (auto* voice : voices)
    {
        auto* synthVoice = dynamic_cast<SynthVoice*> (voice);
        if (synthVoice == nullptr)
        {
            fitsLanes = false;
            break;
        }
        if (! synthVoice->beginRender (numSamples))
            continue;
        if (count == OscillatorLanes::numLanes)
        {
            fitsLanes = false;
            break;
        }
        sounding[(size_t) count++] = synthVoice;
    }

    if (fitsLanes && count > 0)
    {
        auto& first = *sounding[0];
        const auto* frame = first.getOscillator().wave != nullptr ? *first.getOscillator().wave : nullptr;
        const auto coefficients = sounding[0]->getAntiAlias().getCoefficients();
        for (int i = 0; i < count && fitsLanes; ++i)
        {
            auto& voice = *sounding[(size_t) i];
            const auto c = voice.getAntiAlias().getCoefficients();
            fitsLanes = frame != nullptr && voice.getOscillator().wave != nullptr && *voice.getOscillator().wave == frame
                     && voice.getOscillator().tableSize == (int) frame->size()
                     && c.gR == coefficients.gR && c.h == coefficients.h && c.g == coefficients.g;
        }

        if (fitsLanes)
        {
            lanes.table = frame->data();
            lanes.tableSize = (int) frame->size();
            lanes.numSamples = juce::jmax (0, numSamples);
            lanes.coefficients = coefficients;
            for (int i = 0; i < OscillatorLanes::numLanes; ++i)
            {
                const auto lane = (size_t) i;
                if (i >= count)
                {
                    lanes.output[lane] = nullptr;
                    lanes.phase[lane] = lanes.increment[lane] = 0.0;
                    lanes.polarity[lane] = 1.0;
                    continue;
                }
                auto& voice = *sounding[lane];
                lanes.phase[lane] = voice.getOscillator().phase;
                lanes.increment[lane] = voice.getOscillator().increment;
                lanes.polarity[lane] = voice.getPolarity();
                lanes.output[lane] = voice.getStageOutput();
                for (int s = 0; s < OscillatorLanes::numSections; ++s)
                {
                    lanes.s1[(size_t) s][lane] = voice.getAntiAlias().getState1()[(size_t) s];
                    lanes.s2[(size_t) s][lane] = voice.getAntiAlias().getState2()[(size_t) s];
                }
            }

            kernels->oscillator (lanes);

            // The filter section: all voices run the same type, so their filters run in lanes too.
            voiceLanes::PerLane<VoiceFilter*> filters {};
            voiceLanes::PerLane<juce::AudioBuffer<float>*> blocks {};
            voiceLanes::PerLane<const float*> cutoffs {};
            voiceLanes::PerLane<int> types {};
            bool sameFilterType = true;
            for (int i = 0; i < count; ++i)
            {
                const auto lane = (size_t) i;
                auto& voice = *sounding[lane];
                voice.getOscillator().phase = lanes.phase[lane];
                for (int s = 0; s < OscillatorLanes::numSections; ++s)
                {
                    voice.getAntiAlias().getState1()[(size_t) s] = lanes.s1[(size_t) s][lane];
                    voice.getAntiAlias().getState2()[(size_t) s] = lanes.s2[(size_t) s][lane];
                }

                types[lane] = voice.beginFilterStage (outputAudio.getNumChannels(), numSamples);
                sameFilterType = sameFilterType && types[lane] == types[0];
                filters[lane] = &voice.getFilter();
                blocks[lane] = &voice.getVoiceBuffer();
                cutoffs[lane] = voice.getCutoffs();
            }

            if (sameFilterType && types[0] >= 0)
                VoiceFilter::processLanes (*kernels, filters, blocks, numSamples, types[0], cutoffs);
            else
                for (int i = 0; i < count; ++i)
                    if (types[(size_t) i] >= 0)
                        sounding[(size_t) i]->runFilterStage (types[(size_t) i], numSamples);

            for (int i = 0; i < count; ++i)
                sounding[(size_t) i]->endRender (outputAudio, startSample, numSamples);
            return;
        }
    }

    // Voice by voice, in order. Beginning a render again is harmless: it sets the same pitch.
    juce::Synthesiser::renderVoices (outputAudio, startSample, numSamples);
}

juce::SynthesiserVoice* EnsembleSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                               int midiNoteNumber) const
{
    if (voices.size() > maxStealCandidates)
        return juce::Synthesiser::findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);

    // The same steps as the framework's, in the same order (including a sort after every added
    // candidate), so the same voice is chosen; only the candidate list lives on the stack.
    juce::SynthesiserVoice* low = nullptr; // lowest sounding note, not released
    juce::SynthesiserVoice* top = nullptr; // highest sounding note, not released
    std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};
    int count = 0;
    const auto startedBefore = [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); };

    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (soundToPlay))
            continue;
        candidates[(size_t) count++] = voice;
        std::sort (candidates.begin(), candidates.begin() + count, startedBefore);

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    if (top == low)
        top = nullptr;

    const auto oldest = [&] (auto&& wanted) -> juce::SynthesiserVoice*
    {
        for (int i = 0; i < count; ++i)
            if (wanted (candidates[(size_t) i]))
                return candidates[(size_t) i];
        return nullptr;
    };
    const auto unprotected = [&] (const juce::SynthesiserVoice* v) { return v != low && v != top; };

    if (auto* v = oldest ([&] (auto* c) { return c->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && c->isPlayingButReleased(); }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && ! c->isKeyDown(); }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c); }))
        return v;
    return top != nullptr ? top : low;
}
} // namespace velmora
