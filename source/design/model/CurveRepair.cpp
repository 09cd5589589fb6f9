/*
 * Gives a point list fixed ends, bounded coordinates and limited segments, and reports whether
 * anything changed. The list's size is cut first, then single points are corrected, then the two
 * ends are set, and last the control points in each segment are thinned. That last step relies on
 * the earlier ones: it adds up curve rates already clamped to 1 to 6 and needs the end points
 * marked as anchors, which it keeps.
 */
#include "design/model/CurveRepair.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
constexpr float maxX = 1023.0f;
constexpr float maxY = 399.0f;

float clampedCoordinate (float v, float hi)
{
    if (! std::isfinite (v))
        return 0.0f;
    return std::clamp (v, 0.0f, hi);
}

bool sameSegmentPoint (const MsegPoint& a, const MsegPoint& b)
{
    return a.segType == b.segType && a.curveRate == b.curveRate
        && ((std::isnan (a.pointX) && std::isnan (b.pointX)) || a.pointX == b.pointX)
        && ((std::isnan (a.pointY) && std::isnan (b.pointY)) || a.pointY == b.pointY);
}

/** Drops control points that would make a segment's control polygon exceed the bound. */
void limitSegmentPolygons (std::vector<MsegPoint>& points)
{
    std::vector<MsegPoint> kept;
    kept.reserve (points.size());
    int polygon = 1; // the segment's first anchor

    // A control point counts as many times as its curveRate. If the bound were 10, rates 6, 3 and
    // 2 in one segment would give 1 + 6 = 7, then drop the 3 (7 + 3 + 1 = 11) and still keep the 2
    // (7 + 2 + 1 = 10).
    for (const auto& p : points)
    {
        if (p.segType == 3)
        {
            // Room must remain for the closing anchor.
            if (polygon + p.curveRate + 1 > maxSegmentPolygon)
                continue;
            polygon += p.curveRate;
        }
        else
        {
            polygon = 1;
        }
        kept.push_back (p);
    }
    points.swap (kept);
}
} // namespace

std::vector<MsegPoint> defaultCurve()
{
    return { MsegPoint { 0, 0.0f, 0.0f, 1 }, MsegPoint { 2, maxX, 0.0f, 1 } };
}

bool repairCurve (std::vector<MsegPoint>& points)
{
    const auto original = points;

    if (points.size() > (size_t) maxCurvePoints)
    {
        // Copied because resize destroys the element; the curve keeps its end point and loses
        // those just before it.
        const auto last = points.back();
        points.resize ((size_t) maxCurvePoints - 1);
        points.push_back (last);
    }

    for (auto& p : points)
    {
        p.pointX = clampedCoordinate (p.pointX, maxX);
        p.pointY = clampedCoordinate (p.pointY, maxY);
        p.curveRate = std::clamp (p.curveRate, 1, 6);
        if (p.segType < 0 || p.segType > 3)
            p.segType = 1;
    }

    // The end settings below need two separate points. A single point is doubled and becomes a
    // level line at its pointY.
    if (points.empty())
        points = defaultCurve();
    else if (points.size() == 1)
        points.push_back (points.front());

    auto& first = points.front();
    first.segType = 0;
    first.pointX = 0.0f;
    auto& last = points.back();
    last.segType = 2;
    last.pointX = maxX;

    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].segType == 0 || points[i].segType == 2)
            points[i].segType = 1;

    limitSegmentPolygons (points);

    return ! std::equal (points.begin(), points.end(), original.begin(), original.end(), sameSegmentPoint);
}
} // namespace velmora
