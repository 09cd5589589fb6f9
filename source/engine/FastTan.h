#pragma once

#include <algorithm>

namespace velmora
{
/** Padé approximant of tan(x), the same rational form as the framework's fast tangent, evaluated
    in double. Accurate to about 1e-7 relative over (-pi/2, pi/2), which is all the filters need. */
inline double fastTan (double x) noexcept
{
    const double x2 = x * x;
    const double numerator = x * (x2 * (x2 * (x2 - 378.0) + 17325.0) - 135135.0);
    const double denominator = x2 * (x2 * (28.0 * x2 - 3150.0) + 62370.0) - 135135.0;
    return numerator / denominator;
}

/** The prewarped integrator gain tan(pi * cutoff / sampleRate) of the trapezoidal filters.

    The argument is held at 0.499 * pi: at device rates below 44.1 kHz the cutoff range (up to
    22 kHz) passes Nyquist, where the tangent turns negative and the filters would blow up. At
    44.1 kHz and above every cutoff in range stays below the limit and is used unchanged. */
inline double prewarpedGain (double cutoffHz, double sampleRate) noexcept
{
    constexpr double pi = 3.141592653589793;
    constexpr double maxArgument = 0.499 * pi;
    return fastTan (std::min (pi * cutoffHz / sampleRate, maxArgument));
}
} // namespace velmora
