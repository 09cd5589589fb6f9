/*
 * Runs a chain of state-variable sections over a buffer in place, feeding each section the
 * low-pass output of the one before. The sections share one set of coefficients, recomputed when
 * the rate, the Q or the cutoff changes, while each keeps two states of its own between calls.
 */
#pragma once
// The state-variable cascade as a voice alone runs it, sample by sample.

#include "engine/FastTan.h"
#include "engine/SvfCascade.h"

#include <algorithm>

namespace velmora::reference
{
class SvfCascade
{
public:
    static constexpr int numSections = 4;

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        // The gain depends on the rate, and process recomputes it only when the cutoff changes.
        updateCoefficients();
        reset();
    }

    void reset() noexcept
    {
        std::fill (s1, s1 + numSections, 0.0f);
        std::fill (s2, s2 + numSections, 0.0f);
    }

    void setQ (float newQ) noexcept
    {
        Q = newQ;
        updateCoefficients();
    }

    void process (float* samples, int numSamples, int mode, const float* cutoffs) noexcept
    {
        const int outputMode = std::clamp (mode, 0, 7);
        // Mode 4 runs three sections and adds the last one's band-pass; mode 5 runs the same three
        // and outputs the low-pass alone.
        const int sectionsRun = outputMode / 2 + 1;
        const bool addBandPass = (outputMode % 2) == 0;
        for (int i = 0; i < numSamples; ++i)
        {
            if (cutoffs[i] != cutoff)
            {
                cutoff = cutoffs[i];
                updateCoefficients();
            }
            float x = samples[i];
            float lp = 0.0f, bp = 0.0f;
            for (int j = 0; j < sectionsRun; ++j)
            {
                // Solves the section's feedback within the same sample, h being 1 / (1 + g R + g x
                // g).
                const float v = (x - (g + R) * s1[j] - s2[j]) * h * g;
                bp = v + s1[j];
                s1[j] = v + bp;
                const float w = g * bp;
                lp = w + s2[j];
                s2[j] = w + lp;
                x = lp;
            }
            samples[i] = addBandPass ? lp + bp : lp;
        }
    }

private:
    void updateCoefficients() noexcept
    {
        g = (float) prewarpedGain (cutoff, sampleRate);
        R = 1.0f / Q;
        h = 1.0f / (1.0f + g * R + g * g);
    }

    float g = 0.0f, h = 0.0f, R = 0.0f;
    float s1[numSections] {}, s2[numSections] {};
    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
    float Q = velmora::SvfCascade::minimumQ;
};
} // namespace velmora::reference
