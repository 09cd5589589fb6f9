#pragma once

#include <array>
#include <vector>

#include "effects/EffectMix.h"

namespace velmora
{
/** A stereo chorus: each channel reads two taps of its own delay line, around baseDelayMs and
    moved by one sine (a quarter cycle apart: the sine and the cosine of a phase that is computed
    every 32 samples of the stream and turned in between); the right channel's taps move in opposite phase to the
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
    /** The phasor moves in stretches of this many samples of the stream. */
    static constexpr int phasorInterval = 32;

    /** Fills the table of the current stretch from its phase and the step. */
    void fillStretch (double step) noexcept;

    double sampleRate = 48000.0;
    /** The line of both channels as interleaved frames, and a guard frame after them that holds
        the first one again. */
    std::vector<float> frames;
    int writeIndex = 0;
    /** The phase (cycles) at the start of the current stretch: it moves on by the stretch's steps
        when the stretch ends, so it does not depend on how the stream is cut into blocks. */
    double phase = 0.0;
    long long samplesDone = 0;
    /** The sine and the cosine over the current stretch (when stretchFilled), then its sweep
        offsets in samples. */
    std::array<float, phasorInterval> stretchSine {}, stretchCosine {}, sineOffsets {}, cosineOffsets {};
    /** The stretch's wet frames. */
    std::array<float, 2 * phasorInterval> wet {};
    bool stretchFilled = false;
    Glide depth;
    bool started = false;
};
} // namespace velmora
