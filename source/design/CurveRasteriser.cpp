#include "design/CurveRasteriser.h"

#include "design/CurveRepair.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

/** The terms of one Bezier segment, and how its samples are evaluated. Every sample is computed
    with exactly the same operations in the same order wherever it is evaluated, so that the
    pruned and the exhaustive walks over the samples write identical columns. */
struct BezierSegment
{
    int n = 0; // degree
    int h = 0; // samples 0..h
    std::array<double, maxSegmentPolygon> binomials {}, xs {}, ys {};

    static constexpr int lanes = 8;

    /** x (and y when WithY) of the given samples. Lanes of independent samples run side by side,
        each with the arithmetic of a lone sample. */
    template <bool WithY>
    void evaluate (const int* samples, int count, double* outX, double* outY) const
    {
        for (int first = 0; first < count; first += lanes)
        {
            const int used = std::min (lanes, count - first);
            float t[lanes], u[lanes];
            for (int l = 0; l < lanes; ++l)
            {
                t[l] = (float) samples[first + std::min (l, used - 1)] / (float) h;
                u[l] = 1.0f - t[l];
            }

            // Powers of t and 1 - t in single precision, built by repeated multiplication.
            float tPowers[maxSegmentPolygon][lanes], uPowers[maxSegmentPolygon][lanes];
            for (int l = 0; l < lanes; ++l)
                tPowers[0][l] = uPowers[0][l] = 1.0f;
            for (int k = 1; k <= n; ++k)
                for (int l = 0; l < lanes; ++l)
                {
                    tPowers[k][l] = tPowers[k - 1][l] * t[l];
                    uPowers[k][l] = uPowers[k - 1][l] * u[l];
                }

            double x[lanes] {}, y[lanes] {};
            for (int k = 0; k <= n; ++k)
                for (int l = 0; l < lanes; ++l)
                {
                    const double weight = binomials[(size_t) k] * (double) tPowers[k][l] * (double) uPowers[n - k][l];
                    x[l] += xs[(size_t) k] * weight;
                    if constexpr (WithY)
                        y[l] += ys[(size_t) k] * weight;
                }

            for (int l = 0; l < used; ++l)
            {
                outX[first + l] = x[l];
                if constexpr (WithY)
                    outY[first + l] = y[l];
            }
        }
    }

    /** A bound on how far a computed x lies from the exact Bezier x at the same t (exact
        binomials, exact 1 - t). The single-precision powers dominate: t^k carries at most k - 1
        roundings, (1 - t)^(n-k) at most 2 (n - k) (the rounding of 1 - t counts once per factor),
        and the Bernstein weights sum to 1. Doubled for the second-order terms and margin. */
    double errorBound() const
    {
        constexpr double floatRounding = 1.0 / 16777216.0; // 2^-24
        double worst = 0.0, largest = 0.0;
        for (int k = 0; k <= n; ++k)
        {
            const double magnitude = std::abs (xs[(size_t) k]);
            worst = std::max (worst, magnitude * (double) (2 * n - k + 2));
            largest = std::max (largest, magnitude);
        }
        return 2.0 * (worst * floatRounding + largest * 1.0e-12) + 1.0e-9;
    }

    /** The walk over samples may skip samples only where the exact x is monotonic (the control
        x are in order) and every value stays far from truncate()'s limits. */
    bool canPrune() const
    {
        for (int k = 0; k <= n; ++k)
        {
            const double x = xs[(size_t) k];
            if (! (std::abs (x) < 1.0e5) || (k > 0 && x < xs[(size_t) k - 1]))
                return false;
        }
        return true;
    }
};

/** Every sample in order; the last one to land in a column sets it. */
void writeAllSamples (const BezierSegment& s, CurveColumns& columns, FilledFlags& filled)
{
    std::array<int, BezierSegment::lanes> samples {};
    std::array<double, BezierSegment::lanes> xs {}, ys {};
    for (int o = 0; o <= s.h; o += BezierSegment::lanes)
    {
        const int count = std::min (BezierSegment::lanes, s.h + 1 - o);
        for (int l = 0; l < count; ++l)
            samples[(size_t) l] = o + l;
        s.evaluate<true> (samples.data(), count, xs.data(), ys.data());
        for (int l = 0; l < count; ++l)
        {
            const int c = truncate (xs[(size_t) l]);
            if (isColumn (c))
            {
                columns[(size_t) c] = (float) ys[(size_t) l];
                filled[(size_t) c] = true;
            }
        }
    }
}

/** The same result as writeAllSamples, from the last sample of each column alone.

    The exact Bezier x is monotonic in t, and each computed x lies within errorBound() of it, so
    any sample between samples a < b has a computed x within [x(a) - 2E, x(b) + 2E]. Spans of
    samples whose bounds fall into one column are settled by their last sample; the others are
    halved, level by level (each level's midpoints are evaluated together), down to single
    samples near the column edges. Only the columns' last samples then need their y. */
void writeLastSamples (const BezierSegment& s, CurveColumns& columns, FilledFlags& filled)
{
    const double margin = 2.0 * s.errorBound();
    std::array<int, curveWidth> last;
    last.fill (-1);
    const auto land = [&last] (double x, int sample)
    {
        const int c = truncate (x);
        if (isColumn (c))
            last[(size_t) c] = std::max (last[(size_t) c], sample);
    };

    struct Span { int lo, hi; double xLo, xHi; };
    std::vector<Span> spans, next;
    std::vector<int> samples;
    std::vector<double> xs;

    samples = { 0, s.h };
    xs.resize (2);
    s.evaluate<false> (samples.data(), 2, xs.data(), nullptr);
    spans.push_back ({ 0, s.h, xs[0], xs[1] });

    while (! spans.empty())
    {
        samples.clear();
        next.clear();
        for (const auto& span : spans)
        {
            const int lowest = truncate (span.xLo - margin), highest = truncate (span.xHi + margin);
            if (highest < 0 || lowest >= curveWidth)
                continue; // wholly off the canvas
            if (lowest == highest)
            {
                land (span.xHi, span.hi);
                continue;
            }
            if (span.hi - span.lo <= 1)
            {
                land (span.xLo, span.lo);
                land (span.xHi, span.hi);
                continue;
            }
            samples.push_back (span.lo + (span.hi - span.lo) / 2);
            next.push_back (span);
        }

        xs.resize (samples.size());
        s.evaluate<false> (samples.data(), (int) samples.size(), xs.data(), nullptr);
        spans.clear();
        for (size_t i = 0; i < next.size(); ++i)
        {
            spans.push_back ({ next[i].lo, samples[i], next[i].xLo, xs[i] });
            spans.push_back ({ samples[i], next[i].hi, xs[i], next[i].xHi });
        }
    }

    samples.clear();
    for (const int sample : last)
        if (sample >= 0)
            samples.push_back (sample);
    std::vector<double> ys (samples.size());
    xs.resize (samples.size());
    s.evaluate<true> (samples.data(), (int) samples.size(), xs.data(), ys.data());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto c = (size_t) truncate (xs[i]);
        columns[c] = (float) ys[i];
        filled[c] = true;
    }
}

void drawBezier (const std::vector<const MsegPoint*>& polygon, size_t a, size_t b,
                 const FactorialTable& factorials, CurveColumns& columns, FilledFlags& filled)
{
    BezierSegment s;
    s.n = (int) (b - a);
    // The width is capped at the canvas so that a list with coordinates off the canvas cannot
    // ask for an unbounded number of samples.
    const int width = std::min (truncate (polygon[b]->pointX - polygon[a]->pointX), curveWidth);
    s.h = width * (s.n + 3);
    if (s.h <= 0)
        return;

    const int n = s.n;
    for (int k = 0; k <= n; ++k)
    {
        s.binomials[(size_t) k] = factorials[(size_t) n] / (factorials[(size_t) k] * factorials[(size_t) (n - k)]);
        s.xs[(size_t) k] = (double) polygon[a + (size_t) k]->pointX;
        s.ys[(size_t) k] = (double) polygon[a + (size_t) k]->pointY;
    }

    // The segment takes width x (degree + 3) samples, up to 172 per column: this runs on every
    // drag event, so past a dozen or so per column only the samples that decide a column are
    // computed (where that can be told apart). Finding them costs a few dozen per column edge.
    constexpr int pruneFromDegree = 12;
    if (n >= pruneFromDegree && s.canPrune())
        writeLastSamples (s, columns, filled);
    else
        writeAllSamples (s, columns, filled);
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
