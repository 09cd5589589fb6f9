/*
 * Turns a curve into a sine sweep in two steps: 1024 curve values are stretched to frame length,
 * then their fourth powers drive a running phase.
 */
#include "design/SweepSignal.h"

#include <cmath>

namespace velmora
{
WaveFrame SweepSignal::upsample (const std::array<float, curveWidth>& values)
{
    WaveFrame out {};
    for (size_t j = 0; j < values.size(); ++j)
        out[2 * j] = values[j];
    for (size_t i = 1; i + 1 < out.size(); i += 2)
        out[i] = (out[i - 1] + out[i + 1]) / 2.0f;
    out[out.size() - 1] = out[out.size() - 2];
    return out;
}

WaveFrame SweepSignal::render (const WaveFrame& pitch, float rate)
{
    constexpr double twoPi = 2.0 * 3.141592653589793238462643383279502884;
    WaveFrame out {};
    // The phase, in cycles, is accumulated rather than computed from i, so a pitch change alters
    // the speed without a jump in the wave.
    double acc = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float p = pitch[i];
        const float increment = (p * p * p * p * rate) / (float) frameSize;
        acc += (double) increment;
        if (acc > 1.0)
            acc -= 1.0;
        out[i] = (float) std::sin (twoPi * acc);
    }
    return out;
}
} // namespace velmora
