/*
 * Runs each sample through eight identical two-state lowpass sections, the output of one feeding
 * the next. prepare sets one set of coefficients for the oversampled rate, so process must be
 * given oversampled samples; the state carries over between calls until reset.
 */
#pragma once
// The anti-alias lowpass as a voice alone runs it: eight sections one after the other, sample by
// sample.

#include "engine/EngineConstants.h"
#include "engine/FastTan.h"

namespace velmora::reference
{
class AntiAliasFilter
{
public:
    static constexpr int numSections = 8;

    void prepare (double deviceSampleRate) noexcept
    {
        const double rate = (double) oversamplingFactor * deviceSampleRate;
        reset();
        g = (float) fastTan (69115.03837897544 / rate);
        R = 1.0f / Q;
        // Solves each section's feedback loop in closed form, so no sample of delay is needed; g
        // and R must be set first.
        h = 1.0f / (1.0f + g * R + g * g);
    }

    void reset() noexcept
    {
        for (int j = 0; j < numSections; ++j)
            s1[j] = s2[j] = 0.0f;
    }

    void process (float* samples, int numSamples) noexcept
    {
        // A sum, despite the name: g + R, the total weight of the first state.
        const float gR = g + R;
        for (int i = 0; i < numSamples; ++i)
        {
            float x = samples[i];
            for (int j = 0; j < numSections; ++j)
            {
                const float v = (x - gR * s1[j] - s2[j]) * h * g;
                const float bp = v + s1[j];
                s1[j] = v + bp;
                const float w = g * bp;
                const float lp = w + s2[j];
                s2[j] = w + lp;
                x = lp;
            }
            samples[i] = x;
        }
    }

    float getState1 (int section) const noexcept { return s1[section]; }
    float getState2 (int section) const noexcept { return s2[section]; }

private:
    float s1[numSections] {}, s2[numSections] {};
    float g = 0.0f, h = 0.0f, R = 0.0f;
    float Q = 0.70710677f;
};
} // namespace velmora::reference
