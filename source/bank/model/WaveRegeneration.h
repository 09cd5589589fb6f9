#pragma once

#include "design/model/AdditiveSynthesis.h"

namespace velmora
{
/** Rebuilds a frame from the wave editor's spectrum tables and offset. When the result would leave
    the -1..+1 range (peak strictly above 1) it is normalised, so an edit can never make the bank
    frame clip; the return value says whether that happened, so the editor can re-analyse the
    normalised frame once the gesture ends. */
bool regenerateFrame (AdditiveSynthesis& synthesis, const HarmonicArray& magnitudes, const HarmonicArray& phases,
                      float offset, WaveFrame& out);
} // namespace velmora
