#include "effects/ChorusEffect.h"

#include "effects/FloatVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora
{
namespace
{
constexpr double twoPi = 6.283185307179586;

typedef int Int4 __attribute__ ((vector_size (16)));
} // namespace

void ChorusEffect::prepare (double rate)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    const auto size = (size_t) std::ceil ((baseDelayMs + maxSweepMs) * 0.001 * sampleRate) + 4;
    frames.assign (2 * (size + 1), 0.0f);
    reset();
}

void ChorusEffect::reset() noexcept
{
    std::fill (frames.begin(), frames.end(), 0.0f);
    writeIndex = 0;
    phase = 0.0;
    samplesDone = 0;
    stretchFilled = false;
    started = false;
}

void ChorusEffect::fillStretch (double step) noexcept
{
    // Four successive phases exactly, then all four turned by four steps at a time.
    Float4 sines, cosines;
    for (int k = 0; k < 4; ++k)
    {
        const double angle = twoPi * (phase + k * step);
        sines[k] = (float) std::sin (angle);
        cosines[k] = (float) std::cos (angle);
    }
    const double fourSteps = 4.0 * twoPi * step;
    const float turnSine = (float) std::sin (fourSteps), turnCosine = (float) std::cos (fourSteps);
    for (int k = 0; k < phasorInterval; k += 4)
    {
        std::memcpy (stretchSine.data() + k, &sines, sizeof (sines));
        std::memcpy (stretchCosine.data() + k, &cosines, sizeof (cosines));
        const Float4 turned = sines * turnCosine + cosines * turnSine;
        cosines = cosines * turnCosine - sines * turnSine;
        sines = turned;
    }
    stretchFilled = true;
}

void ChorusEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (frames.empty())
        return;
    if (! started)
    {
        depth.prepare (sampleRate, 0.05, (double) s.depth);
        started = true;
    }

    const double base = baseDelayMs * 0.001 * sampleRate, sweep = maxSweepMs * 0.001 * sampleRate;
    const double step = std::clamp ((double) s.rateHz, 0.01, 20.0) / sampleRate;
    const int size = (int) frames.size() / 2 - 1;
    const float mix = s.mix;
    const Float4 sizes = Float4 {} + (float) size;
    // The four taps: left with the sine and the cosine, right the same turned upside down.
    const Float4 sweepSigns { 1.0f, 1.0f, -1.0f, -1.0f };
    float* line = frames.data();

    const double depthTarget = (double) std::clamp (s.depth, 0.0f, 1.0f);
    for (int done = 0; done < numSamples;)
    {
        // A stretch up to the next point of the phasor's grid: first the sweep's offsets, then the
        // taps.
        const int first = (int) (samplesDone & (phasorInterval - 1));
        const int stretch = std::min (numSamples - done, phasorInterval - first);
        if (! stretchFilled)
            fillStretch (step);
        if (depth.settled (depthTarget))
        {
            const float amount = (float) (sweep * depthTarget);
            for (int k = first; k < first + stretch; ++k)
            {
                sineOffsets[(size_t) k] = amount * stretchSine[(size_t) k];
                cosineOffsets[(size_t) k] = amount * stretchCosine[(size_t) k];
            }
        }
        else
        {
            for (int k = first; k < first + stretch; ++k)
            {
                const float amount = (float) (sweep * depth.next (depthTarget));
                sineOffsets[(size_t) k] = amount * stretchSine[(size_t) k];
                cosineOffsets[(size_t) k] = amount * stretchCosine[(size_t) k];
            }
        }

        // The stretch's input goes into the line first: the shortest tap reaches further back than
        // a stretch, so no tap reads a sample written here.
        for (int k = 0, w = writeIndex; k < stretch; ++k, w = w + 1 == size ? 0 : w + 1)
        {
            line[2 * w] = left[done + k];
            line[2 * w + 1] = right[done + k];
            if (w == 0)
            {
                line[2 * size] = left[done + k];
                line[2 * size + 1] = right[done + k];
            }
        }
        for (int k = first; k < first + stretch; ++k)
        {
            const float a = sineOffsets[(size_t) k], b = cosineOffsets[(size_t) k];
            const Float4 delays = (float) base + sweepSigns * Float4 { a, b, a, b };
            Float4 positions = (float) writeIndex - delays;
            positions = positions < 0.0f ? positions + sizes : positions;
            const Int4 at = __builtin_convertvector (positions, Int4);
            const Float4 fractions = positions - __builtin_convertvector (at, Float4);
            // Each tap's two frames (the guard frame after the last one copies the first) hold the
            // samples on both sides of it; the left taps take their left samples, the right taps
            // their right ones.
            const Float4 f0 = load4 (line + 2 * at[0]), f1 = load4 (line + 2 * at[1]);
            const Float4 f2 = load4 (line + 2 * at[2]), f3 = load4 (line + 2 * at[3]);
            const Float4 lefts = __builtin_shufflevector (f0, f1, 0, 2, 4, 6);
            const Float4 rights = __builtin_shufflevector (f2, f3, 1, 3, 5, 7);
            const Float4 from = __builtin_shufflevector (lefts, rights, 0, 2, 4, 6);
            const Float4 to = __builtin_shufflevector (lefts, rights, 1, 3, 5, 7);
            const Float4 taps = from + fractions * (to - from);
            wet[(size_t) (2 * k)] = 0.5f * (taps[0] + taps[1]);
            wet[(size_t) (2 * k + 1)] = 0.5f * (taps[2] + taps[3]);
            writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        }
        for (int k = first; k < first + stretch; ++k)
        {
            const int i = done + k - first;
            left[i] = effectMix::crossfade (left[i], wet[(size_t) (2 * k)], mix);
            right[i] = effectMix::crossfade (right[i], wet[(size_t) (2 * k + 1)], mix);
        }

        samplesDone += stretch;
        done += stretch;
        if (first + stretch == phasorInterval)
        {
            phase += phasorInterval * step;
            phase -= std::floor (phase);
            stretchFilled = false;
        }
    }
}
} // namespace velmora
