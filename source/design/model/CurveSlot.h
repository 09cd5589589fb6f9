#pragma once

#include <cstddef>

namespace velmora
{
/** Index of each designer curve in the processor's curvePointLists and curveValues. */
enum CurveSlot : size_t
{
    arcCurveSlot = 0,
    chirpCurveSlot = 1,
    sinePitchCurveSlot = 2,
    sineAmpCurveSlot = 3
};
} // namespace velmora
