// The filters as the engine runs them: the filter families through their lane kernels (one lane of
// VoiceFilter::processLanes) and the anti-alias sections through the oscillator stage's kernel, on
// every lane kernel set this processor runs.
#include <gtest/gtest.h>

#include "EngineSession.h"
#include "engine/AntiAliasFilter.h"
#include "engine/FastTan.h"
#include "engine/LadderFilter.h"
#include "engine/LaneKernels.h"
#include "engine/VoiceFilter.h"
#include "reference/ReferenceAntiAliasFilter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <vector>

using namespace velmora;
using velmora::testing::kernelSets;

namespace
{
constexpr double twoPi = 6.283185307179586;

std::vector<float> sine (double frequency, double rate, int count, double amplitude = 1.0)
{
    std::vector<float> v ((size_t) count);
    for (int i = 0; i < count; ++i)
        v[(size_t) i] = (float) (amplitude * std::sin (twoPi * frequency * i / rate));
    return v;
}

/** Amplitude of one frequency over the second half of a signal (a whole number of cycles), by
    correlation: it ignores the start transient and noise at other frequencies, so it reads a
    tone far below the level where rounding noise would swamp an RMS. */
double amplitudeAt (const std::vector<float>& v, double frequency, double rate)
{
    const size_t half = v.size() / 2;
    const size_t period = (size_t) std::llround (rate / frequency);
    const size_t count = ((v.size() - half) / period) * period;
    double re = 0.0, im = 0.0;
    for (size_t i = half; i < half + count; ++i)
    {
        const double phase = twoPi * frequency * (double) i / rate;
        re += v[i] * std::cos (phase);
        im += v[i] * std::sin (phase);
    }
    return 2.0 * std::sqrt (re * re + im * im) / (double) count;
}

/** Amplitude of one frequency over the second half of a signal, by a least-squares fit of a sine
    and a cosine: exact for a pure tone whatever the number of cycles. */
double fittedAmplitude (const std::vector<float>& v, double frequency, double rate)
{
    double cc = 0.0, ss = 0.0, cs = 0.0, vc = 0.0, vs = 0.0;
    for (size_t i = v.size() / 2; i < v.size(); ++i)
    {
        const double c = std::cos (twoPi * frequency * (double) i / rate), s = std::sin (twoPi * frequency * (double) i / rate);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        vc += v[i] * c;
        vs += v[i] * s;
    }
    const double det = cc * ss - cs * cs;
    const double a = (vc * ss - vs * cs) / det, b = (vs * cc - vc * cs) / det;
    return std::sqrt (a * a + b * b);
}

/** Runs one filter type over a steady sine at a constant cutoff. */
std::vector<float> filtered (const LaneKernels& kernels, int type, float cutoff, float resonance, const std::vector<float>& input,
                             double rate)
{
    VoiceFilter filter;
    filter.prepare (rate);
    filter.setResonance (resonance);
    juce::AudioBuffer<float> block (1, (int) input.size());
    block.copyFrom (0, 0, input.data(), (int) input.size());
    const std::vector<float> cutoffs (input.size(), cutoff);
    filter.process (kernels, block, block.getNumSamples(), type, cutoffs.data());
    return { block.getReadPointer (0), block.getReadPointer (0) + block.getNumSamples() };
}

double levelDb (const LaneKernels& kernels, int type, float cutoff, float resonance, double frequency, double rate)
{
    const auto out = filtered (kernels, type, cutoff, resonance, sine (frequency, rate, (int) rate), rate);
    return 20.0 * std::log10 (amplitudeAt (out, frequency, rate));
}

/** The ladder loop exactly as written, with no bound on the feedback: the reference the bounded
    ladder must match wherever this one is stable. */
std::vector<float> plainLadder (const std::vector<float>& x, const std::vector<float>& cutoffs, double resonance, int slope, double rate)
{
    double s[8] = {};
    std::vector<float> y (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double b = std::exp ((double) cutoffs[i] * (-twoPi / rate));
        const double in = x[i];
        const double u = in - 4.0 * resonance * (s[7] - in * 1.0);
        const double a0 = (1.0 - b) * 0.23076923076, a1 = (1.0 - b) * 0.76923076923;
        double prev = u;
        for (auto& pole : s)
        {
            pole = prev * a0 + b * pole + prev * a1;
            prev = pole;
        }
        y[i] = (float) s[slope];
    }
    return y;
}
} // namespace

TEST (FilterSection, FastTangentFollowsTheTangentBelowNyquist)
{
    for (double x = 0.0; x < 1.5; x += 0.01)
        EXPECT_NEAR (fastTan (x), std::tan (x), 1e-6 * std::max (1.0, std::tan (x)));
    // Cutoffs past Nyquist (22 kHz at an 8 kHz device) stay positive and finite.
    for (const double rate : { 8000.0, 11025.0, 22050.0, 44100.0 })
    {
        const double g = prewarpedGain (22000.0, rate);
        EXPECT_TRUE (std::isfinite (g) && g > 0.0) << rate;
    }
    EXPECT_EQ (prewarpedGain (22000.0, 44100.0), fastTan (3.141592653589793 * 22000.0 / 44100.0));
}

namespace velmora
{
/** A kernel set shows as its name in test names and messages. */
void PrintTo (const LaneKernels* kernels, std::ostream* os)
{
    *os << kernels->name;
}
} // namespace velmora

/** The tests of the filters as they run: once per lane kernel set. */
class FilterKernels : public ::testing::TestWithParam<const LaneKernels*>
{
protected:
    const LaneKernels& kernels = *GetParam();
};

TEST_P (FilterKernels, EveryTypeFallsAtItsNominalSlopeWellAboveCutoff)
{
    // One octave, 8x to 16x the cutoff, at a rate high enough that the bilinear warping is small.
    constexpr double rate = 48000.0;
    constexpr float cutoff = 200.0f;
    for (int type = 0; type < numFilterTypes; ++type)
    {
        const double nominal = 6.0 * (type % 8 + 1);
        const double slope = levelDb (kernels, type, cutoff, 0.0f, 1600.0, rate) - levelDb (kernels, type, cutoff, 0.0f, 3200.0, rate);
        EXPECT_NEAR (slope, nominal, 0.05 * nominal + 0.5) << "filter type " << type;
    }
}

TEST_P (FilterKernels, PassbandIsUnityAndSvfResonanceRaisesThePeakToQ)
{
    constexpr double rate = 48000.0;
    for (int type = 0; type < numFilterTypes; ++type)
        EXPECT_NEAR (levelDb (kernels, type, 4000.0f, 0.0f, 50.0, rate), 0.0, 0.1) << "filter type " << type;

    // "SVF 12" at the cutoff: Q 0.7071 (-3 dB) at resonance 0, Q 2.0 (+6 dB) at resonance 1.
    EXPECT_NEAR (levelDb (kernels, 9, 1000.0f, 0.0f, 1000.0, rate), 20.0 * std::log10 (0.70710677), 0.1);
    EXPECT_NEAR (levelDb (kernels, 9, 1000.0f, 1.0f, 1000.0, rate), 20.0 * std::log10 (2.0), 0.1);
}

TEST_P (FilterKernels, LadderMatchesThePlainLoopWhereThatLoopIsStable)
{
    constexpr double rate = 48000.0;
    const int n = 48000;
    std::vector<float> x ((size_t) n), cutoffs ((size_t) n);
    juce::Random random (7);
    for (int i = 0; i < n; ++i)
    {
        x[(size_t) i] = random.nextFloat() * 2.0f - 1.0f;
        // A sweep across the whole cutoff range, as the filter envelope would make.
        cutoffs[(size_t) i] = 20.0f * std::pow (1100.0f, (float) i / (float) n);
    }
    for (const float resonance : { 0.0f, 0.2f, 0.4f })
    {
        for (const int slope : { 0, 3, 7 })
        {
            VoiceFilter filter;
            filter.prepare (rate);
            filter.setResonance (resonance);
            juce::AudioBuffer<float> block (2, n);
            block.copyFrom (0, 0, x.data(), n);
            filter.process (kernels, block, n, 16 + slope, cutoffs.data());
            const auto reference = plainLadder (x, cutoffs, resonance, slope, rate);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ (block.getSample (0, i), reference[(size_t) i]) << resonance << " " << slope << " " << i;
                ASSERT_EQ (block.getSample (1, i), reference[(size_t) i]);
            }
        }
    }
}

TEST_P (FilterKernels, LadderStaysBoundedAtEveryResonanceCutoffAndLevel)
{
    for (const double rate : { 8000.0, 44100.0, 48000.0, 192000.0 })
    {
        const int n = (int) rate; // one second
        std::vector<float> cutoffs ((size_t) n);
        juce::Random random (3);
        for (const float level : { 1.0f, 100.0f })
        {
            std::vector<float> x ((size_t) n);
            for (auto& v : x)
                v = level * (random.nextFloat() * 2.0f - 1.0f);

            // Fixed cutoffs: once the input stops, the ringing must die away, not grow. (At
            // full resonance it rings for long at low cutoffs, so this only asks for decay.)
            for (const float cutoff : { 20.0f, 200.0f, 2000.0f, 8000.0f, 15000.0f, 22000.0f })
            {
                std::vector<float> driven (x);
                std::fill (driven.begin() + n / 2, driven.end(), 0.0f);
                const auto out = filtered (kernels, 23, cutoff, 1.0f, driven, rate);
                float peak = 0.0f, afterStop = 0.0f, tail = 0.0f;
                for (int i = 0; i < n; ++i)
                {
                    const float a = std::abs (out[(size_t) i]);
                    ASSERT_TRUE (std::isfinite (a)) << rate << " " << cutoff;
                    peak = std::max (peak, a);
                    if (i >= n / 2 && i < n / 2 + n / 10)
                        afterStop = std::max (afterStop, a);
                    if (i >= n - n / 10)
                        tail = std::max (tail, a);
                }
                EXPECT_LT (peak, 100.0f * level) << rate << " " << cutoff;
                EXPECT_LT (tail, 0.9f * afterStop + 1e-6f) << rate << " " << cutoff << ": the loop does not decay";
            }

            // A fast sweep up and down the whole range at full resonance.
            for (int i = 0; i < n; ++i)
                cutoffs[(size_t) i] = 20.0f * std::pow (1100.0f, 0.5f + 0.5f * (float) std::sin (twoPi * 3.0 * i / rate));
            VoiceFilter filter;
            filter.prepare (rate);
            filter.setResonance (1.0f);
            juce::AudioBuffer<float> block (1, n);
            block.copyFrom (0, 0, x.data(), n);
            filter.process (kernels, block, n, 23, cutoffs.data());
            const auto range = block.findMinMax (0, 0, n);
            EXPECT_LT (std::max (-range.getStart(), range.getEnd()), 100.0f * level) << rate;
        }
    }
    // Without the bound, the same loop at resonance 0.6 runs away.
    const int n = 48000;
    const std::vector<float> cutoffs ((size_t) n, 1000.0f);
    std::vector<float> impulse ((size_t) n, 0.0f);
    impulse[0] = 1.0f;
    const auto runaway = plainLadder (impulse, cutoffs, 0.6, 7, 48000.0);
    EXPECT_FALSE (std::isfinite (runaway.back()) && std::abs (runaway.back()) < 1.0f);
}

TEST (FilterSection, CriticalGainMarksTheEdgeOfStability)
{
    // The plain loop with a gain 2 % under the computed limit dies away, 2 % over it grows.
    constexpr double rate = 48000.0;
    for (const float cutoff : { 1000.0f, 3000.0f, 8000.0f, 14000.0f, 18000.0f, 22000.0f })
    {
        const double b = std::exp (-twoPi * cutoff / rate);
        const double limit = LadderFilter::criticalGain (b);
        const int n = 96000;
        const std::vector<float> cutoffs ((size_t) n, cutoff);
        std::vector<float> impulse ((size_t) n, 0.0f);
        impulse[0] = 1.0f;
        const auto growth = [&] (double gain)
        {
            const auto y = plainLadder (impulse, cutoffs, gain / 4.0, 7, rate);
            double early = 0.0, tail = 0.0;
            for (int i = 0; i < n / 10; ++i)
                early = std::max (early, (double) std::abs (y[(size_t) i]));
            for (int i = n - n / 10; i < n; ++i)
            {
                if (! std::isfinite (y[(size_t) i]))
                    return HUGE_VAL; // ran away past the float range
                tail = std::max (tail, (double) std::abs (y[(size_t) i]));
            }
            return tail / early;
        };
        EXPECT_LT (growth (0.98 * limit), 0.1) << cutoff;
        EXPECT_GT (growth (1.02 * limit), 10.0) << cutoff;
    }
}

TEST_P (FilterKernels, SlopeChangesClearTheLadderButNotTheCascades)
{
    constexpr double rate = 48000.0;
    const auto tone = sine (100.0, rate, 4800);
    const std::vector<float> silence (256, 0.0f);
    const std::vector<float> cutoffs (4800, 500.0f);
    const auto carriesOver = [&] (int first, int second)
    {
        VoiceFilter filter;
        filter.prepare (rate);
        filter.setResonance (0.0f);
        juce::AudioBuffer<float> block (1, 4800);
        block.copyFrom (0, 0, tone.data(), 4800);
        filter.process (kernels, block, 4800, first, cutoffs.data());
        block.clear();
        filter.process (kernels, block, 256, second, cutoffs.data());
        return block.getMagnitude (0, 0, 256) > 1e-3f;
    };
    EXPECT_TRUE (carriesOver (1, 3));    // "LPF 12" -> "LPF 24"
    EXPECT_TRUE (carriesOver (9, 11));   // "SVF 12" -> "SVF 24"
    EXPECT_TRUE (carriesOver (19, 19));  // same ladder slope
    EXPECT_FALSE (carriesOver (17, 19)); // "Ladder 12" -> "Ladder 24"
}

TEST_P (FilterKernels, OnePoleStatesOfASilentCascadeFadeAwayWithoutGoingDenormal)
{
    // As the voices render, with denormals flushed: the states of a silent cascade fall to zero or
    // stop just above the smallest normal float (the next step would be denormal, and is flushed),
    // where they cost what any number costs. Left to themselves, they would stop among the
    // denormals and stay there.
    const juce::ScopedNoDenormals noDenormals;
    constexpr double rate = 48000.0;
    VoiceFilter filter;
    filter.prepare (rate);
    const auto tone = sine (100.0, rate, 4800);
    const std::vector<float> cutoffs (4800, 5000.0f);
    juce::AudioBuffer<float> block (1, 4800);
    block.copyFrom (0, 0, tone.data(), 4800);
    filter.process (kernels, block, 4800, 7, cutoffs.data());
    for (int i = 0; i < 20; ++i)
    {
        block.clear();
        filter.process (kernels, block, 4800, 7, cutoffs.data());
    }
    for (int j = 0; j < 8; ++j)
    {
        const float s = filter.getOnePole().getState (j);
        EXPECT_NE (std::fpclassify (s), FP_SUBNORMAL) << j;
        EXPECT_LT (std::abs (s), 1.0e-36f) << j;
    }
}

TEST_P (FilterKernels, AntiAliasLowpassPassesAudioAndStopsAboveTwentyTwoKilohertz)
{
    // A sine frame played at a frequency through the oscillator stage: the kept samples carry the
    // tone as the sections pass it (a tone above half the device rate folds down when kept).
    WaveFrame sineFrame;
    for (int i = 0; i < frameSize; ++i)
        sineFrame[(size_t) i] = (float) std::sin (twoPi * i / frameSize);

    for (const double device : { 44100.0, 48000.0 })
    {
        const auto through = [&] (double frequency)
        {
            AntiAliasFilter filter;
            filter.prepare (device);
            OscillatorLanes lanes;
            lanes.shared = { sineFrame.data(), frameSize, filter.getCoefficients() };
            lanes.numSamples = (int) (device / 4);
            std::vector<float> kept ((size_t) lanes.numSamples);
            for (int lane = 0; lane < numLanes; ++lane)
                lanes.clearLane (lane);
            lanes.output[0] = kept.data();
            lanes.increment[0][0] = frequency * frameSize / (oversamplingFactor * device);
            kernels.oscillator (lanes);
            const double folded = std::abs (frequency - device * std::round (frequency / device));
            return fittedAmplitude (kept, folded, device);
        };
        EXPECT_NEAR (through (1000.0), 1.0, 1e-3) << device;
        EXPECT_NEAR (through (22000.0), std::pow (0.5, 4.0), 0.002) << device; // -3 dB per section at the cutoff
        EXPECT_LT (through (44000.0), 2e-5) << device; // about 96 dB down an octave above
    }
}

TEST_P (FilterKernels, AntiAliasLowpassGivesTheSectionBySectionResultForAnyBlockSplit)
{
    // A frame of random samples read at one frame sample per oversampled step, so the sections'
    // input is the frame itself, sample for sample; each lane starts elsewhere in it. The kept
    // samples and the section states after every call must be those of the sections run one after
    // the other, sample by sample.
    WaveFrame noise;
    juce::Random random (11);
    for (auto& v : noise)
        v = random.nextFloat() * 2.0f - 1.0f;
    const int starts[numLanes] { 0, 5, 1000, frameSize - 1 };

    AntiAliasFilter filter;
    filter.prepare (44100.0);
    OscillatorLanes lanes;
    lanes.shared = { noise.data(), frameSize, filter.getCoefficients() };
    reference::AntiAliasFilter expected[numLanes];
    std::vector<float> kept[numLanes];
    for (int lane = 0; lane < numLanes; ++lane)
    {
        lanes.clearLane (lane);
        lanes.phase[0][(size_t) lane] = starts[lane];
        lanes.increment[0][(size_t) lane] = 1.0;
        expected[lane].prepare (44100.0);
    }

    int position = 0;
    for (const int length : { 1, 7, 8, 9, 15, 16, 100, 513, 3, 2 })
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            kept[lane].assign ((size_t) length, 0.0f);
            lanes.output[(size_t) lane] = kept[lane].data();
        }
        lanes.numSamples = length;
        kernels.oscillator (lanes);

        for (int lane = 0; lane < numLanes; ++lane)
        {
            std::vector<float> x ((size_t) (length * oversamplingFactor));
            for (size_t t = 0; t < x.size(); ++t)
                x[t] = noise[(size_t) (starts[lane] + position + (int) t) % (size_t) frameSize];
            expected[lane].process (x.data(), (int) x.size());
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (kept[lane][(size_t) i], x[(size_t) (i * oversamplingFactor)]) << "lane " << lane << ", call of " << length << ", sample " << i;
            for (int j = 0; j < AntiAliasFilter::numSections; ++j)
            {
                ASSERT_EQ (lanes.s1[(size_t) j][(size_t) lane], expected[lane].getState1 (j)) << "lane " << lane << ", section " << j;
                ASSERT_EQ (lanes.s2[(size_t) j][(size_t) lane], expected[lane].getState2 (j)) << "lane " << lane << ", section " << j;
            }
        }
        position += length * oversamplingFactor;
    }
}

INSTANTIATE_TEST_SUITE_P (KernelSets, FilterKernels, ::testing::ValuesIn (kernelSets()),
                          [] (const auto& info)
                          {
                              std::string name (info.param->name);
                              name.erase (std::remove_if (name.begin(), name.end(), [] (char c) { return ! std::isalnum ((unsigned char) c); }), name.end());
                              return name;
                          });
