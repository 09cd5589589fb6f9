#include "ui/ColumnPath.h"

#include <algorithm>
#include <limits>

namespace velmora
{
void ColumnPath::append (juce::Path& path, const float* rows, int count, float x0)
{
    if (count <= 0)
        return;

    // Walks the columns keeping the range of slopes from the last kept vertex that pass within
    // the tolerance of every column since; a column whose own slope leaves the range ends the
    // segment at the column before it.
    int start = 0;
    path.lineTo (x0, rows[0]);
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    for (int x = 1; x < count; ++x)
    {
        auto distance = (float) (x - start);
        auto slope = (rows[x] - rows[start]) / distance;
        if (slope < low || slope > high)
        {
            start = x - 1;
            path.lineTo (x0 + (float) start, rows[start]);
            low = -std::numeric_limits<float>::infinity();
            high = std::numeric_limits<float>::infinity();
            distance = 1.0f;
        }
        low = std::max (low, (rows[x] - tolerance - rows[start]) / distance);
        high = std::min (high, (rows[x] + tolerance - rows[start]) / distance);
    }
    if (start != count - 1)
        path.lineTo (x0 + (float) (count - 1), rows[count - 1]);
}
} // namespace velmora
