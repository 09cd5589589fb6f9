#pragma once

namespace velmora
{
/** Filter states that have decayed to within 1e-8 of zero become exactly zero, so a silent
    filter stops doing denormal arithmetic. */
inline float snapToZero (float s) noexcept
{
    constexpr float limit = 1.0e-8f; // 9.99999993922529e-09 as a float
    return (s >= -limit && s <= limit) ? 0.0f : s;
}
} // namespace velmora
