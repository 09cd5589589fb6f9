#include "design/CurveRasteriser.h"

#include "design/CurveRepair.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
using FilledFlags = std::array<bool, curveWidth>;

bool isColumn (int c) { return c >= 0 && c < curveWidth; }

/** Truncation toward zero that stays defined for values no int can hold (an unrepaired list may
    carry them): those map far outside the canvas, where nothing is drawn. */
int truncate (double v)
{
    constexpr double limit = 1.0e6;
    if (! (v > -limit && v < limit))
        return -(int) limit;
    return (int) v;
}

void drawStraight (const MsegPoint& a, const MsegPoint& b, CurveColumns& columns, FilledFlags& filled)
{
    const int count = truncate (b.pointX - a.pointX);
    if (count <= 0)
        return;

    const float step = (b.pointY - a.pointY) / (float) count;
    // The start value is a whole pixel; the pinned anchor restores its exact height afterwards.
    const float start = (float) truncate (a.pointY);
    const int first = truncate (a.pointX);
    for (int i = 0; i < count; ++i)
    {
        const int c = first + i;
        if (! isColumn (c))
            continue;
        columns[(size_t) c] = start + (float) i * step;
        filled[(size_t) c] = true;
    }
}

void drawBezier (const std::vector<const MsegPoint*>& polygon, size_t a, size_t b,
                 const FactorialTable& factorials, CurveColumns& columns, FilledFlags& filled)
{
    const int n = (int) (b - a);
    // The width is capped at the canvas so that a list with coordinates off the canvas cannot
    // ask for an unbounded number of samples.
    const int width = std::min (truncate (polygon[b]->pointX - polygon[a]->pointX), curveWidth);
    const int h = width * (n + 3);
    if (h <= 0)
        return;

    // Per-term constants, hoisted out of the sample loop: this runs on every drag event.
    std::array<double, maxSegmentPolygon> binomials {}, xs {}, ys {};
    for (int k = 0; k <= n; ++k)
    {
        binomials[(size_t) k] = factorials[(size_t) n] / (factorials[(size_t) k] * factorials[(size_t) (n - k)]);
        xs[(size_t) k] = (double) polygon[a + (size_t) k]->pointX;
        ys[(size_t) k] = (double) polygon[a + (size_t) k]->pointY;
    }

    // Powers of t and 1 - t in single precision, built by repeated multiplication.
    std::array<float, maxSegmentPolygon> tPowers {}, uPowers {};
    for (int o = 0; o <= h; ++o)
    {
        const float t = (float) o / (float) h;
        const float u = 1.0f - t;
        tPowers[0] = uPowers[0] = 1.0f;
        for (int k = 1; k <= n; ++k)
        {
            tPowers[(size_t) k] = tPowers[(size_t) k - 1] * t;
            uPowers[(size_t) k] = uPowers[(size_t) k - 1] * u;
        }

        double x = 0.0, y = 0.0;
        for (int k = 0; k <= n; ++k)
        {
            const double weight = binomials[(size_t) k] * (double) tPowers[(size_t) k] * (double) uPowers[(size_t) (n - k)];
            x += xs[(size_t) k] * weight;
            y += ys[(size_t) k] * weight;
        }

        const int c = truncate (x);
        if (isColumn (c))
        {
            columns[(size_t) c] = (float) y;
            filled[(size_t) c] = true;
        }
    }
}

void fillGaps (CurveColumns& columns, const FilledFlags& filled)
{
    int c = 1;
    while (c < curveWidth)
    {
        if (filled[(size_t) c])
        {
            ++c;
            continue;
        }

        const int g = c;
        int j = g;
        while (j < curveWidth && ! filled[(size_t) j])
            ++j;
        if (j >= curveWidth)
            return; // a run reaching the last column has nothing to bridge to

        const int span = j - g + 1;
        const float d = columns[(size_t) (g - 1)];
        const float e = columns[(size_t) j];
        for (int l = 0; l < span; ++l)
            columns[(size_t) (g - 1 + l)] = d + (e - d) * (float) l / (float) span;
        c = j + 1;
    }
}
} // namespace

const FactorialTable& factorialTable()
{
    static const FactorialTable table = []
    {
        FactorialTable f {};
        f[0] = 1.0;
        for (size_t n = 1; n < f.size(); ++n)
            f[n] = f[n - 1] * (double) n;
        return f;
    }();
    return table;
}

void CurveRasteriser::rasterise (const std::vector<MsegPoint>& points, const FactorialTable& factorials,
                                 CurveColumns& columns)
{
    FilledFlags filled {};

    // The control polygon: control points repeated by their weight, anchors once.
    std::vector<const MsegPoint*> polygon;
    std::vector<size_t> anchors;
    polygon.reserve (points.size() * 2);
    for (const auto& p : points)
    {
        if (p.isControl())
        {
            for (int r = 0; r < p.curveRate; ++r)
                polygon.push_back (&p);
        }
        else
        {
            anchors.push_back (polygon.size());
            polygon.push_back (&p);
        }
    }

    for (size_t s = 0; s + 1 < anchors.size(); ++s)
    {
        const size_t a = anchors[s], b = anchors[s + 1];
        if (b == a + 1 || b - a + 1 > (size_t) maxSegmentPolygon)
            drawStraight (*polygon[a], *polygon[b], columns, filled);
        else
            drawBezier (polygon, a, b, factorials, columns, filled);
    }

    for (const auto& p : points)
    {
        if (p.isControl())
            continue;
        const int c = truncate (p.pointX);
        if (isColumn (c))
        {
            columns[(size_t) c] = p.pointY;
            filled[(size_t) c] = true;
        }
    }

    fillGaps (columns, filled);
}

void CurveRasteriser::publish (const CurveColumns& columns, std::array<float, curveWidth>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 1.0f - columns[i] / curveMaxY;
}

void CurveRasteriser::render (const std::vector<MsegPoint>& points, const FactorialTable& factorials,
                              std::array<float, curveWidth>& values)
{
    CurveColumns columns {};
    rasterise (points, factorials, columns);
    publish (columns, values);
}
} // namespace velmora
