#include "engine/AntiAliasFilter.h"

#include "engine/FastTan.h"
#include "engine/StateSnap.h"

namespace velmora
{
void AntiAliasFilter::prepare (double deviceSampleRate) noexcept
{
    sampleRate = 16.0 * deviceSampleRate;
    reset();
    // 2 pi * 11000 / rate = pi * 22000 / rate.
    g = (float) fastTan (69115.03837897544 / sampleRate);
    R = 1.0f / Q;
    h = 1.0f / (1.0f + g * R + g * g);
}

void AntiAliasFilter::reset() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}

void AntiAliasFilter::process (float* samples, int numSamples) noexcept
{
    // Work on local copies so the compiler can keep all sixteen states in registers.
    float a1[numSections], a2[numSections];
    for (int j = 0; j < numSections; ++j)
    {
        a1[j] = s1[(size_t) j];
        a2[j] = s2[(size_t) j];
    }
    const float gR = g + R;
    const float hh = h;
    const float gg = g;

    for (int i = 0; i < numSamples; ++i)
    {
        float x = samples[i];
        for (int j = 0; j < numSections; ++j)
        {
            const float v = (x - gR * a1[j] - a2[j]) * hh * gg;
            const float bp = v + a1[j];
            a1[j] = v + bp;
            const float w = gg * bp;
            const float lp = w + a2[j];
            a2[j] = w + lp;
            x = lp;
        }
        samples[i] = x;
    }

    for (int j = 0; j < numSections; ++j)
    {
        s1[(size_t) j] = snapToZero (a1[j]);
        s2[(size_t) j] = snapToZero (a2[j]);
    }
}
} // namespace velmora
