#pragma once

#include <array>
#include <vector>

#include "design/CurveGeometry.h"
#include "design/CurveRepair.h"
#include "design/MsegPoint.h"

namespace velmora
{
/** One hand-drawn curve of a designer: its point list and the 1024 values in [0, 1] it publishes
    (1 - y / 399 per column), which the designer computes from. The curve editor edits the points
    and republishes the values on every change; after the points are replaced from outside (state
    or preset load) the owner republishes them with Designer::publishCurves(). Message thread only. */
struct DesignerCurve
{
    std::vector<MsegPoint> points = defaultCurve();
    std::array<float, curveWidth> values {};
};
} // namespace velmora
