#include "engine/SvfCascade.h"

#include "engine/FastTan.h"

#include <algorithm>

namespace velmora
{
void SvfCascade::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateCoefficients();
    reset();
}

void SvfCascade::reset() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}

void SvfCascade::setQ (float newQ) noexcept
{
    Q = newQ;
    updateCoefficients();
}

void SvfCascade::updateCoefficients() noexcept
{
    g = (float) prewarpedGain (cutoff, sampleRate);
    R = 1.0f / Q;
    h = 1.0f / (1.0f + g * R + g * g);
}

void SvfCascade::process (float* samples, int numSamples, int mode, const float* cutoffs) noexcept
{
    outputMode = std::clamp (mode, 0, 7);
    const int sectionsRun = outputMode / 2 + 1;
    const bool addBandPass = (outputMode % 2) == 0;

    for (int i = 0; i < numSamples; ++i)
    {
        // The coefficients follow the cutoff; an unchanged cutoff gives the same ones again
        // (a change of Q recomputes them at once).
        if (cutoffs[i] != cutoff)
        {
            cutoff = cutoffs[i];
            updateCoefficients();
        }

        float x = samples[i];
        float lp = 0.0f, bp = 0.0f;
        for (int j = 0; j < sectionsRun; ++j)
        {
            float& a1 = s1[(size_t) j];
            float& a2 = s2[(size_t) j];
            const float v = (x - (g + R) * a1 - a2) * h * g;
            bp = v + a1;
            a1 = v + bp;
            const float w = g * bp;
            lp = w + a2;
            a2 = w + lp;
            x = lp;
        }
        samples[i] = addBandPass ? lp + bp : lp;
    }
}
} // namespace velmora
