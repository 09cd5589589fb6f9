#include "effects/ReverbEffect.h"

#include "effects/EffectMix.h"
#include "effects/FloatVectors.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
typedef float Float2 __attribute__ ((vector_size (8))); // a stereo frame

/** The input diffusers' lengths at 48 kHz (3 to 8 ms) and their coefficient. */
constexpr std::array<int, ReverbEffect::numDiffusers> diffuserLengthsAt48k { 142, 379, 107, 277 };
constexpr float diffusion = 0.7f;

/** The lines' lengths at 48 kHz, in samples: primes from 30 to 61 ms. */
constexpr std::array<int, ReverbEffect::numLines> lengthsAt48k { 1433, 1601, 1867, 2053, 2251, 2399, 2617, 2903 };
constexpr double lengthsRate = 48000.0;
/** The decay time's range over the size: 0.3 s x 2^(5 size). */
constexpr double shortestDecaySeconds = 0.3, decayOctaves = 5.0;
/** The damping's largest low-pass coefficient (at damping 1). */
constexpr float mostDamping = 0.7f;
/** The input's and the outputs' scale: the wet level of a steady noise a little below the dry one
    at a middle size. A loop of gain g holds 1 / (1 - g^2) times the energy it is fed; the input is
    scaled by the fourth root of (1 - g^2) of the lines' mean length, so that a larger room sounds
    louder in a steady state by half as many decibels as its loops store. */
constexpr float inputScale = 0.25f, outputScale = 1.1f;

inline float sum4 (Float4 v) noexcept { return (v[0] + v[1]) + (v[2] + v[3]); }

/** The orthonormal 8 x 8 Hadamard transform of (a, b): three butterfly stages, scaled by 1/sqrt 8. */
inline void hadamard (Float4& a, Float4& b) noexcept
{
    const Float4 s = a + b, d = a - b;
    // Within each vector: pairs (0 1)(2 3), then (0 2)(1 3).
    const auto butterflies = [] (Float4 v) noexcept
    {
        const Float4 swapped = __builtin_shufflevector (v, v, 1, 0, 3, 2);
        const Float4 signs { 1.0f, -1.0f, 1.0f, -1.0f };
        v = swapped + signs * v; // (v1 + v0, v0 - v1, v3 + v2, v2 - v3)
        const Float4 halves = __builtin_shufflevector (v, v, 2, 3, 0, 1);
        const Float4 signs2 { 1.0f, 1.0f, -1.0f, -1.0f };
        return halves + signs2 * v;
    };
    constexpr float scale = 0.35355339059327373f; // 1 / sqrt 8
    a = scale * butterflies (s);
    b = scale * butterflies (d);
}
} // namespace

void ReverbEffect::prepare (double rate, int)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    int longest = 0;
    for (int i = 0; i < numLines; ++i)
    {
        lengths[(size_t) i] = std::max (1, (int) std::lround (lengthsAt48k[(size_t) i] * sampleRate / lengthsRate));
        longest = std::max (longest, lengths[(size_t) i]);
    }
    const auto powerOfTwoAbove = [] (int n)
    {
        int capacity = 1;
        while (capacity <= n)
            capacity *= 2;
        return capacity;
    };
    const int capacity = powerOfTwoAbove (longest);
    mask = capacity - 1;
    lines.assign ((size_t) capacity * numLines, 0.0f);
    int longestDiffuser = 0;
    for (int d = 0; d < numDiffusers; ++d)
    {
        diffuserLengths[(size_t) d] = std::max (1, (int) std::lround (diffuserLengthsAt48k[(size_t) d] * sampleRate / lengthsRate));
        longestDiffuser = std::max (longestDiffuser, diffuserLengths[(size_t) d]);
    }
    diffuserMask = powerOfTwoAbove (longestDiffuser) - 1;
    diffuserFrames.assign ((size_t) (2 * numDiffusers * (diffuserMask + 1)), 0.0f);
    gainsSize = -1.0f;
    reset();
}

void ReverbEffect::reset() noexcept
{
    std::fill (lines.begin(), lines.end(), 0.0f);
    std::fill (diffuserFrames.begin(), diffuserFrames.end(), 0.0f);
    diffuserIndex = 0;
    lowpass = {};
    writeIndex = 0;
}

double ReverbEffect::decaySeconds (float size) noexcept
{
    return shortestDecaySeconds * std::exp2 (decayOctaves * std::clamp ((double) size, 0.0, 1.0));
}

double ReverbEffect::tailSeconds (const Settings& s) noexcept
{
    constexpr double tailDecibels = 120.0;
    return decaySeconds (s.size) * tailDecibels / 60.0 + lengthsAt48k.back() / lengthsRate;
}

void ReverbEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (lines.empty())
        return;
    const float size = std::clamp (s.size, 0.0f, 1.0f);
    if (size != gainsSize)
    {
        // Each pass through a line of n samples falls by 60 dB x n / (rate x decay time).
        const double decay = decaySeconds (size) * sampleRate;
        double meanLength = 0.0;
        for (int i = 0; i < numLines; ++i)
        {
            gains[(size_t) i] = (float) std::pow (10.0, -3.0 * lengths[(size_t) i] / decay);
            meanLength += lengths[(size_t) i] / (double) numLines;
        }
        const double meanGain = std::pow (10.0, -3.0 * meanLength / decay);
        inputGain = (float) (inputScale * std::pow (1.0 - meanGain * meanGain, 0.25));
        gainsSize = size;
    }
    const float damping = mostDamping * std::clamp (s.damping, 0.0f, 1.0f);
    const float width = std::clamp (s.width, 0.0f, 1.0f);
    const float mix = std::clamp (s.mix, 0.0f, 1.0f);
    const float same = outputScale * 0.5f * (1.0f + width), other = outputScale * 0.5f * (1.0f - width);

    const Float4 gainsA = load4 (gains.data()), gainsB = load4 (gains.data() + 4);
    Float4 lowA = load4 (lowpass.data()), lowB = load4 (lowpass.data() + 4);
    const Float4 leftSigns { 1.0f, -1.0f, 1.0f, -1.0f }, rightSigns { 1.0f, 1.0f, -1.0f, -1.0f };
    float* buffer = lines.data();
    int w = writeIndex;
    float* diffuser = diffuserFrames.data();
    int d = diffuserIndex;
    for (int i = 0; i < numSamples; ++i)
    {
        alignas (16) float taps[numLines];
        for (int j = 0; j < numLines; ++j)
            taps[j] = buffer[(size_t) (((w - lengths[(size_t) j]) & mask) * numLines + j)];
        Float4 a = load4 (taps), b = load4 (taps + 4);

        // The loops' low-passes (the new sample's share first: only the state's product waits for
        // the sample before), then their gains.
        lowA = damping * lowA + (1.0f - damping) * a;
        lowB = damping * lowB + (1.0f - damping) * b;
        a = gainsA * lowA;
        b = gainsB * lowB;

        // The outputs from the lines as they come out of their loops.
        const float wetLeft = sum4 (leftSigns * (a + b)), wetRight = sum4 (rightSigns * (a - b));

        // The input through the diffusers (allpasses: w = x + g w[n - D], y = w[n - D] - g w).
        // All four write one frame of the shared buffer at a time.
        Float2 x { inputGain * left[i], inputGain * right[i] };
        float* frame = diffuser + (size_t) d * (2 * numDiffusers);
        for (int k = 0; k < numDiffusers; ++k)
        {
            const float* from = diffuser + (size_t) ((d - diffuserLengths[(size_t) k]) & diffuserMask) * (2 * numDiffusers) + 2 * k;
            const Float2 delayed { from[0], from[1] };
            const Float2 fed = x + diffusion * delayed;
            frame[2 * k] = fed[0];
            frame[2 * k + 1] = fed[1];
            x = delayed - diffusion * fed;
        }
        d = (d + 1) & diffuserMask;

        hadamard (a, b);
        a += x[0];
        b += x[1];
        store4 (buffer + (size_t) w * numLines, a);
        store4 (buffer + (size_t) w * numLines + 4, b);
        w = (w + 1) & mask;

        const float outLeft = same * wetLeft + other * wetRight;
        const float outRight = same * wetRight + other * wetLeft;
        left[i] = effectMix::crossfade (left[i], outLeft, mix);
        right[i] = effectMix::crossfade (right[i], outRight, mix);
    }
    writeIndex = w;
    diffuserIndex = d;
    store4 (lowpass.data(), lowA);
    store4 (lowpass.data() + 4, lowB);
}
} // namespace velmora
