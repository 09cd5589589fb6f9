#pragma once

#include <vector>

#include "effects/EffectMix.h"

namespace velmora
{
/** A stereo chorus: each channel reads two taps of its own delay line, around baseDelayMs and
    moved by one sine (a quarter cycle apart); the right channel's taps move in opposite phase to the
    left's, so a mono sound comes out wide. The taps sweep at most maxSweepMs at full depth, so the
    pitch wobbles and comes back: on average nothing moves.

    Audio thread, but for prepare(). */
class ChorusEffect
{
public:
    struct Settings
    {
        float rateHz = 0.5f, depth = 0.5f, mix = 0.5f;
    };

    static constexpr double baseDelayMs = 12.0, maxSweepMs = 5.0;

    void prepare (double sampleRate);
    void reset() noexcept;
    void process (float* left, float* right, int numSamples, const Settings& settings) noexcept;

    /** How long the chorus rings on after its input stops: its longest delay. */
    static double tailSeconds() noexcept { return (baseDelayMs + maxSweepMs) / 1000.0; }

private:
    float tap (const std::vector<float>& line, double delaySamples) const noexcept;

    double sampleRate = 48000.0;
    std::vector<float> lineLeft, lineRight;
    int writeIndex = 0;
    double phase = 0.0;
    /** The sine and cosine of the phase: computed anew every phasorInterval samples of the
        stream, turned by the phase step in between. */
    double sine = 0.0, cosine = 1.0;
    long long samplesDone = 0;
    static constexpr int phasorInterval = 32;
    Glide depth;
    bool started = false;
};
} // namespace velmora
