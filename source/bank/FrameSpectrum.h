#pragma once

#include "design/AdditiveSynthesis.h"

namespace velmora
{
/** The wave editor's working data: the harmonic spectrum (magnitudes and phases of harmonics
    1..512) and the offset of the current bank frame, as its tables and offset slider show and edit
    them, with the transforms between them and a frame. Owned outside the editor so that it
    outlives it; message thread only; not part of the saved state. */
class FrameSpectrum
{
public:
    /** The tables edit these in place. */
    HarmonicArray& getMagnitudes() noexcept { return magnitudes; }
    HarmonicArray& getPhases() noexcept { return phases; }
    float getDcOffset() const noexcept { return dcOffset; }
    void setDcOffset (float offset) noexcept { dcOffset = offset; }

    /** Measures frame into the tables and the offset. */
    void analyse (const WaveFrame& frame);

    /** Rebuilds a frame from the tables and the offset. When the result would leave the -1..+1
        range (peak strictly above 1) it is normalised, so an edit can never make the bank frame
        clip; returns whether that happened, so the editor can re-analyse once the gesture ends. */
    bool regenerate (WaveFrame& out);

    /** Zero tables and offset (the "Init" transform). */
    void clear() noexcept;

private:
    AdditiveSynthesis synthesis;
    HarmonicArray magnitudes {}, phases {};
    float dcOffset = 0.0f;
};
} // namespace velmora
