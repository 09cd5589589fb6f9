#include "effects/DelayEffect.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void DelayEffect::prepare (double rate)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    // Room for the longest delay, the interpolation's next sample and a block's worth of margin.
    const auto size = (size_t) std::ceil (maxDelaySeconds * sampleRate) + 4;
    lineLeft.assign (size, 0.0f);
    lineRight.assign (size, 0.0f);
    reset();
}

void DelayEffect::reset() noexcept
{
    std::fill (lineLeft.begin(), lineLeft.end(), 0.0f);
    std::fill (lineRight.begin(), lineRight.end(), 0.0f);
    writeIndex = 0;
    toneLeft = toneRight = 0.0f;
    started = false;
}

float DelayEffect::read (const std::vector<float>& line, double delaySamples) const noexcept
{
    const int size = (int) line.size();
    double position = (double) writeIndex - delaySamples;
    while (position < 0.0)
        position += (double) size;
    const int i = (int) position;
    const float t = (float) (position - (double) i);
    const float a = line[(size_t) (i % size)], b = line[(size_t) ((i + 1) % size)];
    return a + t * (b - a);
}

double DelayEffect::tailSeconds (const Settings& s) noexcept
{
    // Echo n is feedback^(n - 1) as loud as the first: the last one above -100 dB, plus its time.
    const double feedback = std::clamp ((double) s.feedback, 0.0, 0.999);
    const double echoes = feedback > 1.0e-6 ? 1.0 + std::log ((double) effectMix::silence) / std::log (feedback) : 1.0;
    return (echoes + 1.0) * s.delaySeconds;
}

void DelayEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (lineLeft.empty())
        return;

    const double maxSamples = (double) lineLeft.size() - 3.0;
    const double target = std::clamp (s.delaySeconds * sampleRate, 1.0, maxSamples);
    if (! started)
    {
        delay.prepare (sampleRate, glideSeconds, target);
        started = true;
    }
    const float feedback = std::clamp (s.feedback, 0.0f, 0.999f);
    const float tone = 1.0f - (float) std::exp (-2.0 * 3.141592653589793 * std::clamp ((double) s.toneHz, 10.0, 0.45 * sampleRate) / sampleRate);
    const int size = (int) lineLeft.size();

    for (int i = 0; i < numSamples; ++i)
    {
        const double d = delay.next (target);
        const float echoLeft = read (lineLeft, d), echoRight = read (lineRight, d);
        const float inLeft = left[i], inRight = right[i];

        // What enters the lines: the dry sound and the fed-back echoes, through the tone's low-pass.
        float intoLeft, intoRight;
        if (s.pingPong)
        {
            intoLeft = 0.5f * (inLeft + inRight) + feedback * echoRight;
            intoRight = feedback * echoLeft;
        }
        else
        {
            intoLeft = inLeft + feedback * echoLeft;
            intoRight = inRight + feedback * echoRight;
        }
        toneLeft += tone * (intoLeft - toneLeft);
        toneRight += tone * (intoRight - toneRight);
        lineLeft[(size_t) writeIndex] = toneLeft;
        lineRight[(size_t) writeIndex] = toneRight;
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;

        left[i] = effectMix::crossfade (inLeft, echoLeft, s.mix);
        right[i] = effectMix::crossfade (inRight, echoRight, s.mix);
    }
}
} // namespace velmora
