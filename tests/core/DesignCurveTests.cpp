/*
 * Checks that the curve rasteriser turns a list of points into one height per column, and that the
 * repair step turns a broken list into a valid one. Small builders make the points, and the
 * factorials for the Bezier weights are computed here and passed in. A slow reference that writes
 * the samples in order must agree with the rasteriser to the last bit; other tests use heights
 * worked out by hand, or random lists that are repaired and then drawn. Rows count downwards, so
 * row 0 publishes 1 and row 399 publishes 0.
 */
#include <gtest/gtest.h>

#include "design/CurveRasteriser.h"
#include "design/CurveRepair.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace velmora;

namespace
{
// Entry n holds n!, built up from 0! = 1. A double reaches as far as 170!, which bounds the degree
// a table like this can serve.
FactorialTable factorials()
{
    FactorialTable f {};
    f[0] = 1.0;
    for (size_t n = 1; n < f.size(); ++n)
        f[n] = f[n - 1] * (double) n;
    return f;
}

CurveColumns rasterise (const std::vector<MsegPoint>& points)
{
    CurveColumns columns {};
    CurveRasteriser::rasterise (points, factorials(), columns);
    return columns;
}

// The first number is the type: 0 starts the curve at column 0, 2 ends it at column 1023, 1 is an
// inner anchor and 3 a control point. The last is the weight, which the polygon below applies to
// control points alone.
MsegPoint start (float y) { return { 0, 0.0f, y, 1 }; }
MsegPoint end (float y) { return { 2, 1023.0f, y, 1 }; }
MsegPoint anchor (float x, float y) { return { 1, x, y, 6 }; }
MsegPoint control (float x, float y, int w) { return { 3, x, y, w }; }

/** The rasteriser written the plain way (every Bezier sample evaluated and written in order), as
    a reference for lists whose coordinates stay on the canvas. */
CurveColumns rasteriseEverySample (const std::vector<MsegPoint>& points)
{
    const auto f = factorials();
    CurveColumns columns {};
    std::array<bool, curveWidth> filled {};
    // A later write to a column replaces an earlier one, so the order of the calls decides the
    // result. Columns off the canvas are dropped.
    const auto put = [&] (int c, float y)
    {
        if (c >= 0 && c < curveWidth)
        {
            columns[(size_t) c] = y;
            filled[(size_t) c] = true;
        }
    };

    // A control point of weight w goes in w times, which pulls the curve towards it, and a weight
    // of 0 or less leaves it out. The other points go in once, with their index kept in anchors.
    // Start, a control of weight 3 and end give five entries, with anchors at 0 and 4.
    std::vector<const MsegPoint*> polygon;
    std::vector<size_t> anchors;
    for (const auto& p : points)
    {
        if (! p.isControl())
            anchors.push_back (polygon.size());
        for (int r = 0; r < (p.isControl() ? p.curveRate : 1); ++r)
            polygon.push_back (&p);
    }
    for (size_t s = 0; s + 1 < anchors.size(); ++s)
    {
        const auto& a = *polygon[anchors[s]];
        const auto& b = *polygon[anchors[s + 1]];
        const int n = (int) (anchors[s + 1] - anchors[s]);
        // The fraction is dropped: from 600.5 to 1023 the width is 422, so a straight line fills
        // columns 600 to 1021 and leaves 1022 to the bridging step. If the second anchor lies left
        // of the first, the width is zero or less and neither branch draws.
        const int width = std::min ((int) (b.pointX - a.pointX), curveWidth);
        if (n == 1 || n + 1 > maxSegmentPolygon)
        {
            // The line begins at the truncated height but keeps the slope between the exact ones.
            // From 10.7 to 20 it runs parallel to the true line, 0.7 below it in value.
            for (int i = 0; i < width; ++i)
                put ((int) a.pointX + i, (float) (int) a.pointY + (float) i * ((b.pointY - a.pointY) / (float) width));
            continue;
        }
        // The number of samples grows with width and degree: 100 columns and one control copy (n =
        // 2) give h = 500, so 501 samples with both ends. Testing h > 0 keeps a segment of no
        // width from computing 0 / 0.
        const int h = width * (n + 3);
        for (int o = 0; o <= h && h > 0; ++o)
        {
            const float t = (float) o / (float) h, u = 1.0f - t;
            // The powers are built by repeated float multiplication, while the sums run in double.
            // The result is compared bit for bit, so changing these types or the order of the
            // factors can alter the last bits and fail the comparison.
            std::vector<float> tp ((size_t) n + 1, 1.0f), up ((size_t) n + 1, 1.0f);
            for (size_t k = 1; k <= (size_t) n; ++k)
            {
                tp[k] = tp[k - 1] * t;
                up[k] = up[k - 1] * u;
            }
            double x = 0.0, y = 0.0;
            for (int k = 0; k <= n; ++k)
            {
                const double w = f[(size_t) n] / (f[(size_t) k] * f[(size_t) (n - k)]) * (double) tp[(size_t) k]
                               * (double) up[(size_t) (n - k)];
                x += (double) polygon[anchors[s] + (size_t) k]->pointX * w;
                y += (double) polygon[anchors[s] + (size_t) k]->pointY * w;
            }
            put ((int) x, (float) y);
        }
    }
    // Pinning comes after the segments, so an anchor's column ends up with its exact height. Where
    // two anchors share a column, the later one in the list wins.
    for (const auto& p : points)
        if (! p.isControl())
            put ((int) p.pointX, p.pointY);

    // Bridges empty columns with a straight line. With 4 and 8 filled and 5 to 7 empty, c = 5, j =
    // 8 and span = 4: column 4 gets its own value again, and 5, 6 and 7 get one, two and three
    // quarters of the difference. With no filled column to the right, the rest stays 0.
    for (int c = 1; c < curveWidth; ++c)
    {
        if (filled[(size_t) c])
            continue;
        int j = c;
        while (j < curveWidth && ! filled[(size_t) j])
            ++j;
        if (j >= curveWidth)
            break;
        const int span = j - c + 1;
        const float d = columns[(size_t) c - 1], e = columns[(size_t) j];
        for (int l = 0; l < span; ++l)
            columns[(size_t) (c - 1 + l)] = d + (e - d) * (float) l / (float) span;
        c = j;
    }
    return columns;
}
} // namespace

TEST (CurveRasteriser, DefaultCurvePublishesOneEverywhere)
{
    std::array<float, curveWidth> values {};
    CurveRasteriser::render (defaultCurve(), factorials(), values);
    for (float v : values)
        ASSERT_EQ (v, 1.0f);
}

TEST (CurveRasteriser, StartAtTheBottomGivesARamp)
{
    std::array<float, curveWidth> values {};
    CurveRasteriser::render ({ start (399.0f), end (0.0f) }, factorials(), values);
    EXPECT_EQ (values[0], 0.0f);
    EXPECT_EQ (values[1023], 1.0f);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR (values[i], (float) i / 1023.0f, 1e-5f) << i;
}

// Column 1 shows the truncated start: 10 + 0.0091, not 10.7 + 0.0091. By column 1022 the line has
// reached about 19.29, and the pinned end then steps to 20.
TEST (CurveRasteriser, StraightSegmentStartsFromTheWholePixel)
{
    const auto c = rasterise ({ start (10.7f), end (20.0f) });
    const float step = (20.0f - 10.7f) / 1023.0f;
    EXPECT_EQ (c[0], 10.7f); // the pinned start keeps its exact height
    EXPECT_FLOAT_EQ (c[1], 10.0f + step);
    EXPECT_FLOAT_EQ (c[1022], 10.0f + 1022.0f * step);
    EXPECT_EQ (c[1023], 20.0f);
}

TEST (CurveRasteriser, ControlPointWeightCountsInThePolygon)
{
    // A symmetric arch: at its middle (t = 0.5) the height is 399 times the Bernstein weight of
    // the repeated control point: 1/2 for one copy (degree 2), 3/4 for two (degree 3).
    struct Case { int weight; float middle; };
    for (const auto& c : { Case { 1, 399.0f * 0.5f }, Case { 2, 399.0f * 0.75f } })
    {
        const auto columns = rasterise ({ start (0.0f), control (511.5f, 399.0f, c.weight), end (0.0f) });
        EXPECT_NEAR (columns[511], c.middle, 1.0f) << "weight " << c.weight;
        EXPECT_EQ (columns[0], 0.0f);
        EXPECT_EQ (columns[1023], 0.0f);
    }

    // A weight of 0 or less adds nothing: the segment is a straight line.
    const auto flat = rasterise ({ start (0.0f), control (511.5f, 399.0f, 0), end (0.0f) });
    for (float y : flat)
        ASSERT_EQ (y, 0.0f);
}

// The first segment moves 3 rows per column (300 / 100), which gives 150 at column 50 and 297 at
// column 99. The anchor at x 600.5 is pinned in column 600.
TEST (CurveRasteriser, AnchorsArePinnedAndSegmentsMeetThem)
{
    const auto c = rasterise ({ start (0.0f), anchor (100.0f, 300.0f), anchor (600.5f, 50.25f), end (399.0f) });
    EXPECT_EQ (c[100], 300.0f);
    EXPECT_EQ (c[600], 50.25f);
    EXPECT_NEAR (c[50], 150.0f, 0.5f);
    EXPECT_NEAR (c[99], 297.0f, 0.5f);
}

TEST (CurveRasteriser, OversizedSegmentIsDrawnStraight)
{
    // 60 control points of weight 5 in one segment: a polygon of 302 points, beyond the table.
    std::vector<MsegPoint> points { start (0.0f) };
    for (int i = 0; i < 60; ++i)
        points.push_back (control (10.0f + (float) i * 16.0f, 399.0f, 5));
    points.push_back (end (0.0f));
    const auto c = rasterise (points);
    for (float y : c)
        ASSERT_EQ (y, 0.0f);
}

// Sends points off the canvas, misplaced or unknown types and weights from -1 to 8 through repair,
// then through the renderer. The fixed seed repeats the same lists, so the trial number in a
// failure is enough to find the list again.
TEST (CurveRasteriser, RandomRepairedCurvesStayInsideTheCanvas)
{
    std::mt19937 rng (1234);
    std::uniform_real_distribution<float> coord (-50.0f, 1100.0f);
    std::uniform_int_distribution<int> type (0, 4), weight (-1, 8), count (0, 40);

    for (int trial = 0; trial < 200; ++trial)
    {
        std::vector<MsegPoint> points ((size_t) count (rng));
        for (auto& p : points)
            p = { type (rng), coord (rng), coord (rng), weight (rng) };
        repairCurve (points);

        std::array<float, curveWidth> values {};
        CurveRasteriser::render (points, factorials(), values);
        for (size_t i = 0; i < values.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (values[i])) << "trial " << trial << " column " << i;
            // Straight segments start from the truncated pixel, so a line may run up to one
            // pixel above the canvas top.
            ASSERT_GE (values[i], -1e-5f);
            // For example, a line from row 0.9 to row 0 starts at 0 and ends near -0.9, which
            // publishes about 1 + 0.9 / 399.
            ASSERT_LE (values[i], 1.0f + 1.0f / 399.0f + 1e-5f);
        }
    }
}

TEST (CurveRasteriser, EqualsEvaluatingEveryBezierSampleBitForBit)
{
    // The rasteriser computes only the samples that decide a column; the result must be the one
    // every sample written in order gives, on curves with wide, narrow, flat and crowded segments.
    const auto spread = [] (int controls, float left, float right, int weight)
    {
        std::vector<MsegPoint> points { start (200.0f) };
        for (int i = 0; i < controls; ++i)
            points.push_back (control (left + (right - left) * (float) i / (float) std::max (1, controls - 1),
                                       (float) (i * 37 % 400), weight));
        points.push_back (end (100.0f));
        return points;
    };
    // A polygon's size is the number of controls times their weight, plus the two ends: 168 + 2 =
    // 170 is the limit, and 33 * 5 + 2 = 167 comes just under it.
    std::vector<std::vector<MsegPoint>> curves {
        spread (168, 1.0f, 1000.0f, 1),   // the largest polygon, over the whole width
        spread (166, 1.0f, 1000.0f, 1),
        spread (33, 1.0f, 1000.0f, 5),
        spread (18, 500.0f, 520.0f, 1),   // crowded: long flat stretches of x either side
        spread (60, 1023.0f, 1023.0f, 1), // every control on the end point's column
        spread (3, 0.0f, 0.0f, 2),
        { start (0.0f), control (0.5f, 399.0f, 1), control (2.25f, 0.0f, 3), anchor (3.75f, 150.5f), control (3.75f, 20.0f, 1),
          anchor (4.0f, 30.0f), control (700.0f, 380.0f, 2), end (399.0f) },
        { start (10.0f), control (600.0f, 300.0f, 1), control (300.0f, 100.0f, 1), end (50.0f) }, // out of order
    };
    std::mt19937 rng (77);
    std::uniform_real_distribution<float> coord (0.0f, 1023.0f), height (0.0f, 399.0f);
    std::uniform_int_distribution<int> weight (1, 6), count (1, 60);
    for (int trial = 0; trial < 40; ++trial)
    {
        std::vector<float> xs ((size_t) count (rng));
        // Even trials put the points on whole columns, where samples meet column edges and
        // duplicates are likely; odd trials keep the fractions.
        for (auto& x : xs)
            x = trial % 2 == 0 ? std::round (coord (rng)) : coord (rng);
        std::sort (xs.begin(), xs.end());
        std::vector<MsegPoint> points { start (height (rng)) };
        for (float x : xs)
        {
            // A 6 makes an anchor and 1 to 5 a control point of that weight, so about one point in
            // six begins a new segment. A long run of controls can pass the polygon limit and take
            // the straight path.
            const int w = weight (rng);
            points.push_back ({ w == 6 ? 1 : 3, x, height (rng), w });
        }
        points.push_back (end (height (rng)));
        curves.push_back (points);
    }

    for (size_t i = 0; i < curves.size(); ++i)
    {
        const auto expected = rasteriseEverySample (curves[i]);
        const auto actual = rasterise (curves[i]);
        // Comparing bytes is stricter than comparing floats, which would take 0 and -0 as equal.
        for (size_t c = 0; c < (size_t) curveWidth; ++c)
            ASSERT_EQ (std::memcmp (&actual[c], &expected[c], sizeof (float)), 0)
                << "curve " << i << " column " << c << ": " << actual[c] << " vs " << expected[c];
    }
}

// The last segment spans 23 columns with degree 6, so it gets 23 * 9 = 207 steps. Near its end x
// moves 6 * (1023 - 100) = 5538 columns per unit of t, about 27 a step, and the columns between
// 1000 and 1023 get no sample of their own.
TEST (CurveRasteriser, GapsLeftByAFastSegmentAreBridgedLinearly)
{
    // A fast drag can leave a control point out of x order: here the last segment's control
    // lies far left, so its samples jump many columns near the end point.
    const std::vector<MsegPoint> points { start (0.0f), anchor (1000.0f, 0.0f), control (100.0f, 399.0f, 5), end (0.0f) };
    CurveColumns columns {};
    // NaN marks a column as unwritten and spreads through sums that read it, so a skipped column,
    // or one bridged from an unset neighbour, shows up below.
    columns.fill (std::numeric_limits<float>::quiet_NaN());
    CurveRasteriser::rasterise (points, factorials(), columns);

    for (size_t i = 0; i < columns.size(); ++i)
        ASSERT_TRUE (std::isfinite (columns[i])) << i;
    // Somewhere near the end a bridged run lies on the line between its two ends.
    int bridged = 0;
    for (size_t i = 1001; i + 1 < columns.size(); ++i)
        if (std::abs (columns[i] - (columns[i - 1] + columns[i + 1]) / 2.0f) < 1e-3f)
            ++bridged;
    EXPECT_GT (bridged, 0);
}

//==================================================================================================
TEST (CurveRepair, ValidCurvesAreLeftAlone)
{
    // Inner points out of x order (a fast drag leaves such lists) are valid and kept as they are.
    auto points = std::vector<MsegPoint> { start (5.0f), control (300.0f, 20.0f, 3), anchor (300.0f, 40.0f),
                                           anchor (200.0f, 9.0f), end (7.5f) };
    const auto before = points;
    EXPECT_FALSE (repairCurve (points));
    ASSERT_EQ (points.size(), before.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_EQ (points[i].segType, before[i].segType);
        EXPECT_EQ (points[i].pointX, before[i].pointX);
        EXPECT_EQ (points[i].pointY, before[i].pointY);
        EXPECT_EQ (points[i].curveRate, before[i].curveRate);
    }
}

// The cases spell out the repair rules. A lone point gives its height to both ends; without a
// start or end, the first and last points take those roles. Finite coordinates are clamped to the
// canvas, while a NaN height or an infinite x becomes 0, not the far edge. Weights are held to
// 1..6 (99 gives 6, -3 gives 1). An unknown type, or a start inside the list, becomes an anchor.
TEST (CurveRepair, BrokenListsBecomeValidCurves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::vector<MsegPoint> in;
        std::vector<MsegPoint> out;
    };
    const Case cases[] = {
        { "empty", {}, { start (0.0f), end (0.0f) } },
        { "one point", { { 1, 500.0f, 123.0f, 6 } }, { { 0, 0.0f, 123.0f, 6 }, { 2, 1023.0f, 123.0f, 6 } } },
        { "no start or end", { anchor (10.0f, 1.0f), anchor (900.0f, 2.0f) }, { { 0, 0.0f, 1.0f, 6 }, { 2, 1023.0f, 2.0f, 6 } } },
        { "coordinates out of range", { { 0, -4.0f, -9.0f, 1 }, { 1, 2000.0f, 1000.0f, 6 }, { 2, 1023.0f, nan, 1 } },
          { start (0.0f), anchor (1023.0f, 399.0f), end (0.0f) } },
        { "infinite x", { start (3.0f), { 3, inf, 4.0f, 2 }, end (1.0f) }, { start (3.0f), control (0.0f, 4.0f, 2), end (1.0f) } },
        { "weights and types", { { 0, 0.0f, 0.0f, 0 }, { 3, 5.0f, 5.0f, 99 }, { 7, 6.0f, 6.0f, -3 }, { 0, 7.0f, 7.0f, 6 }, end (0.0f) },
          { start (0.0f), control (5.0f, 5.0f, 6), { 1, 6.0f, 6.0f, 1 }, anchor (7.0f, 7.0f), end (0.0f) } },
    };

    for (const auto& c : cases)
    {
        auto points = c.in;
        EXPECT_TRUE (repairCurve (points)) << c.name;
        ASSERT_EQ (points.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ (points[i].segType, c.out[i].segType) << c.name << " point " << i;
            EXPECT_EQ (points[i].pointX, c.out[i].pointX) << c.name << " point " << i;
            EXPECT_EQ (points[i].pointY, c.out[i].pointY) << c.name << " point " << i;
            EXPECT_EQ (points[i].curveRate, c.out[i].curveRate) << c.name << " point " << i;
        }
    }
}

// Cutting a long list must not lose its end: 5002 points shrink to maxCurvePoints, and the last
// one is still the end point at height 33.
TEST (CurveRepair, HugeListsAndOverfullSegmentsAreBounded)
{
    std::vector<MsegPoint> points { start (0.0f) };
    for (int i = 0; i < 5000; ++i)
        points.push_back (anchor (1.0f + (float) (i % 1000), 9.0f));
    points.push_back (end (33.0f));
    repairCurve (points);
    EXPECT_EQ ((int) points.size(), maxCurvePoints);
    EXPECT_EQ (points.back().segType, 2);
    EXPECT_EQ (points.back().pointY, 33.0f);

    // 50 control points of weight 5 between two anchors: only those that fit a polygon of 170
    // points (two anchors + 33 * 5) stay; the next segment starts afresh.
    std::vector<MsegPoint> full { start (0.0f) };
    for (int i = 0; i < 50; ++i)
        full.push_back (control (10.0f + (float) i, 100.0f, 5));
    full.push_back (anchor (500.0f, 0.0f));
    full.push_back (control (600.0f, 100.0f, 5));
    full.push_back (end (0.0f));
    repairCurve (full);
    // Two anchors and 33 controls make 2 + 33 * 5 = 167 points; a 34th control would make 172. The
    // list keeps 37 points, and its last control before the anchor is i = 32, at x = 42.
    ASSERT_EQ (full.size(), 1u + 33u + 1u + 1u + 1u);
    EXPECT_EQ (full[33].pointX, 42.0f);
    EXPECT_EQ (full[34].segType, 1);
    EXPECT_EQ (full[35].segType, 3);
}

// The heights are not checked, only that each call returns. In the last list the distance between
// the ends is 6e38, more than a float can hold, so it becomes infinite.
TEST (CurveRasteriser, UnrepairedListsWithWildValuesDoNotCrash)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 3.0e38f;
    const std::vector<std::vector<MsegPoint>> lists {
        {},
        { start (0.0f) },
        { start (nan), control (big, -big, 5), anchor (-big, nan), end (big) },
        { { 0, -big, 0.0f, 1 }, control (500.0f, 0.0f, 3), { 2, big, 0.0f, 1 } },
    };
    for (const auto& points : lists)
    {
        CurveColumns columns {};
        CurveRasteriser::rasterise (points, factorials(), columns);
    }
    SUCCEED();
}
