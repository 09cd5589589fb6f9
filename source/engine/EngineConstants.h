#pragma once

#include <array>

namespace velmora
{
/** Voices rendered together: one per lane of the lane kernels' vectors (LaneKernels). */
inline constexpr int numLanes = 4;

/** The oscillator and its anti-alias lowpass run at this many times the device rate; the voice
    keeps every oversamplingFactor-th sample. */
inline constexpr int oversamplingFactor = 16;

/** The most voices one render call groups into lane batches: an EnsembleSynthesiser holds at
    most this many, and they render in batches of numLanes. */
inline constexpr int maxRenderedVoices = 16;

/** One value per lane. */
template <typename T>
using PerLane = std::array<T, numLanes>;
} // namespace velmora
