#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/EngineConstants.h"
#include "engine/LadderFilter.h"
#include "engine/OnePoleCascade.h"
#include "engine/SvfCascade.h"

namespace velmora
{
struct FilterLanes;
struct LaneKernels;

/** A voice's switchable lowpass: 24 types ("LPF 6".."LPF 48", "SVF 6".."SVF 48",
    "Ladder 6".."Ladder 48"). All three filters live in every voice; the type index picks the one
    that runs, so switching within a family keeps its state (only the ladder clears on a change).
    The filters run in FilterLanes: the voice writes the filter of the batch's type into its lane
    and reads it back. Audio thread, but for prepare(). */
class VoiceFilter
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    /** Resonance 0..1: Q 0.7071..2.0 for the state-variable cascade, feedback for the ladder. */
    void setResonance (float resonance) noexcept;

    /** Whether typeIndex names a filter; any other index leaves the samples as they are. */
    static bool isFilterType (int typeIndex) noexcept { return typeIndex >= 0 && typeIndex < numFilterTypes; }

    /** Copies the filter that lanes.typeIndex runs into lane `lane`, and back. */
    void writeLane (FilterLanes& lanes, int lane) const noexcept;
    void readLane (const FilterLanes& lanes, int lane) noexcept;

    /** Runs lanes.typeIndex's filter (a filter type) in every lane, with `kernels`. */
    static void processLanes (const LaneKernels& kernels, FilterLanes& lanes) noexcept;

    /** This filter alone, as one lane of processLanes: filters channel 0 of `block` in place over
        its first numSamples samples with type typeIndex and one cutoff (Hz) per sample, and copies
        the result to channel 1 when there is one. Unknown type indices pass the block unchanged. */
    void process (const LaneKernels& kernels, juce::AudioBuffer<float>& block, int numSamples, int typeIndex,
                  const float* cutoffs) noexcept;

    const OnePoleCascade& getOnePole() const noexcept { return onePole; }
    const LadderFilter& getLadder() const noexcept { return ladder; }

private:
    SvfCascade svf;
    OnePoleCascade onePole;
    LadderFilter ladder;
};
} // namespace velmora
