#pragma once

#include <array>

#include "engine/EngineConstants.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** Frames that lie one after the other in memory (a bank's storage) and how many there are. The
    owner changes them only while the voices are not rendering, like the current-frame pointer. */
struct ScanFrames
{
    const WaveFrame* frames = nullptr;
    int count = 0;
};

/** A voice's table oscillator: where it reads the waveform and how far through it it is. The
    waveform is reached through the address of its owner's current-frame pointer, which the owner
    re-points only while the voices are not rendering (under the lock the host holds around every
    block). The voice reads that pointer once per render call (a call covers a sub-block between
    MIDI events) and the frame's samples at every oversampled step, so an edit of the played frame
    or a change of frame is heard from the next render call on. Without a frame (a null pointer)
    the oscillator is silent and holds its phase.

    While the voice scans, it reads the frames of `bank` instead (the count once per render call),
    when there are any. A note plays up to maxUnison oscillators, each with its own phase;
    oscillator 0 is the one a note of one oscillator plays. */
struct WaveOscillator
{
    const WaveFrame* const* wave = nullptr;
    const ScanFrames* bank = nullptr;
    std::array<double, maxUnison> phases {};  // frame samples, 0 <= phase < frameSize
    double increment = 0.0;                   // frame samples per oversampled sample, at the note's pitch
};
} // namespace velmora
