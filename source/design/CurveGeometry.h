#pragma once

namespace velmora
{
/** Pixel geometry of a curve: curveWidth columns (x 0..curveMaxX), rows 0 (top) .. curveMaxY
    (bottom). A curve's published values are one per column. */
inline constexpr int curveWidth = 1024;
inline constexpr float curveMaxX = (float) (curveWidth - 1);
inline constexpr float curveMaxY = 399.0f;
} // namespace velmora
