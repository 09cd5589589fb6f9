#include "engine/VoiceFilter.h"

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
} // namespace velmora
