// The curve editor's path leaves out the columns that lie on the line between their neighbours:
// straight stretches become one segment, and no column strays from the path by more than the
// renderer resolves.
#include <gtest/gtest.h>

#include "ui/ColumnPath.h"

#include <cmath>
#include <vector>

namespace velmora::testing
{
namespace
{
std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> vertices;
    for (juce::Path::Iterator it (path); it.next();)
        vertices.push_back ({ it.x1, it.y1 });
    return vertices;
}

/** The row of the polyline through the vertices at column x. */
float rowAt (const std::vector<juce::Point<float>>& vertices, float x)
{
    for (size_t i = 1; i < vertices.size(); ++i)
        if (x <= vertices[i].x)
        {
            const auto a = vertices[i - 1], b = vertices[i];
            return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    return vertices.back().y;
}
} // namespace

TEST (ColumnPath, KeepsOnlyTheCornersOfStraightStretchesAndEveryColumnWithinTheTolerance)
{
    struct Case { const char* name; std::function<float (int)> row; size_t mostVertices; };
    const std::vector<Case> cases {
        { "flat", [] (int) { return 200.0f; }, 3 },
        { "two lines", [] (int x) { return x < 500 ? 10.0f + 0.37f * (float) x : 195.0f - 0.2f * (float) (x - 500); }, 4 },
        { "zigzag", [] (int x) { return 100.0f + 20.0f * (float) std::abs (x % 20 - 10); }, 105 },
        { "sine", [] (int x) { return 200.0f + 150.0f * std::sin ((float) x * 0.01f); }, 1025 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> rows (1024);
        for (int x = 0; x < 1024; ++x)
            rows[(size_t) x] = c.row (x);
        juce::Path path;
        path.startNewSubPath (0.0f, rows[0]);
        ColumnPath::append (path, rows.data(), (int) rows.size());
        const auto vertices = verticesOf (path);
        EXPECT_LE (vertices.size(), c.mostVertices) << c.name;
        EXPECT_EQ (vertices.back(), juce::Point<float> (1023.0f, rows.back())) << c.name;
        for (int x = 0; x < 1024; ++x)
            ASSERT_NEAR (rowAt (vertices, (float) x), rows[(size_t) x], ColumnPath::tolerance * 1.01f) << c.name << " column " << x;
    }
}
} // namespace velmora::testing
