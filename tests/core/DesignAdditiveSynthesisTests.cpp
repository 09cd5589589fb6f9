/*
 * Checks the conversion between harmonic amplitudes and phases and a 2048-sample wave, in both
 * directions. Synthesis is compared with the sine formula first, then analysis is run on a
 * directly computed wave and on synthesised ones. Harmonic h sits at array index h - 1, and phases
 * are fractions of a turn, subtracted inside the sine. The remaining tests cover peak
 * normalisation and the thresholds below which analysis reports exact zeros.
 */
#include <gtest/gtest.h>

#include "design/AdditiveSynthesis.h"

#include <cmath>

using namespace velmora;

namespace
{
constexpr double twoPi = 2.0 * 3.14159265358979323846;

HarmonicArray zeros() { return HarmonicArray {}; }

// Harmonic h gets amplitude 1/h, which with zero phases sums to a falling sawtooth.
HarmonicArray sawtoothAmplitudes()
{
    HarmonicArray a {};
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = 1.0 / (double) (i + 1);
    return a;
}
} // namespace

TEST (AdditiveSynthesis, SingleHarmonicFollowsTheSineFormula)
{
    struct Case { size_t harmonic; double amplitude, phase; };
    // The cases include harmonic 512, which has only four samples per cycle, and a phase just
    // short of a full turn.
    const Case cases[] = { { 1, 1.0, 0.0 }, { 1, 1.0, 0.25 }, { 3, 0.5, 0.1 }, { 512, 0.8, 0.7 }, { 100, 0.3, 0.999 } };

    // One synthesiser serves all cases, so anything left over from an earlier call would show up
    // as an error.
    AdditiveSynthesis synth;
    for (const auto& c : cases)
    {
        auto amps = zeros(), phases = zeros();
        amps[c.harmonic - 1] = c.amplitude;
        phases[c.harmonic - 1] = c.phase;
        WaveFrame wave {};
        synth.synthesise (amps, phases, wave);

        for (size_t n = 0; n < wave.size(); ++n)
        {
            const double expected = c.amplitude * std::sin (twoPi * ((double) (c.harmonic * n) / 2048.0 - c.phase));
            ASSERT_NEAR (wave[n], expected, 2.0e-5) << "harmonic " << c.harmonic << " sample " << n;
        }
    }
}

TEST (AdditiveSynthesis, NamedSamplesOfTheFirstHarmonic)
{
    AdditiveSynthesis synth;
    auto amps = zeros(), phases = zeros();
    amps[0] = 1.0;
    WaveFrame wave {};
    synth.synthesise (amps, phases, wave);
    EXPECT_NEAR (wave[0], 0.0f, 1e-6f);
    // Sample 512 is a quarter of the 2048-sample cycle, where the sine reaches its top.
    EXPECT_NEAR (wave[512], 1.0f, 1e-6f);

    phases[0] = 0.25; // -cos
    synth.synthesise (amps, phases, wave);
    EXPECT_NEAR (wave[0], -1.0f, 1e-6f);
}

TEST (AdditiveSynthesis, OffsetIsAddedToEverySample)
{
    AdditiveSynthesis synth;
    WaveFrame wave {};
    const float offset = 0.25f;
    // With all harmonics at zero, the wave consists of the offset alone.
    synth.synthesise (zeros(), zeros(), wave, &offset);
    for (float s : wave)
        ASSERT_FLOAT_EQ (s, 0.25f);
}

TEST (AdditiveSynthesis, NormalisedSawtoothHasPeakExactlyOne)
{
    AdditiveSynthesis synth;
    WaveFrame wave {};
    synth.synthesise (sawtoothAmplitudes(), zeros(), wave);

    float peak = 0.0f;
    for (float s : wave)
        peak = std::max (peak, std::abs (s));
    EXPECT_GT (peak, 1.5f); // the raw sawtooth of 512 harmonics peaks near pi/2

    AdditiveSynthesis::normalise (wave);
    float newPeak = 0.0f;
    for (float s : wave)
        newPeak = std::max (newPeak, std::abs (s));
    // The comparison is exact: a peak divided by itself gives 1, while multiplying by a rounded
    // reciprocal could land just beside it.
    EXPECT_EQ (newPeak, 1.0f);
    // A falling sawtooth: rises steeply just after sample 0, positive in the first half.
    EXPECT_GT (wave[10], 0.5f);
    // The wave is odd, so sample 2040 mirrors sample 8 with the opposite sign.
    EXPECT_LT (wave[2040], -0.5f);
}

TEST (AdditiveSynthesis, NormaliseLeavesSilenceAndHandlesNegativePeaks)
{
    // Dividing by a zero peak would give NaN, which fails the equality check below.
    WaveFrame silent {};
    AdditiveSynthesis::normalise (silent);
    for (float s : silent)
        ASSERT_EQ (s, 0.0f);

    WaveFrame w {};
    // The peak is taken by absolute value, so -4 sets the scale: -4 becomes -1 and 2 becomes 0.5.
    w[3] = -4.0f;
    w[7] = 2.0f;
    AdditiveSynthesis::normalise (w);
    EXPECT_EQ (w[3], -1.0f);
    EXPECT_EQ (w[7], 0.5f);
}

TEST (AdditiveSynthesis, AnalysisRecoversAmplitudePhaseAndOffset)
{
    AdditiveSynthesis synth;
    WaveFrame wave {};
    // A third harmonic of amplitude 0.5 and phase 0.1 on an offset of 0.3, so the result is
    // expected at index 2.
    for (size_t n = 0; n < wave.size(); ++n)
        wave[n] = (float) (0.5 * std::sin (twoPi * (3.0 * (double) n / 2048.0 - 0.1)) + 0.3);

    HarmonicArray mags {}, phases {};
    float offset = 0.0f;
    synth.analyse (wave, mags, &phases, &offset);

    EXPECT_NEAR (mags[2], 0.5, 1e-5);
    EXPECT_NEAR (phases[2], 0.1, 1e-5);
    EXPECT_NEAR (offset, 0.3f, 1e-5f);
    for (size_t i = 0; i < mags.size(); ++i)
    {
        if (i == 2)
            continue;
        // Exact zeros are required although the float samples carry rounding noise, so analysis
        // has to suppress tiny harmonics and their phases.
        ASSERT_EQ (mags[i], 0.0) << i;
        ASSERT_EQ (phases[i], 0.0) << i;
    }
}

TEST (AdditiveSynthesis, RoundTripOfARichSpectrum)
{
    AdditiveSynthesis synth;
    HarmonicArray amps {}, phases {};
    for (size_t i = 0; i < amps.size(); ++i)
    {
        // Every seventh harmonic, starting at index 3, is silent and the rest lie between 0.05 and
        // 0.95. Index 1, for example, gets 0.05 + 0.9 * 37 / 101, about 0.38.
        amps[i] = (i % 7 == 3) ? 0.0 : 0.05 + 0.9 * (double) ((i * 37) % 101) / 101.0;
        phases[i] = (double) ((i * 53) % 97) / 97.0;
    }
    WaveFrame wave {};
    const float offset = 0.05f;
    synth.synthesise (amps, phases, wave, &offset);

    HarmonicArray mags {}, measured {};
    float measuredOffset = 0.0f;
    synth.analyse (wave, mags, &measured, &measuredOffset);

    EXPECT_NEAR (measuredOffset, 0.05f, 1e-4f);
    for (size_t i = 0; i < amps.size(); ++i)
    {
        ASSERT_NEAR (mags[i], amps[i], 2e-4) << i;
        // A silent harmonic has no meaningful phase, so only the sounding ones are compared.
        if (amps[i] > 0.0)
        {
            double d = std::abs (measured[i] - phases[i]);
            // For example, 0.999 and 0.001 differ by 0.998 directly but only by 0.002 around the
            // circle.
            d = std::min (d, 1.0 - d); // phase is circular
            ASSERT_LT (d, 1e-3) << i;
            ASSERT_GE (measured[i], 0.0);
            ASSERT_LT (measured[i], 1.0);
        }
    }

    HarmonicArray magsOnly {};
    synth.analyseMagnitudes (wave, magsOnly);
    // Both analysis routes must agree to the last bit, not just within a tolerance.
    EXPECT_EQ (magsOnly, mags);
}

TEST (AdditiveSynthesis, ThresholdsSilenceTinyHarmonicsPhasesAndOffsets)
{
    AdditiveSynthesis synth;
    HarmonicArray amps {}, phases {};
    amps[4] = 0.1 / 1024.0;     // raw magnitude 0.1 < 0.2: absent
    amps[5] = 0.5;
    phases[5] = 0.0001;         // angle 0.00063 rad < 0.001: snaps to 0
    amps[6] = 0.5;
    phases[6] = 0.9995;         // angle -0.0031 rad: kept, just below 1
    WaveFrame wave {};
    const float smallOffset = 0.005f;
    synth.synthesise (amps, phases, wave, &smallOffset);

    HarmonicArray mags {}, measured {};
    // Starts away from zero, so the final check proves that analysis wrote the value.
    float offset = 1.0f;
    synth.analyse (wave, mags, &measured, &offset);
    EXPECT_EQ (mags[4], 0.0);
    EXPECT_EQ (measured[5], 0.0);
    // The small negative angle must come back wrapped to just below 1, not as a negative phase.
    EXPECT_NEAR (measured[6], 0.9995, 1e-5);
    // An offset of 0.005 is reported as none, whereas the 0.05 of the round-trip test survives.
    EXPECT_EQ (offset, 0.0f);
}
