#pragma once

#include <array>

#include "design/CurveGeometry.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** The sine sweep shared by the Chirp Phase and Sine designers: a sine whose instantaneous
    frequency follows a curve raised to the fourth power. */
class SweepSignal
{
public:
    /** 1024 published curve values to one value per frame sample: even samples take the curve
        value, odd samples the mean of their neighbours, the last sample repeats the one before. */
    static WaveFrame upsample (const std::array<float, curveWidth>& values);

    /** sample i = sin (2 pi acc_i), with acc advanced by pitch[i]^4 * rate / 2048 (single
        precision product, double precision sum) and wrapped once when it passes 1. So a pitch of
        1.0 gives `rate` cycles per frame and a pitch of 0 freezes the sweep. */
    static WaveFrame render (const WaveFrame& pitch, float rate);
};
} // namespace velmora
