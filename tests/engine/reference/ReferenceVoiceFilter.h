#pragma once
// The switchable filter as a voice alone runs it: the type picks the family that runs.

#include "ReferenceLadderFilter.h"
#include "ReferenceOnePoleCascade.h"
#include "ReferenceSvfCascade.h"
#include "engine/SvfCascade.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::reference
{
class VoiceFilter
{
public:
    void prepare (double sampleRate) noexcept
    {
        svf.prepare (sampleRate);
        onePole.prepare (sampleRate);
        ladder.prepare (sampleRate);
        reset();
    }

    void reset() noexcept
    {
        svf.reset();
        onePole.reset();
        ladder.reset();
    }

    void setResonance (float resonance) noexcept
    {
        svf.setQ (velmora::SvfCascade::minimumQ + resonance * velmora::SvfCascade::qRange);
        ladder.setResonance ((double) resonance);
    }

    /** Filters channel 0 of `block` and copies it to channel 1 when there is one. */
    void process (juce::AudioBuffer<float>& block, int numSamples, int typeIndex, const float* cutoffs) noexcept
    {
        if (block.getNumChannels() < 1 || numSamples <= 0)
            return;
        if (! processSamples (block.getWritePointer (0), numSamples, typeIndex, cutoffs))
            return;
        if (block.getNumChannels() > 1)
            block.copyFrom (1, 0, block, 0, 0, numSamples);
    }

    /** Filters `samples` in place; false for an unknown type, which leaves them as they are. */
    bool processSamples (float* samples, int numSamples, int typeIndex, const float* cutoffs) noexcept
    {
        if (typeIndex >= 0 && typeIndex < 8)
            onePole.process (samples, numSamples, typeIndex + 1, cutoffs);
        else if (typeIndex >= 8 && typeIndex < 16)
            svf.process (samples, numSamples, typeIndex - 8, cutoffs);
        else if (typeIndex >= 16 && typeIndex < 24)
            ladder.process (samples, numSamples, typeIndex - 16, cutoffs);
        else
            return false;
        return true;
    }

    const LadderFilter& getLadder() const noexcept { return ladder; }

private:
    SvfCascade svf;
    OnePoleCascade onePole;
    LadderFilter ladder;
};
} // namespace velmora::reference
