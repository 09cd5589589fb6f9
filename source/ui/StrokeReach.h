#pragma once

namespace velmora
{
/** How far, in whole pixels, a path stroked with mitred joints (the framework's default) paints
    from its vertices: a mitre reaches up to 3 thicknesses past a segment's end, plus half the
    thickness and a pixel of antialiasing. Views that repaint only around what changed widen
    their areas by it. */
constexpr int strokeReach (float thickness) noexcept
{
    return (int) (3.5f * thickness) + 2;
}
} // namespace velmora
