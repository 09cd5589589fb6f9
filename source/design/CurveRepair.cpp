/*
 * Brings a point list into valid form in place: cuts its length, clamps the fields of each point,
 * settles the two ends, then bounds the control polygon of each segment. The polygon pass comes
 * last because it adds up weights that must already be clamped and tells segments apart by types
 * that must already be settled. A copy taken at entry decides whether anything changed.
 */
#include "design/CurveRepair.h"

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
    // Tested before the clamp, which would turn +infinity into hi and let NaN through.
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

    for (const auto& p : points)
    {
        // From 1, 28 control points of weight 6 bring the count to 169 and the closing anchor
        // makes 170; one more of any weight is dropped.
        if (p.isControl())
        {
            // Room must remain for the closing anchor.
            if (polygon + p.curveRate + 1 > maxSegmentPolygon)
                continue;
            polygon += p.curveRate;
        }
        else
        {
            // An anchor that closes one segment also opens the next, so the count restarts at 1.
            polygon = 1;
        }
        kept.push_back (p);
    }
    points.swap (kept);
}
} // namespace

std::vector<MsegPoint> defaultCurve()
{
    return { MsegPoint { MsegPoint::startPoint, 0.0f, 0.0f, MsegPoint::minimumWeight }, MsegPoint { MsegPoint::endPoint, maxX, 0.0f, MsegPoint::minimumWeight } };
}

bool repairCurve (std::vector<MsegPoint>& points)
{
    const auto original = points;

    if (points.size() > (size_t) maxCurvePoints)
    {
        // Copied by value, since the resize destroys the element.
        const auto last = points.back();
        points.resize ((size_t) maxCurvePoints - 1);
        points.push_back (last);
    }

    for (auto& p : points)
    {
        p.pointX = clampedCoordinate (p.pointX, maxX);
        p.pointY = clampedCoordinate (p.pointY, maxY);
        p.curveRate = std::clamp (p.curveRate, MsegPoint::minimumWeight, MsegPoint::anchorWeight);
        if (p.segType < MsegPoint::startPoint || p.segType > MsegPoint::controlPoint)
            p.segType = MsegPoint::anchorPoint;
    }

    // A single point is doubled to serve as both ends, each keeping its height.
    if (points.empty())
        points = defaultCurve();
    else if (points.size() == 1)
        points.push_back (points.front());

    auto& first = points.front();
    first.segType = MsegPoint::startPoint;
    first.pointX = 0.0f;
    auto& last = points.back();
    last.segType = MsegPoint::endPoint;
    last.pointX = maxX;

    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].segType == MsegPoint::startPoint || points[i].segType == MsegPoint::endPoint)
            points[i].segType = MsegPoint::anchorPoint;

    limitSegmentPolygons (points);

    // Lists of different length compare unequal, so a dropped point counts as a change.
    return ! std::equal (points.begin(), points.end(), original.begin(), original.end(), sameSegmentPoint);
}
} // namespace velmora
