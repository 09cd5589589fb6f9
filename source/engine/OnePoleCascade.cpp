#include "engine/OnePoleCascade.h"

#include "engine/FastTan.h"
#include "engine/StateSnap.h"

#include <algorithm>

namespace velmora
{
void OnePoleCascade::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateCoefficient (cutoff);
    reset();
}

void OnePoleCascade::reset() noexcept
{
    s.fill (0.0f);
}

void OnePoleCascade::updateCoefficient (float newCutoff) noexcept
{
    cutoff = newCutoff;
    const float g = (float) prewarpedGain (cutoff, sampleRate);
    G = g / (1.0f + g);
}

void OnePoleCascade::process (float* samples, int numSamples, int stages, const float* cutoffs) noexcept
{
    stageCount = std::clamp (stages, 1, maxStages);

    for (int i = 0; i < numSamples; ++i)
    {
        // An unchanged cutoff gives the same coefficient again.
        if (cutoffs[i] != cutoff)
            updateCoefficient (cutoffs[i]);
        float x = samples[i];
        for (int j = 0; j < stageCount; ++j)
        {
            float& state = s[(size_t) j];
            const float v = (x - state) * G;
            const float y = v + state;
            state = y + v;
            x = y;
        }
        samples[i] = x;
    }

    for (auto& state : s)
        state = snapToZero (state);
}
} // namespace velmora
