/*
 * Keeps one drawn curve per LFO, filled with a rising ramp and published at construction.
 * Replacing points leaves the values as they were until publish() runs for that LFO.
 */
#include "design/LfoCurveSet.h"

#include <algorithm>

#include "design/CurveRasteriser.h"

namespace velmora
{
std::vector<MsegPoint> LfoCurveSet::defaultPoints()
{
    // Rows count downwards: row 399 publishes as 1 - 399 / 399 = 0, row 0 as 1.
    return { MsegPoint { MsegPoint::startPoint, 0.0f, curveMaxY, MsegPoint::minimumWeight },
             MsegPoint { MsegPoint::endPoint, curveMaxX, 0.0f, MsegPoint::minimumWeight } };
}

LfoCurveSet::LfoCurveSet()
{
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        // Replaces the flat line that a new DesignerCurve starts with.
        curves[(size_t) lfo].points = defaultPoints();
        publish (lfo);
    }
}

DesignerCurve& LfoCurveSet::getCurve (int lfo) noexcept
{
    return curves[(size_t) std::clamp (lfo, 0, numLfos - 1)];
}

const DesignerCurve& LfoCurveSet::getCurve (int lfo) const noexcept
{
    return curves[(size_t) std::clamp (lfo, 0, numLfos - 1)];
}

bool LfoCurveSet::isDefault (int lfo) const
{
    return getCurve (lfo).points == defaultPoints();
}

void LfoCurveSet::publish (int lfo)
{
    auto& curve = getCurve (lfo);
    CurveRasteriser::render (curve.points, factorialTable(), curve.values);
}
} // namespace velmora
