/*
 * Returns one note's slot to the unused state, first its oscillators and then the anti-alias
 * chains of its channels.
 */
#include "engine/OscillatorLanes.h"

namespace velmora
{
void OscillatorLanes::clearLane (int note) noexcept
{
    const auto n = (size_t) note;
    for (size_t j = 0; j < (size_t) maxUnison; ++j)
    {
        phase[j][n] = increment[j][n] = 0.0;
        gain[0][j][n] = gain[1][j][n] = 0.0f;
    }
    polarity[n] = 1.0;
    frameOffset[n] = nextFrameOffset[n] = nullptr;
    fade[n] = nullptr;
    // chainOf depends on shared.channels, so the batch's channel count must be set before this
    // runs.
    for (int c = 0; c < shared.channels; ++c)
    {
        const auto chain = (size_t) chainOf (note, c);
        output[chain] = nullptr;
        for (size_t s = 0; s < (size_t) numSections; ++s)
            s1[s][chain] = s2[s][chain] = 0.0f;
    }
}
} // namespace velmora
