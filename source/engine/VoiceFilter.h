#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/LadderFilter.h"
#include "engine/OnePoleCascade.h"
#include "engine/SvfCascade.h"

namespace velmora
{
struct LaneKernels;

/** A voice's switchable lowpass: 24 types ("LPF 6".."LPF 48", "SVF 6".."SVF 48",
    "Ladder 6".."Ladder 48"). All three filters live in every voice; the type index picks the one
    that runs, so switching within a family keeps its state (only the ladder clears on a change). */
class VoiceFilter
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    /** Resonance 0..1: Q 0.7071..2.0 for the state-variable cascade, feedback for the ladder. */
    void setResonance (float resonance) noexcept;

    /** Filters channel 0 of `block` in place over its first numSamples samples and copies the
        result to channel 1 when there is one. Unknown type indices pass the block unchanged. */
    void process (juce::AudioBuffer<float>& block, int numSamples, int typeIndex, const float* cutoffs) noexcept;

    /** process() for up to four voices' filters at once, one per lane, each on its own block and
        cutoffs: every filter and block ends as process() would leave it. */
    static void processLanes (const LaneKernels& kernels, const voiceLanes::PerLane<VoiceFilter*>& filters,
                              const voiceLanes::PerLane<juce::AudioBuffer<float>*>& blocks,
                              int numSamples, int typeIndex, const voiceLanes::PerLane<const float*>& cutoffs) noexcept;

    const OnePoleCascade& getOnePole() const noexcept { return onePole; }
    const LadderFilter& getLadder() const noexcept { return ladder; }

private:
    SvfCascade svf;
    OnePoleCascade onePole;
    LadderFilter ladder;
};
} // namespace velmora
