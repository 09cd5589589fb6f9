/*
 * Derives the section coefficients from cutoff, sample rate and Q, and clears the section states.
 */
#include "engine/SvfCascade.h"

#include "engine/FastTan.h"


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
    // Q must not be 0; minimumQ gives an R of about 1.414.
    R = 1.0f / Q;
    h = 1.0f / (1.0f + g * R + g * g);
}
} // namespace velmora
