#include "engine/AntiAliasFilter.h"

#include "engine/FastTan.h"
#include "engine/StateSnap.h"

namespace velmora
{
namespace
{
    using Coefficients = AntiAliasFilter::Coefficients;

    /** One section, one sample. The vector path below performs exactly these operations on
        four sections at once, so both give the same bits. */
    inline float section (const Coefficients& c, float x, float& s1, float& s2) noexcept
    {
        const float v = (x - c.gR * s1 - s2) * c.h * c.g;
        const float bp = v + s1;
        s1 = v + bp;
        const float w = c.g * bp;
        const float lp = w + s2;
        s2 = w + lp;
        return lp;
    }

#if defined(__GNUC__)
    typedef float Float4 __attribute__ ((vector_size (16)));

    /** {first[0], v[0], v[1], v[2]}: every lane takes its left neighbour's value. */
    inline Float4 shiftIn (Float4 v, Float4 first) noexcept
    {
        return __builtin_shufflevector (v, first, 4, 0, 1, 2);
    }

    /** {first[3], v[0], v[1], v[2]}. */
    inline Float4 shiftInLast (Float4 v, Float4 first) noexcept
    {
        return __builtin_shufflevector (v, first, 7, 0, 1, 2);
    }
#endif
} // namespace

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
    const Coefficients c = getCoefficients();
    float a1[numSections], a2[numSections];
    for (int j = 0; j < numSections; ++j)
    {
        a1[j] = s1[(size_t) j];
        a2[j] = s2[(size_t) j];
    }

#if defined(__GNUC__)
    if (numSamples >= numSections)
    {
        // The eight sections run as a wavefront: at step t section j works on sample t - j,
        // taking the output section j - 1 produced at step t - 1. All eight then advance
        // together in two 4-lane vectors, so the serial chain per sample is one section long
        // instead of eight. The first and last seven steps, where some sections have no sample,
        // run one section at a time.
        float out[numSections] = {};
        for (int t = 0; t < numSections - 1; ++t)
            for (int j = t; j >= 0; --j)
                out[j] = section (c, j == 0 ? samples[t] : out[j - 1], a1[j], a2[j]);

        const Float4 gR = { c.gR, c.gR, c.gR, c.gR };
        const Float4 hv = { c.h, c.h, c.h, c.h };
        const Float4 gv = { c.g, c.g, c.g, c.g };
        Float4 s1A = { a1[0], a1[1], a1[2], a1[3] }, s1B = { a1[4], a1[5], a1[6], a1[7] };
        Float4 s2A = { a2[0], a2[1], a2[2], a2[3] }, s2B = { a2[4], a2[5], a2[6], a2[7] };
        Float4 outA = { out[0], out[1], out[2], out[3] }, outB = { out[4], out[5], out[6], out[7] };

        for (int t = numSections - 1; t < numSamples; ++t)
        {
            const Float4 x = { samples[t], 0.0f, 0.0f, 0.0f };
            const Float4 inA = shiftIn (outA, x);
            const Float4 inB = shiftInLast (outB, outA);

            const Float4 vA = (inA - gR * s1A - s2A) * hv * gv;
            const Float4 vB = (inB - gR * s1B - s2B) * hv * gv;
            const Float4 bpA = vA + s1A;
            const Float4 bpB = vB + s1B;
            s1A = vA + bpA;
            s1B = vB + bpB;
            const Float4 wA = gv * bpA;
            const Float4 wB = gv * bpB;
            outA = wA + s2A;
            outB = wB + s2B;
            s2A = wA + outA;
            s2B = wB + outB;

            samples[t - (numSections - 1)] = outB[3];
        }

        for (int j = 0; j < 4; ++j)
        {
            a1[j] = s1A[j];
            a1[j + 4] = s1B[j];
            a2[j] = s2A[j];
            a2[j + 4] = s2B[j];
            out[j] = outA[j];
            out[j + 4] = outB[j];
        }

        for (int t = numSamples; t < numSamples + numSections - 1; ++t)
        {
            for (int j = numSections - 1; j >= t - numSamples + 1; --j)
                out[j] = section (c, out[j - 1], a1[j], a2[j]);
            samples[t - (numSections - 1)] = out[numSections - 1];
        }
    }
    else
#endif
    {
        for (int i = 0; i < numSamples; ++i)
        {
            float x = samples[i];
            for (int j = 0; j < numSections; ++j)
                x = section (c, x, a1[j], a2[j]);
            samples[i] = x;
        }
    }

    for (int j = 0; j < numSections; ++j)
    {
        s1[(size_t) j] = snapToZero (a1[j]);
        s2[(size_t) j] = snapToZero (a2[j]);
    }
}
} // namespace velmora
