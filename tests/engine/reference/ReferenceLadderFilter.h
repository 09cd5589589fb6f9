/*
 * Filters a block in place through eight one-pole stages with feedback from the last one,
 * following a cutoff given for each sample. process first settles the slope, which picks the stage
 * that is heard, then refreshes the coefficients per sample only when cutoff or resonance has
 * changed. All state is double; only the output is rounded to float.
 */
#pragma once
// The ladder as a voice alone runs it, sample by sample. The bound on its feedback is the
// engine's own (LadderFilter::feedbackGain), tested on its own.

#include "engine/LadderFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::reference
{
class LadderFilter
{
public:
    static constexpr int numPoles = 8;

    void prepare (double sampleRate) noexcept
    {
        cutoffScale = -2.0 * 3.141592653589793 / sampleRate;
        // Puts the cached cutoff back to NaN, which equals nothing, so the next sample recomputes
        // for the new rate. The rate itself is not part of the cache check.
        coefficients = {};
        reset();
    }

    void reset() noexcept
    {
        u = 0.0;
        std::fill (s, s + numPoles, 0.0);
    }

    void setResonance (double newResonance) noexcept { resonance = newResonance; }

    void process (float* samples, int numSamples, int slope, const float* cutoffs) noexcept
    {
        selectSlope (slope);
        for (int i = 0; i < numSamples; ++i)
        {
            updateCoefficients (cutoffs[i]);
            const double b = coefficients.b, k = coefficients.k, a0 = coefficients.a0, a1 = coefficients.a1;
            const double x = (double) samples[i];
            // s[7] is still the previous sample's value. With comp = 1 and k = 3 this is 4x - 3
            // s[7], so a steady input settles at u = x and resonance does not lower its level.
            u = x - k * (s[7] - x * comp);
            double in = u;
            for (int j = 0; j < numPoles; ++j)
            {
                s[j] = in * a0 + b * s[j] + in * a1;
                in = s[j];
            }
            double y = A[0] * u;
            for (int j = 0; j < numPoles; ++j)
                y += A[j + 1] * s[j];
            samples[i] = (float) y;
        }
    }

    double getPole (int j) const noexcept { return s[j]; }

private:
    void selectSlope (int slope) noexcept
    {
        slope = std::clamp (slope, 0, numPoles - 1);
        // Clears the poles only on a real change; an unchanged slope must keep them from block to
        // block.
        if (slope != mode)
        {
            std::fill (A, A + numPoles + 1, 0.0);
            // A[0] weighs u itself, so slope 3 selects A[4], the fourth pole.
            A[slope + 1] = 1.0;
            comp = 1.0;
            mode = slope;
            reset();
        }
    }

    void updateCoefficients (float newCutoff) noexcept
    {
        cutoff = (double) newCutoff;
        if (newCutoff == coefficients.cutoff && resonance == coefficients.resonance)
            return;
        coefficients.cutoff = newCutoff;
        coefficients.resonance = resonance;
        coefficients.b = std::exp (cutoff * cutoffScale);
        // Needs the new b, so it comes after the exponential.
        coefficients.k = velmora::LadderFilter::feedbackGain (resonance, coefficients.b);
        coefficients.a0 = (1.0 - coefficients.b) * 0.23076923076;
        coefficients.a1 = (1.0 - coefficients.b) * 0.76923076923;
    }

    double comp = 1.0;
    double u = 0.0;
    double s[numPoles] {};
    double A[numPoles + 1] { 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    double cutoff = 200.0;
    double resonance = 0.0;

    struct Coefficients
    {
        float cutoff = std::numeric_limits<float>::quiet_NaN();
        double resonance = 0.0;
        double b = 0.0, k = 0.0, a0 = 0.0, a1 = 0.0;
    };
    Coefficients coefficients;
    double cutoffScale = -6.283185307179586 / 1000.0;
    int mode = 1;
};
} // namespace velmora::reference
