#pragma once

#include <algorithm>
#include <array>

#include "effects/HalfbandOversampler.h"

namespace velmora
{
/** The drive: the gain, then a smooth saturating curve (a rational approximation of tanh that
    reaches +-1 with a level slope at +-3), run oversampled so that its harmonics do not fold back,
    then scaled so that the gain changes the colour more than the loudness (a sine at half scale
    comes out at half scale whatever the gain). Mix crossfades with the dry input.

    The oversampling is polyphase IIR half-band stages (HalfbandOversampler): no latency is reported
    (their delay is a fraction of a sample in the pass band), so switching the drive never changes
    the plug-in's latency.
    Audio thread, but for prepare(). */
class DriveEffect
{
public:
    struct Settings
    {
        float gainDb = 12.0f, mix = 1.0f;
    };

    /** 2^oversamplingOrder times the sample rate. */
    static constexpr int oversamplingOrder = 3;
    /** The stages' transition bands, as fractions of their higher rate: the first stage's going
        down (narrow: the curve's harmonics just above half the rate must not fold back) and up, and
        the outer stages' both ways. */
    static constexpr float firstStageTransition = 0.01f, firstStageUpTransition = 0.08f, outerStageTransition = 0.3f;
    /** The level whose loudness the compensation keeps. */
    static constexpr float referenceLevel = 0.5f;

    void prepare (double sampleRate);
    void reset() noexcept;
    void process (float* left, float* right, int numSamples, const Settings& settings) noexcept;

    /** The curve: odd, smooth, +-1 from +-3 on (where the rational part reaches +-1 with a level
        slope, so clamping its input first gives the same curve without a branch). */
    static float shape (float x) noexcept
    {
        x = std::clamp (x, -3.0f, 3.0f);
        const float x2 = x * x;
        return x * (27.0f + x2) / (27.0f + 9.0f * x2);
    }

private:
    void processChunk (float* left, float* right, int numSamples, float gain, float mix) noexcept;

    /** The oversampling runs in pieces of at most this many samples. */
    static constexpr int pieceSamples = 64;

    HalfbandOversampler oversampling;
    std::array<float, pieceSamples> dryLeft {}, dryRight {};
    bool prepared = false;
};
} // namespace velmora
