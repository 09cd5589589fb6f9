#pragma once

#include <array>

#include "engine/VelmoraConstants.h"

namespace velmora
{
/** One single-cycle waveform: 2048 32-bit float samples, nominally -1..+1, no metadata.
    As raw bytes it is 8192 bytes of little-endian floats in sample order. */
using WaveFrame = std::array<float, frameSize>;
} // namespace velmora
