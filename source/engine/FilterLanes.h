#pragma once

#include <array>

#include "engine/EngineConstants.h"
#include "engine/LadderFilter.h"
#include "engine/OnePoleCascade.h"
#include "engine/SvfCascade.h"

namespace velmora
{
/** The filter sections of up to numLanes voices at once, one voice per lane, all running the same
    filter type: each voice writes the filter of that type into its lane (VoiceFilter::writeLane)
    with its samples and cutoffs, and reads it back after the kernel ran. Every lane ends as the
    filter alone would. Only the family that typeIndex names is used. Plain data, no allocation,
    no locks: audio thread. */
struct FilterLanes
{
    /** Lanes one call holds at most: maxLaneGroups groups of numLanes. */
    static constexpr int maxLanes = maxLaneGroups * numLanes;
    template <typename T>
    using PerFilterLane = std::array<T, maxLanes>;

    /** The filter type every lane runs (0 .. numFilterTypes - 1) and the samples of this call. */
    int typeIndex = 0;
    int numSamples = 0;
    /** Lane groups this call runs (1 .. maxLaneGroups): lanes 0 .. numGroups x numLanes - 1. The
        ladder runs the groups side by side, so one group's latency hides behind the others'. */
    int numGroups = 1;

    /** Per lane: the samples filtered in place and one cutoff (Hz) per sample. A lane whose
        samples are null is unused: it is computed on silence and its results are dropped. */
    PerFilterLane<float*> samples {};
    PerFilterLane<const float*> cutoffs {};

    PerFilterLane<OnePoleCascade> onePole {};
    PerFilterLane<SvfCascade> svf {};
    PerFilterLane<LadderFilter> ladder {};

    /** Makes lane `lane` unused, with a fresh filter of every family. */
    void clearLane (int lane) noexcept;

    /** A family's kernel: `setting` is the one-pole cascade's stage count (1..8), the state-variable
        cascade's output mode (0..7) or the ladder's slope (0..7). */
    using Kernel = void (*) (FilterLanes&, int setting) noexcept;
};
} // namespace velmora
