#pragma once

#include <cstdint>

#include "parameters/ModulationChoices.h"

namespace velmora
{
/** A drawn LFO shape as the engine plays it: lfoCurvePoints values in 0..1 at equal steps of the
    cycle, the first at phase 0 and the last at phase 1 (so a cycle's end is the last point). One
    value per column of the curve editor. */
inline constexpr int lfoCurvePoints = 1024;

/** The reproducible random numbers of the LFOs and of the "Random" source: xorshift32, never 0. */
struct ModRandom
{
    std::uint32_t state = 0x9e3779b9u;

    /** A state from a seed (any value, 0 included). */
    static ModRandom seeded (std::uint32_t seed) noexcept;
    /** The next value, uniform in -1 .. 1. */
    float next() noexcept;
};

/** The random values a shape holds over a cycle: "Sample & Hold" plays `to`, "Smooth Random" a
    half-cosine from `from` to `to`. */
struct LfoRandomPair
{
    float from = 0.0f, to = 0.0f;
};

/** A shape's value (-1 .. 1) at a phase in 0 .. 1 (1 is the end of the cycle): "Sine" starts at 0
    rising, "Triangle" too, "Saw Up" rises from -1 to 1, "Saw Down" falls from 1 to -1, "Square" is
    1 for the first half, then -1. "Curve" plays `curve` (lfoCurvePoints values 0..1, linear between
    them) as 2 v - 1; without a curve, the default ramp (as "Saw Up"). */
float lfoShapeValue (LfoShape shape, double phase, const LfoRandomPair& random, const float* curve) noexcept;
} // namespace velmora
