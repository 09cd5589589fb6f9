#pragma once

#include <array>

namespace velmora
{
/** Samples of a single-cycle frame. */
inline constexpr int frameSize = 2048;

/** One single-cycle waveform: 2048 32-bit float samples, nominally -1..+1, no metadata.
    As raw bytes it is 8192 bytes of little-endian floats in sample order. */
using WaveFrame = std::array<float, frameSize>;
} // namespace velmora
