#pragma once

#include "engine/WaveFrame.h"

namespace velmora
{
/** The one-click edits of the wave editor, as plain functions on a frame. They never allocate, so
    the editor can apply them to a copy and hand the copy to the bank, which writes it under the
    render lock. */
namespace waveTransforms
{
    /** What a zero-crossing search did to the frame. */
    enum class ZeroCrossResult
    {
        noSignChange, ///< no sign change was found: the frame is untouched and nothing follows
        unchanged,    ///< a sign change was found but the frame already starts there (still re-analysed)
        rotated       ///< the frame was rotated to start at the sign change
    };

    /** -1, 0 or +1; a sample of exactly 0 is its own sign class. */
    int sign (float x) noexcept;

    /** Every sample times -1. */
    void invert (WaveFrame& frame) noexcept;

    /** f[k] = s[2047 - k]. */
    void reverse (WaveFrame& frame) noexcept;

    /** " Shift L": the start point moves one sample back, f[0] = s[2047], f[k] = s[k - 1]. */
    void shiftLeft (WaveFrame& frame) noexcept;

    /** " Shift R": the start point moves one sample forward, f[k] = s[k + 1], f[2047] = s[0]. */
    void shiftRight (WaveFrame& frame) noexcept;

    /** "Zero Cross R": the first sample after the first sign change (in sample order) becomes sample 0. */
    ZeroCrossResult zeroCrossRight (WaveFrame& frame) noexcept;

    /** "Zero Cross L": searching backwards from the end, the sample before the last sign change becomes
        sample 0. The pairs (s[1], s[0]) and (s[0], s[2047]) are never compared; (s[1], s[2047]) is the
        fallback comparison. */
    ZeroCrossResult zeroCrossLeft (WaveFrame& frame) noexcept;

    /** Rotates so that f[k] = s[(k + start) mod 2048]. */
    void rotateToStart (WaveFrame& frame, int start) noexcept;

    /** The largest absolute sample. */
    float peak (const WaveFrame& frame) noexcept;
} // namespace waveTransforms
} // namespace velmora
