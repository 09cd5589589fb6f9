#pragma once

#include <cstdint>

namespace velmora
{
/** One point of a designer curve. segType: 0 start, 1 anchor, 2 end, 3 control.
    pointX is a column 0..1023, pointY a pixel row 0 (top) .. 399, curveRate a weight 1..6. */
struct MsegPoint
{
    int32_t segType = 0;
    float pointX = 0.0f;
    float pointY = 0.0f;
    int32_t curveRate = 1;
};
} // namespace velmora
