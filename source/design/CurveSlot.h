#pragma once

#include <cstddef>

namespace velmora
{
/** The four designer curves, in the order the state stores them. */
enum CurveSlot : size_t
{
    arcCurveSlot = 0,
    chirpCurveSlot = 1,
    sinePitchCurveSlot = 2,
    sineAmpCurveSlot = 3,
    numCurveSlots = 4
};
} // namespace velmora
