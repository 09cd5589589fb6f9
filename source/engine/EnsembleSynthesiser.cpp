#include "engine/EnsembleSynthesiser.h"

#include "engine/SynthVoice.h"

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
} // namespace velmora
