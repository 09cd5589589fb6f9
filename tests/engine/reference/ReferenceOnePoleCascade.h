/*
 * Passes each sample through one to eight equal one-pole lowpass stages in series, in place. The
 * gain is recomputed only when the cutoff differs from the last one used, so prepare refreshes it
 * itself after a rate change.
 */
#pragma once
// The one-pole cascade as a voice alone runs it, sample by sample.

#include "engine/FastTan.h"

#include <algorithm>

namespace velmora::reference
{
class OnePoleCascade
{
public:
    static constexpr int maxStages = 8;

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        updateCoefficient (cutoff);
        reset();
    }

    void reset() noexcept
    {
        std::fill (s, s + maxStages, 0.0f);
    }

    void process (float* samples, int numSamples, int stages, const float* cutoffs) noexcept
    {
        // A count of 0 still runs one stage; stages beyond the count keep their old state.
        const int stageCount = std::clamp (stages, 1, maxStages);
        for (int i = 0; i < numSamples; ++i)
        {
            if (cutoffs[i] != cutoff)
                updateCoefficient (cutoffs[i]);
            float x = samples[i];
            for (int j = 0; j < stageCount; ++j)
            {
                // With G = 0.5, an input of 1 on a cleared stage gives v = 0.5, y = 0.5 and state
                // 1, so the next output is 1.
                const float v = (x - s[j]) * G;
                const float y = v + s[j];
                s[j] = y + v;
                x = y;
            }
            samples[i] = x;
        }
    }

private:
    void updateCoefficient (float newCutoff) noexcept
    {
        cutoff = newCutoff;
        const float g = (float) prewarpedGain (cutoff, sampleRate);
        G = g / (1.0f + g);
    }

    float G = 0.0f;
    float s[maxStages] {};
    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
};
} // namespace velmora::reference
