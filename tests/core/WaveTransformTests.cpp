// The wave editor's one-click transforms and its regeneration from the spectrum tables.
#include <gtest/gtest.h>

#include <cmath>

#include "bank/FrameSpectrum.h"
#include "bank/WaveTransforms.h"

using namespace velmora;
using namespace velmora::waveTransforms;

namespace
{
WaveFrame rampWithNoise()
{
    WaveFrame f {};
    juce::Random random (1234);
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = (float) i / 2048.0f - 0.5f + 0.1f * random.nextFloat();
    return f;
}

// Positive except for a block of negative samples [from, to).
WaveFrame signBlock (int from, int to)
{
    WaveFrame f {};
    for (int i = 0; i < 2048; ++i)
        f[(size_t) i] = (i >= from && i < to) ? -0.5f : 0.5f;
    return f;
}

WaveFrame indexedFrame()
{
    WaveFrame f {};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = (float) i;
    return f;
}
} // namespace

TEST (WaveTransforms, InvertReverseAndShiftPairsRestoreTheFrame)
{
    const auto original = rampWithNoise();

    struct Case { const char* name; void (*first) (WaveFrame&) noexcept; void (*second) (WaveFrame&) noexcept; };
    const Case cases[] = {
        { "Invert twice", invert, invert },
        { "Reverse twice", reverse, reverse },
        { "Shift L then Shift R", shiftLeft, shiftRight },
        { "Shift R then Shift L", shiftRight, shiftLeft },
    };

    for (const auto& c : cases)
    {
        auto f = original;
        c.first (f);
        EXPECT_NE (f, original) << c.name;
        c.second (f);
        EXPECT_EQ (f, original) << c.name;
    }
}

TEST (WaveTransforms, SingleStepsMoveSamplesAsDescribed)
{
    const auto s = indexedFrame();

    auto f = s;
    shiftLeft (f); // start point one sample back
    EXPECT_EQ (f[0], 2047.0f);
    EXPECT_EQ (f[1], 0.0f);

    f = s;
    shiftRight (f);
    EXPECT_EQ (f[0], 1.0f);
    EXPECT_EQ (f[2047], 0.0f);

    f = s;
    reverse (f);
    EXPECT_EQ (f[0], 2047.0f);
    EXPECT_EQ (f[2047], 0.0f);

    f = s;
    invert (f);
    EXPECT_EQ (f[5], -5.0f);
}

TEST (WaveTransforms, ZeroCrossingCases)
{
    // Negative half 1024..2047: sign changes only between 1023/1024 and 2047/0.
    {
        const auto s = signBlock (1024, 2048);
        auto f = s;
        EXPECT_EQ (zeroCrossRight (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], s[1024]);
        EXPECT_EQ (f[1023], s[2047]);
        EXPECT_EQ (f[1024], s[0]);

        f = s;
        EXPECT_EQ (zeroCrossLeft (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], s[1023]);
        EXPECT_EQ (f[1], s[1024]);
    }

    // Only s[0] negative: the change lies between samples 0 and 1 (and 2047/0).
    {
        const auto s = signBlock (0, 1);
        auto f = s;
        EXPECT_EQ (zeroCrossLeft (f), ZeroCrossResult::noSignChange);
        EXPECT_EQ (f, s);

        EXPECT_EQ (zeroCrossRight (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], s[1]);
        EXPECT_EQ (f[2047], s[0]);
    }

    // A change only at the very end (2046/2047) moves the last sample to the front.
    {
        const auto s = signBlock (2047, 2048);
        auto f = s;
        EXPECT_EQ (zeroCrossRight (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], s[2047]);
        f = s;
        EXPECT_EQ (zeroCrossLeft (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], s[2046]);
    }

    // A zero sample is its own sign class: 0 -> positive is a change.
    {
        WaveFrame s {};
        for (size_t i = 100; i < s.size(); ++i)
            s[i] = 0.25f;
        auto f = s;
        EXPECT_EQ (zeroCrossRight (f), ZeroCrossResult::rotated);
        EXPECT_EQ (f[0], 0.25f);
        EXPECT_EQ (f[2047 - 99], 0.0f);
    }

    // No sign change anywhere (silence, or all one sign): nothing happens.
    for (const auto& s : { WaveFrame {}, signBlock (0, 0) })
    {
        auto f = s;
        EXPECT_EQ (zeroCrossRight (f), ZeroCrossResult::noSignChange);
        EXPECT_EQ (zeroCrossLeft (f), ZeroCrossResult::noSignChange);
        EXPECT_EQ (f, s);
    }
}

TEST (FrameSpectrum, DcRemoveAndInitLeaveSilence)
{
    FrameSpectrum spectrum;

    // "DC Remove": a frame of constant 0.3 analyses to an offset and no harmonics; rebuilding it
    // with the offset set to 0 leaves silence.
    WaveFrame f {};
    f.fill (0.3f);
    spectrum.analyse (f);
    EXPECT_NEAR (spectrum.getDcOffset(), 0.3f, 1.0e-6f);
    spectrum.setDcOffset (0.0f);
    EXPECT_FALSE (spectrum.regenerate (f));
    EXPECT_EQ (peak (f), 0.0f);

    // "Init": all tables and offset zero give a silent frame.
    spectrum.getMagnitudes()[0] = 0.5;
    spectrum.setDcOffset (0.25f);
    spectrum.clear();
    f.fill (0.7f);
    EXPECT_FALSE (spectrum.regenerate (f));
    EXPECT_EQ (peak (f), 0.0f);
}

TEST (FrameSpectrum, PeakAboveOneIsNormalisedAndAnalysesToTheScaledSpectrum)
{
    FrameSpectrum spectrum;
    auto& magnitudes = spectrum.getMagnitudes();
    magnitudes[0] = 0.8;
    magnitudes[2] = 0.6; // peaks above 1 together

    WaveFrame f {};
    ASSERT_TRUE (spectrum.regenerate (f));
    EXPECT_FLOAT_EQ (peak (f), 1.0f);

    // What the tables show after the gesture ends: both harmonics scaled by the same factor below 1.
    FrameSpectrum measured;
    measured.analyse (f);
    EXPECT_LT (measured.getMagnitudes()[0], 0.8);
    EXPECT_NEAR (measured.getMagnitudes()[0] / measured.getMagnitudes()[2], 0.8 / 0.6, 1.0e-3);

    // At or below full scale nothing is scaled.
    magnitudes[2] = 0.0;
    EXPECT_FALSE (spectrum.regenerate (f));
    EXPECT_NEAR (peak (f), 0.8f, 1.0e-4f);

    // A large offset alone also pushes the peak over 1.
    magnitudes.fill (0.0);
    spectrum.setDcOffset (1.5f);
    EXPECT_TRUE (spectrum.regenerate (f));
    EXPECT_FLOAT_EQ (f[0], 1.0f);
}
