/*
 * Turns an LFO phase into a value and supplies the repeatable random numbers behind the random
 * shapes. lfoShapeValue keeps no state: the caller advances the phase and draws the random pair,
 * so equal arguments give equal values.
 */
#include "engine/LfoShapes.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
} // namespace

ModRandom ModRandom::seeded (std::uint32_t seed) noexcept
{
    // One round of a 32-bit mix, so that neighbouring seeds start far apart.
    std::uint32_t x = seed + 0x9e3779b9u;
    x = (x ^ (x >> 16)) * 0x85ebca6bu;
    x = (x ^ (x >> 13)) * 0xc2b2ae35u;
    x ^= x >> 16;
    // Zero would stay zero through every xorshift step in next, so a fixed nonzero state replaces
    // it.
    return { x != 0 ? x : 0x9e3779b9u };
}

float ModRandom::next() noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits as a fraction of 2^24, mapped onto -1 .. 1.
    return (float) (state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float lfoShapeValue (LfoShape shape, double phase, const LfoRandomPair& random, const float* curve) noexcept
{
    // A phase outside 0 .. 1 is held at the nearer end, not wrapped, so whole cycles have to be
    // taken off beforehand.
    const double p = std::clamp (phase, 0.0, 1.0);
    switch (shape)
    {
        case LfoShape::sine:
            return (float) std::sin (twoPi * p);
        case LfoShape::triangle:
            return (float) (p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
        case LfoShape::sawDown:
            return (float) (1.0 - 2.0 * p);
        case LfoShape::square:
            return p < 0.5 ? 1.0f : -1.0f;
        case LfoShape::sampleAndHold:
            return random.to;
        case LfoShape::smoothRandom:
            return random.from + (random.to - random.from) * (float) (0.5 - 0.5 * std::cos (pi * p));
        case LfoShape::curve:
            if (curve != nullptr)
            {
                const double x = p * (double) (lfoCurvePoints - 1);
                // Keeps i + 1 inside the table: p = 1 gives x = 1023, i = 1022 and t = 1, which
                // lands on the last point.
                const int i = std::min ((int) x, lfoCurvePoints - 2);
                const float t = (float) (x - (double) i);
                const float v = curve[i] + (curve[i + 1] - curve[i]) * t;
                return 2.0f * v - 1.0f;
            }
            return (float) (2.0 * p - 1.0);
        case LfoShape::sawUp:
        case LfoShape::count:
        default:
            return (float) (2.0 * p - 1.0);
    }
}
} // namespace velmora
