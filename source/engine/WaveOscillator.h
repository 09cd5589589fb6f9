#pragma once

#include "engine/WaveFrame.h"

namespace velmora
{
/** How a voice reads the processor's current waveform: through the address of the processor's
    currentWave member, re-read on every sample so a change of frame is heard at once. */
struct WaveOscillator
{
    int tableSize = 2048;
    WaveFrame* const* wave = nullptr;
    double phase = 0.0;      // table samples
    double increment = 0.0;  // table samples per processed sample
};
} // namespace velmora
