#include "engine/VoiceFilter.h"

#include "engine/LaneKernels.h"

namespace velmora
{
void VoiceFilter::prepare (double sampleRate) noexcept
{
    svf.prepare (sampleRate);
    onePole.prepare (sampleRate);
    ladder.prepare (sampleRate);
    reset();
}

void VoiceFilter::reset() noexcept
{
    svf.reset();
    onePole.reset();
    ladder.reset();
}

void VoiceFilter::setResonance (float resonance) noexcept
{
    svf.setQ (SvfCascade::minimumQ + resonance * SvfCascade::qRange);
    ladder.setResonance ((double) resonance);
}

void VoiceFilter::process (juce::AudioBuffer<float>& block, int numSamples, int typeIndex, const float* cutoffs) noexcept
{
    if (block.getNumChannels() < 1 || numSamples <= 0)
        return;

    float* samples = block.getWritePointer (0);
    if (typeIndex >= 0 && typeIndex < 8)
        onePole.process (samples, numSamples, typeIndex + 1, cutoffs);
    else if (typeIndex >= 8 && typeIndex < 16)
        svf.process (samples, numSamples, typeIndex - 8, cutoffs);
    else if (typeIndex >= 16 && typeIndex < 24)
        ladder.process (samples, numSamples, typeIndex - 16, cutoffs);
    else
        return;

    if (block.getNumChannels() > 1)
        block.copyFrom (1, 0, block, 0, 0, numSamples);
}

void VoiceFilter::processLanes (const LaneKernels& kernels, const voiceLanes::PerLane<VoiceFilter*>& filters,
                                const voiceLanes::PerLane<juce::AudioBuffer<float>*>& blocks,
                                int numSamples, int typeIndex, const voiceLanes::PerLane<const float*>& cutoffs) noexcept
{
    using namespace voiceLanes;
    if (numSamples <= 0)
        return;

    PerLane<float*> samples {};
    PerLane<OnePoleCascade*> onePoles {};
    PerLane<SvfCascade*> svfs {};
    PerLane<LadderFilter*> ladders {};
    for (size_t l = 0; l < (size_t) numLanes; ++l)
    {
        if (filters[l] == nullptr || blocks[l] == nullptr || blocks[l]->getNumChannels() < 1)
            continue;
        samples[l] = blocks[l]->getWritePointer (0);
        onePoles[l] = &filters[l]->onePole;
        svfs[l] = &filters[l]->svf;
        ladders[l] = &filters[l]->ladder;
    }

    if (typeIndex >= 0 && typeIndex < 8)
        kernels.onePole (onePoles, samples, numSamples, typeIndex + 1, cutoffs);
    else if (typeIndex >= 8 && typeIndex < 16)
        kernels.svf (svfs, samples, numSamples, typeIndex - 8, cutoffs);
    else if (typeIndex >= 16 && typeIndex < 24)
        kernels.ladder (ladders, samples, numSamples, typeIndex - 16, cutoffs);
    else
        return;

    for (size_t l = 0; l < (size_t) numLanes; ++l)
        if (samples[l] != nullptr && blocks[l]->getNumChannels() > 1)
            blocks[l]->copyFrom (1, 0, *blocks[l], 0, 0, numSamples);
}
} // namespace velmora
