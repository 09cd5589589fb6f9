#pragma once

namespace velmora
{
/** The waveform sources, in the order of "OSC_SELECT" (and of the editor's views, "OSC_VIEW"):
    the three designers' output frames, then the current bank frame. */
enum WaveSource : int
{
    arcPhaseSource = 0,
    chirpPhaseSource = 1,
    sineSource = 2,
    wavetableSource = 3,
    numWaveSources = 4
};
} // namespace velmora
