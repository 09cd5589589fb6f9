/*
 * Prepares the ladder's coefficients and keeps its feedback below the point of self-oscillation.
 * The highest stable loop gain depends on the pole coefficient b, and finding it takes a root
 * search, so it is tabulated once over b from 0 to 1 and interpolated afterwards. prepare() must
 * run before updateCoefficients(), which needs the rate-dependent cutoff scale.
 */
#include "engine/LadderFilter.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
    constexpr double pi = 3.141592653589793;
    constexpr int tableSteps = 256;

    /** Loop gain magnitude of the eight poles is 1 / k at the first frequency where their phase
        lag plus the feedback delay's reaches pi; that k is the limit. */
    double computeCriticalGain (double b)
    {
        // The general formula becomes 0/0 at b = 1. In that limit each of the eight poles lags by
        // pi / 8, which gives about 1.884.
        if (b >= 1.0)
            return std::pow (1.0 / std::cos (pi / 8.0), 8.0);

        const auto phaseExcess = [b] (double w)
        {
            return w + 8.0 * std::atan2 (b * std::sin (w), 1.0 - b * std::cos (w)) - pi;
        };

        // First crossing: scan for the bracket, then bisect.
        constexpr int scanSteps = 2048;
        double lo = 0.0, hi = pi;
        for (int i = 1; i <= scanSteps; ++i)
        {
            const double w = pi * (double) i / (double) scanSteps;
            if (phaseExcess (w) >= 0.0)
            {
                hi = w;
                lo = pi * (double) (i - 1) / (double) scanSteps;
                break;
            }
        }
        for (int i = 0; i < 60; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            (phaseExcess (mid) >= 0.0 ? hi : lo) = mid;
        }

        // For b = 0 the poles add no lag, the crossing lies at pi and the result is 1.
        const double w = hi;
        // One pole's inverse squared magnitude; its fourth power is the inverse magnitude of all
        // eight.
        const double magnitudeSquaredInverse = (1.0 - 2.0 * b * std::cos (w) + b * b) / ((1.0 - b) * (1.0 - b));
        return std::pow (magnitudeSquaredInverse, 4.0);
    }

    const std::array<double, tableSteps + 1>& criticalGainTable()
    {
        static const auto table = []
        {
            std::array<double, tableSteps + 1> t {};
            for (int i = 0; i <= tableSteps; ++i)
                t[(size_t) i] = computeCriticalGain ((double) i / (double) tableSteps);
            return t;
        }();
        return table;
    }
} // namespace

double LadderFilter::criticalGain (double b) noexcept
{
    const auto& table = criticalGainTable();
    const double position = std::clamp (b, 0.0, 1.0) * (double) tableSteps;
    // b = 1 gives position 256; holding the index at 255 with a fraction of 1 reads the last entry
    // without passing the end.
    const int index = std::min ((int) position, tableSteps - 1);
    const double frac = position - (double) index;
    return table[(size_t) index] + (table[(size_t) index + 1] - table[(size_t) index]) * frac;
}

double LadderFilter::feedbackGain (double res, double b) noexcept
{
    return std::min (4.0 * res, stabilityMargin * criticalGain (b));
}

void LadderFilter::prepare (double sampleRate) noexcept
{
    criticalGainTable(); // built here, on the message thread, not in the first audio block
    cutoffScale = -2.0 * pi / sampleRate;
    // The cache is keyed on cutoff and resonance, not on the rate, so values from an earlier rate
    // must be dropped.
    coefficients = {};
    reset();
}

void LadderFilter::reset() noexcept
{
    u = 0.0;
    s.fill (0.0);
}

void LadderFilter::selectSlope (int slope) noexcept
{
    slope = std::clamp (slope, 0, numPoles - 1);
    // Selecting the current slope again leaves the running state untouched; a real change clears
    // it.
    if (slope != mode)
    {
        A.fill (0.0);
        A[(size_t) slope + 1] = 1.0;
        comp = 1.0;
        mode = slope;
        reset();
    }
}

void LadderFilter::updateCoefficients (float newCutoff) noexcept
{
    cutoff = (double) newCutoff;
    // A steady cutoff and resonance skip the exponential and the table lookup.
    if (newCutoff == coefficients.cutoff && resonance == coefficients.resonance)
        return;
    coefficients.cutoff = newCutoff;
    coefficients.resonance = resonance;
    coefficients.b = std::exp (cutoff * cutoffScale);
    coefficients.k = feedbackGain (resonance, coefficients.b);
    coefficients.a0 = (1.0 - coefficients.b) * inputShareA;
    coefficients.a1 = (1.0 - coefficients.b) * inputShareB;
}
} // namespace velmora
