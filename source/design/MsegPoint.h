#pragma once

#include <cstdint>

namespace velmora
{
/** One point of a designer curve. pointX is a column 0..1023, pointY a pixel row 0 (top) .. 399,
    curveRate a weight 1..6. The field order and types are those of the stored state. */
struct MsegPoint
{
    /** segType values. A curve starts with a start point, ends with an end point and holds
        anchors (which the curve passes through) and control points (which bend it) between. */
    enum Type : int32_t
    {
        startPoint = 0,
        anchorPoint = 1,
        endPoint = 2,
        controlPoint = 3
    };

    /** curveRate bounds: control points weigh minimumWeight..anchorWeight - 1; a point that
        reaches anchorWeight is an anchor. */
    static constexpr int32_t minimumWeight = 1;
    static constexpr int32_t anchorWeight = 6;

    int32_t segType = startPoint;
    float pointX = 0.0f;
    float pointY = 0.0f;
    int32_t curveRate = 1;

    bool isControl() const noexcept { return segType == controlPoint; }

    bool operator== (const MsegPoint& other) const noexcept
    {
        return segType == other.segType && pointX == other.pointX && pointY == other.pointY && curveRate == other.curveRate;
    }
    bool operator!= (const MsegPoint& other) const noexcept { return ! (*this == other); }
};
} // namespace velmora
