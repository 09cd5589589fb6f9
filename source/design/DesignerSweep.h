#pragma once

#include <vector>

#include "design/DesignerSet.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** Frame counts a designer sweep may have. */
inline constexpr int minSweepFrames = 2;
inline constexpr int maxSweepFrames = 128;

/** Renders numFrames (minSweepFrames..maxSweepFrames, clamped) frames of designer `source`
    (arcPhaseSource, chirpPhaseSource or sineSource) from that designer's published curve values,
    its rate knob ("ARC_PHASE_HZ", "CHIRP_PHASE_HZ", "SINE_START_HZ") moving from startRate to
    endRate linearly in the knob's normalised scale: frame i is the designer's output at
    sweepRate (startRate, endRate, i, numFrames, source). Both rates are limited and snapped to the
    knob's range as the parameter holds them, so frame 0 is, bit for bit, what the designer gives at
    startRate and the last frame what it gives at endRate. Computes on scratch designers (under a
    lock of their own); the live designers are only read. Message thread or any worker thread that
    does not race an edit of the designers' curves; not for the audio thread (it allocates). */
std::vector<WaveFrame> sweepDesigner (const DesignerSet& designers, int source, float startRate, float endRate,
                                      int numFrames);

/** The rate of frame `frame` (0..numFrames - 1) of such a sweep, in the knob's unit (Hz / ratio):
    the knob's value at lerp (normalised (start), normalised (end), frame / (numFrames - 1)),
    snapped to its range. Any thread. */
float sweepRate (float startRate, float endRate, int frame, int numFrames, int source);

/** The end value a sweep dialog proposes: twice `current`, limited to the knob's range. Any thread. */
float defaultSweepEnd (float current, int source);
} // namespace velmora
