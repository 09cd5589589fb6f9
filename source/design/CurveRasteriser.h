#pragma once

#include <array>
#include <vector>

#include "design/CurveGeometry.h"
#include "design/MsegPoint.h"

namespace velmora
{
/** k! for k = 0..169: the Bezier weights of a segment, and the bound on its degree. */
using FactorialTable = std::array<double, 170>;

/** The factorial table, computed once (0! = 1! = 1). */
const FactorialTable& factorialTable();

/** Pixel row per column, the rasterised curve. */
using CurveColumns = std::array<float, curveWidth>;

/** Rasterises a point list into 1024 columns and publishes them as values 1 - y / 399.

    Between consecutive anchors (every point that is not a control point) the curve is a straight
    line when no control point lies between them, else a Bezier curve over the anchors and the
    control points, each control point repeated curveRate times (weights of 0 or less add
    nothing). Anchors are then pinned to their exact heights and unfilled gaps bridged linearly.

    A segment whose control polygon exceeds maxSegmentPolygon points (the factorial table ends at
    169!) is drawn as a straight line between its anchors; the edit operations and the curve
    repair never produce one, but a reordering drag can merge segments. */
class CurveRasteriser
{
public:
    /** Rebuilds columns from points. Columns that nothing fills keep their previous values. */
    static void rasterise (const std::vector<MsegPoint>& points, const FactorialTable& factorials,
                           CurveColumns& columns);

    /** values[i] = 1 - columns[i] / 399, in single precision. */
    static void publish (const CurveColumns& columns, std::array<float, curveWidth>& values);

    /** Rasterises and publishes in one go (for callers that need no column table). */
    static void render (const std::vector<MsegPoint>& points, const FactorialTable& factorials,
                        std::array<float, curveWidth>& values);
};
} // namespace velmora
