#pragma once

#include "engine/WaveFrame.h"

namespace velmora
{
/** How a voice reads the current waveform: through the address of its owner's current-frame
    pointer, which the owner re-points only while the voices are not rendering (under the lock the
    host holds around every block). The voice reads that pointer once per render call and the
    frame's samples at every oversampled step, so an edit of the played frame or a change of frame
    is heard from the next block on. */
struct WaveOscillator
{
    int tableSize = frameSize;
    const WaveFrame* const* wave = nullptr;
    double phase = 0.0;      // table samples
    double increment = 0.0;  // table samples per processed sample
};
} // namespace velmora
