#include "effects/ChorusEffect.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
constexpr double twoPi = 6.283185307179586;
} // namespace

void ChorusEffect::prepare (double rate)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    const auto size = (size_t) std::ceil ((baseDelayMs + maxSweepMs) * 0.001 * sampleRate) + 4;
    lineLeft.assign (size, 0.0f);
    lineRight.assign (size, 0.0f);
    reset();
}

void ChorusEffect::reset() noexcept
{
    std::fill (lineLeft.begin(), lineLeft.end(), 0.0f);
    std::fill (lineRight.begin(), lineRight.end(), 0.0f);
    writeIndex = 0;
    phase = 0.0;
    sine = 0.0;
    cosine = 1.0;
    samplesDone = 0;
    started = false;
}

float ChorusEffect::tap (const std::vector<float>& line, double delaySamples) const noexcept
{
    const int size = (int) line.size();
    double position = (double) writeIndex - delaySamples;
    if (position < 0.0)
        position += (double) size;
    const int i = (int) position;
    const float t = (float) (position - (double) i);
    const float a = line[(size_t) i], b = line[(size_t) (i + 1 == size ? 0 : i + 1)];
    return a + t * (b - a);
}

void ChorusEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (lineLeft.empty())
        return;
    if (! started)
    {
        depth.prepare (sampleRate, 0.05, (double) s.depth);
        started = true;
    }

    const double base = baseDelayMs * 0.001 * sampleRate, sweep = maxSweepMs * 0.001 * sampleRate;
    const double step = std::clamp ((double) s.rateHz, 0.01, 20.0) / sampleRate;
    const double turnSine = std::sin (twoPi * step), turnCosine = std::cos (twoPi * step);
    const int size = (int) lineLeft.size();

    for (int i = 0; i < numSamples; ++i)
    {
        // The newest input goes in first, so the shortest tap never reads past it.
        lineLeft[(size_t) writeIndex] = left[i];
        lineRight[(size_t) writeIndex] = right[i];

        const double amount = sweep * depth.next ((double) std::clamp (s.depth, 0.0f, 1.0f));
        if (samplesDone % phasorInterval == 0)
        {
            sine = std::sin (twoPi * phase);
            cosine = std::cos (twoPi * phase);
        }
        const double a = sine, b = cosine;
        // Left: the sine and the cosine; right: the same, turned upside down.
        const float wetLeft = 0.5f * (tap (lineLeft, base + amount * a) + tap (lineLeft, base + amount * b));
        const float wetRight = 0.5f * (tap (lineRight, base - amount * a) + tap (lineRight, base - amount * b));

        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        const double turned = sine * turnCosine + cosine * turnSine;
        cosine = cosine * turnCosine - sine * turnSine;
        sine = turned;
        ++samplesDone;

        left[i] = effectMix::crossfade (left[i], wetLeft, s.mix);
        right[i] = effectMix::crossfade (right[i], wetRight, s.mix);
    }
}
} // namespace velmora
