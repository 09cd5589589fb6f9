/*
 * Keeps the cascade's coefficient in step with its cutoff and sample rate, and clears its stage
 * states.
 */
#include "engine/OnePoleCascade.h"

#include "engine/FastTan.h"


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
    // A g of 1 gives a G of 0.5.
    G = g / (1.0f + g);
}
} // namespace velmora
