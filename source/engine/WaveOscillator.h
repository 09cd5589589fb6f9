#pragma once

#include "engine/WaveFrame.h"

namespace velmora
{
/** A voice's table oscillator: where it reads the waveform and how far through it it is. The
    waveform is reached through the address of its owner's current-frame pointer, which the owner
    re-points only while the voices are not rendering (under the lock the host holds around every
    block). The voice reads that pointer once per render call (a call covers a sub-block between
    MIDI events) and the frame's samples at every oversampled step, so an edit of the played frame
    or a change of frame is heard from the next render call on. Without a frame (a null pointer)
    the oscillator is silent and holds its phase. */
struct WaveOscillator
{
    const WaveFrame* const* wave = nullptr;
    double phase = 0.0;      // frame samples, 0 <= phase < frameSize
    double increment = 0.0;  // frame samples per oversampled sample
};
} // namespace velmora
