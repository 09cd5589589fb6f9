#pragma once

#include <array>

namespace velmora
{
/** Harmonics of a spectrum. */
inline constexpr int numHarmonics = 512;

/** A harmonic spectrum: entry k - 1 belongs to harmonic k (k cycles per frame). Amplitudes are
    linear (1.0 is a full-scale sine), phases in cycles, 0 <= phase < 1. */
using HarmonicArray = std::array<double, numHarmonics>;
} // namespace velmora
