#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{
/** Builds the path of a trace given one row per pixel column (a curve editor's columns), leaving
    out the vertices that lie on the line between their neighbours to within a 256th of a pixel:
    the software renderer resolves edges to that, so the stroke paints the same pixels, and a
    straight stretch of hundreds of columns becomes one segment to stroke. */
struct ColumnPath
{
    /** The renderer's edge resolution, in pixels: vertices closer than this to the chord are left out. */
    static constexpr float tolerance = 1.0f / 256.0f;

    /** Appends lineTo the vertices (x0 + i, rows[i]) for i in 0..count-1 that the trace needs,
        the first and the last always. The path must have a current sub-path. */
    static void append (juce::Path& path, const float* rows, int count, float x0 = 0.0f);
};
} // namespace velmora
