/*
 * Frees a lane by nulling its pointers and default-assigning its three filters.
 */
#include "engine/FilterLanes.h"

namespace velmora
{
void FilterLanes::clearLane (int lane) noexcept
{
    const auto l = (size_t) lane;
    samples[l] = nullptr;
    cutoffs[l] = nullptr;
    onePole[l] = {};
    svf[l] = {};
    ladder[l] = {};
}
} // namespace velmora
