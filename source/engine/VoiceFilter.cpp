/*
 * Maps a flat filter type index to one of three filter families and a setting within it, and runs
 * that filter through the lane kernels. A voice's filter is copied into a lane by writeLane,
 * advanced there by processLanes and copied back by readLane. lanes.typeIndex must stay the same
 * across the three calls, or the state read back is not that of the filter that ran. process makes
 * the same round trip for one voice in lane 0.
 */
#include "engine/VoiceFilter.h"

#include "engine/FilterLanes.h"
#include "engine/LaneKernels.h"

namespace velmora
{
namespace
{
    enum Family { onePoleFamily, svfFamily, ladderFamily };

    Family familyOf (int typeIndex) noexcept
    {
        // With 24 types in three equal families, index 10 gives 10 / 8 = 1, the state-variable
        // family, and settingOf gives 10 % 8 = 2.
        return (Family) (typeIndex / filterTypesPerFamily);
    }

    /** The type's index within its family: slope, mode or (less one) stage count. */
    int settingOf (int typeIndex) noexcept
    {
        return typeIndex % filterTypesPerFamily;
    }
} // namespace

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
    // Linear in Q, so resonance 0.5 lands halfway, at about 1.35. The one-pole cascade takes no
    // resonance.
    svf.setQ (SvfCascade::minimumQ + resonance * SvfCascade::qRange);
    ladder.setResonance ((double) resonance);
}

void VoiceFilter::writeLane (FilterLanes& lanes, int lane) const noexcept
{
    jassert (isFilterType (lanes.typeIndex));
    const auto l = (size_t) lane;
    switch (familyOf (lanes.typeIndex))
    {
        case onePoleFamily: lanes.onePole[l] = onePole; break;
        case svfFamily: lanes.svf[l] = svf; break;
        case ladderFamily: lanes.ladder[l] = ladder; break;
    }
}

void VoiceFilter::readLane (const FilterLanes& lanes, int lane) noexcept
{
    const auto l = (size_t) lane;
    switch (familyOf (lanes.typeIndex))
    {
        case onePoleFamily: onePole = lanes.onePole[l]; break;
        case svfFamily: svf = lanes.svf[l]; break;
        case ladderFamily: ladder = lanes.ladder[l]; break;
    }
}

void VoiceFilter::processLanes (const LaneKernels& kernels, FilterLanes& lanes) noexcept
{
    if (lanes.numSamples <= 0 || ! isFilterType (lanes.typeIndex))
        return;

    const int setting = settingOf (lanes.typeIndex);
    switch (familyOf (lanes.typeIndex))
    {
        // Setting 0 means one stage, so the count passed on is one higher than the index.
        case onePoleFamily: kernels.onePole (lanes, setting + 1); break;
        case svfFamily: kernels.svf (lanes, setting); break;
        case ladderFamily: kernels.ladder (lanes, setting); break;
    }
}

void VoiceFilter::process (const LaneKernels& kernels, juce::AudioBuffer<float>& block, int numSamples, int typeIndex,
                           const float* cutoffs) noexcept
{
    if (block.getNumChannels() < 1 || numSamples <= 0 || ! isFilterType (typeIndex))
        return;

    FilterLanes lanes;
    lanes.typeIndex = typeIndex;
    lanes.numSamples = numSamples;
    lanes.samples[0] = block.getWritePointer (0);
    lanes.cutoffs[0] = cutoffs;
    writeLane (lanes, 0);
    processLanes (kernels, lanes);
    // Keeps the filter's history for the next call; without it each block would start from the old
    // state and click at the seam.
    readLane (lanes, 0);

    // The filter runs once; whatever channel 1 held is overwritten, not filtered.
    if (block.getNumChannels() > 1)
        block.copyFrom (1, 0, block, 0, 0, numSamples);
}
} // namespace velmora
