#pragma once

#include <vector>

#include "design/MsegPoint.h"

namespace velmora
{
/** Largest number of points a curve may hold. Loaded lists longer than this are cut (the end
    point is kept); the curve editor never grows a list past it either. */
inline constexpr int maxCurvePoints = 1024;

/** Largest control polygon of one segment (its two anchors plus every control point counted
    `curveRate` times): the factorial table ends at 169!, so a segment's degree stays below 170. */
inline constexpr int maxSegmentPolygon = 170;

/** Turns any point list (typically one just decoded from a state or preset file) into a valid
    curve, so the curve editor and the designers can trust it:
    - coordinates that are not finite become 0; x is clamped to 0..1023, y to 0..399;
    - weights are clamped to 1..6; types outside 0..3 are read as anchors (1);
    - the first point becomes the start point (type 0, x 0) and the last the end point
      (type 2, x 1023), keeping their heights; start or end points in between become anchors;
      a list with fewer than two points gets the missing start/end point (at the height of the
      remaining point, or at the top for an empty list);
    - the order of the inner points is kept: a fast drag can leave a list slightly out of x
      order, and the rasteriser and the editor handle that, so sorting would only change the
      user's curve on reload;
    - the list is cut to maxCurvePoints points; control points that would push a segment's
      polygon past maxSegmentPolygon are dropped.
    Returns true when the list was changed. Never throws. */
bool repairCurve (std::vector<MsegPoint>& points);

/** The default curve: start {0, 0, 0, 1} and end {2, 1023, 0, 1}, a flat line at the top. */
std::vector<MsegPoint> defaultCurve();
} // namespace velmora
