#pragma once

#include <algorithm>
#include <array>
#include <iterator>

#include "effects/HalfbandOversampler.h"

namespace velmora
{
/** The drive: the gain, then a smooth saturating curve (a rational approximation of tanh that
    reaches +-1 with a level slope at +-3), run oversampled so that its harmonics do not fold back,
    then scaled so that the gain changes the colour more than the loudness (a sine at half scale
    comes out at half scale whatever the gain). Mix crossfades with the dry input.

    The oversampling (HalfbandOversampler, eight times) reports no latency, so switching the drive
    never changes the plug-in's latency; the driven sound lags by about eight samples (0.17 ms at
    48 kHz) at low frequencies, so a mix between dry and driven also filters a little where the
    two meet out of phase (from about 3 kHz up at a mix near one half).
    Audio thread, but for prepare(). */
class DriveEffect
{
public:
    struct Settings
    {
        float gainDb = 12.0f, mix = 1.0f;
    };

    /** The oversampling's stages, from the base rate outwards (transitions as fractions of the
        stage's higher rate). The first is IIR with a narrow transition going down: the curve's
        harmonics just above half the base rate (the fifth of a 5 kHz tone at 25 kHz) would
        otherwise fold back into the band a little below it. The outer stages only keep what folds
        into the band below the base rate's Nyquist frequency out, so their transitions are wide and
        short linear-phase FIRs serve. */
    static constexpr HalfbandOversampler::StageDesign oversamplingStages[] { { false, 0.08f, -90.0f, 0.02f, -70.0f },
                                                                            { true, 0.25f, -70.0f, 0.25f, -70.0f },
                                                                            { true, 0.4f, -50.0f, 0.4f, -50.0f } };
    /** 2^oversamplingOrder times the sample rate. */
    static constexpr int oversamplingOrder = (int) std::size (oversamplingStages);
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

    /** Runs count samples through the gain, the curve and the compensation, in place. */
    static void shapeFrames (float* samples, int count, float gain, float compensation) noexcept;

private:
    void processChunk (float* left, float* right, int numSamples, float gain, float mix) noexcept;

    /** The oversampling runs in pieces of at most this many samples. */
    static constexpr int pieceSamples = 64;

    HalfbandOversampler oversampling;
    std::array<float, pieceSamples> dryLeft {}, dryRight {};
    bool prepared = false;
};
} // namespace velmora
