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

DelayEffect::Tap DelayEffect::tapAt (double delaySamples) const noexcept
{
    // delaySamples lies within 1 .. size - 3 (the caller's clamp and glide): one wrap at most.
    const int size = (int) lineLeft.size();
    double position = (double) writeIndex - delaySamples;
    if (position < 0.0)
        position += (double) size;
    const int i = (int) position;
    return { i, i + 1 == size ? 0 : i + 1, (float) (position - (double) i) };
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

    // Once the time has glided to its target, the glide's steps are skipped.
    const bool settled = delay.settled (target);
    for (int i = 0; i < numSamples; ++i)
    {
        const double d = settled ? target : delay.next (target);
        const auto tap = tapAt (d);
        const float echoLeft = tap.read (lineLeft), echoRight = tap.read (lineRight);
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
