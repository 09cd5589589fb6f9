// The effects chain on its own, measured: what each switch and mix leaves untouched, the drive's
// aliasing and loudness, the chorus's width and pitch, the delay's timing, feedback, ping-pong and
// tone, the reverb's decay and width, the tails, and renders that do not depend on the blocks.
#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include "effects/EffectsChain.h"

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

using namespace velmora;

namespace
{
constexpr double rate = 48000.0;
constexpr double twoPi = 6.283185307179586;

/** Every parameter at its default, owned by the test. */
struct Parameters
{
    Parameters()
    {
        for (const auto& spec : parameterTable)
            values[(size_t) spec.param] = spec.defaultValue;
    }
    std::atomic<float>& operator[] (Param p) noexcept { return values[(size_t) p]; }
    // Passes on the addresses of the values above, so this object has to outlive a chain built on
    // it.
    VoiceParameters forChain() const
    {
        VoiceParameters::Addresses addresses {};
        for (size_t i = 0; i < values.size(); ++i)
            addresses[i] = &values[i];
        return VoiceParameters (addresses);
    }
    std::array<std::atomic<float>, numParameters> values {};
};

struct Stereo
{
    std::vector<float> left, right;
};

Stereo sine (double hertz, float amplitude, int length, double phaseRight = 0.0)
{
    Stereo s { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    for (int i = 0; i < length; ++i)
    {
        s.left[(size_t) i] = amplitude * (float) std::sin (twoPi * hertz * i / rate);
        s.right[(size_t) i] = amplitude * (float) std::sin (twoPi * hertz * i / rate + phaseRight);
    }
    return s;
}

/** Runs a signal through a fresh chain in blocks of `block` samples (the tempo 120 BPM). */
Stereo runChain (Parameters& params, Stereo signal, int block = 512, double bpm = 120.0, EffectsChain* keep = nullptr)
{
    EffectsChain own (params.forChain());
    auto& chain = keep != nullptr ? *keep : own;
    chain.prepare (rate, block);
    const int length = (int) signal.left.size();
    // The signal is a copy, processed in place and returned, so callers can still compare with
    // their input. The last block takes what remains: 24000 samples in blocks of 512 end with one
    // of 448.
    for (int done = 0; done < length; done += block)
    {
        const int n = std::min (block, length - done);
        chain.process (signal.left.data() + done, signal.right.data() + done, n, bpm);
    }
    return signal;
}

// Divides by the count asked for, so samples past the end count as silence and lower the result.
double rms (const std::vector<float>& x, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) count);
}

/** Magnitudes (full scale sine = 1) of a Blackman-Harris-windowed FFT of 2^order samples. */
std::vector<double> spectrum (const std::vector<float>& x, size_t from, int order)
{
    const int n = 1 << order;
    EXPECT_LE (from + (size_t) n, x.size()) << "the window lies within the signal";
    juce::dsp::FFT fft (order);
    // JUCE's frequency-only transform works in place and needs room for twice the FFT size.
    std::vector<float> data ((size_t) (2 * n), 0.0f);
    double windowSum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double t = twoPi * i / n;
        const double w = 0.35875 - 0.48829 * std::cos (t) + 0.14128 * std::cos (2 * t) - 0.01168 * std::cos (3 * t);
        data[(size_t) i] = (float) (w * x[from + (size_t) i]);
        windowSum += w;
    }
    fft.performFrequencyOnlyForwardTransform (data.data());
    std::vector<double> magnitudes ((size_t) n / 2);
    // A sine of amplitude A reaches A / 2 times the window's sum in its positive bin, the other
    // half lying in the negative frequencies. Doubling and dividing by the sum gives A back.
    for (size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = 2.0 * data[k] / windowSum;
    return magnitudes;
}

// The floor of 1e-12 makes silence read -240 dB instead of minus infinity.
double decibels (double x) { return 20.0 * std::log10 (std::max (x, 1.0e-12)); }
} // namespace

TEST (Effects, OffOrAtMixZeroLeaveTheInputAsItWas)
{
    const auto input = sine (330.0, 0.6f, 24000, 0.7);

    // Every effect off: the very same samples.
    Parameters params;
    const auto off = runChain (params, input);
    EXPECT_EQ (off.left, input.left);
    EXPECT_EQ (off.right, input.right);

    // Each effect on at mix 0: its input, within rounding.
    const std::pair<Param, Param> switches[] { { Param::fxDriveOn, Param::fxDriveMix }, { Param::fxChorusOn, Param::fxChorusMix },
                                               { Param::fxDelayOn, Param::fxDelayMix }, { Param::fxReverbOn, Param::fxReverbMix } };
    for (const auto& [on, mix] : switches)
    {
        Parameters one;
        one[on] = 1.0f;
        one[mix] = 0.0f;
        const auto out = runChain (one, input);
        for (size_t i = 0; i < input.left.size(); ++i)
        {
            ASSERT_NEAR (out.left[i], input.left[i], 1.0e-6f) << idOf (on) << " at " << i;
            ASSERT_NEAR (out.right[i], input.right[i], 1.0e-6f) << idOf (on) << " at " << i;
        }
    }
}

TEST (Effects, DriveDoesNotAliasAndKeepsItsLoudness)
{
    // A 5 kHz full-scale sine at 24 dB: its odd harmonics within the band (5 and 15 kHz) and nothing
    // else above -60 dBFS.
    Parameters params;
    params[Param::fxDriveOn] = 1.0f;
    params[Param::fxDrive] = 24.0f;
    // The first 8000 samples let the drive settle and the next 16384 fill the FFT window.
    // Harmonics above 24 kHz would fold back into the band: the fifth, 25 kHz, to 23 kHz and the
    // seventh, 35 kHz, to 13 kHz.
    const auto out = runChain (params, sine (5000.0, 1.0f, 8000 + (1 << 14)));
    const auto magnitudes = spectrum (out.left, 8000, 14);
    const double binHz = rate / (1 << 14);
    double worst = 0.0, worstHz = 0.0;
    // Bins are 2.93 Hz wide. Those within eight of 5 and 15 kHz are passed over because the window
    // spreads a partial over several bins, and bins 0 and 1, at and next to DC, are not judged.
    for (size_t k = 2; k < magnitudes.size(); ++k)
    {
        const double hz = (double) k * binHz;
        if (std::abs (hz - 5000.0) < 8 * binHz || std::abs (hz - 15000.0) < 8 * binHz)
            continue;
        if (magnitudes[k] > worst)
        {
            worst = magnitudes[k];
            worstHz = hz;
        }
    }
    EXPECT_LT (decibels (worst), -60.0) << "at " << worstHz << " Hz";

    // The loudness stays within 6 dB from no gain to the most.
    const auto input = sine (220.0, 0.5f, 24000);
    double levels[2] {};
    for (const int i : { 0, 1 })
    {
        Parameters p;
        p[Param::fxDriveOn] = 1.0f;
        p[Param::fxDrive] = i == 0 ? 0.0f : 36.0f;
        // Skips the first 0.1 s and measures the next 0.4 s, which holds 88 whole cycles of 220
        // Hz, so a cut cycle does not sway the level.
        levels[i] = rms (runChain (p, input).left, 4800, 19200);
    }
    EXPECT_LT (std::abs (decibels (levels[1]) - decibels (levels[0])), 6.0) << levels[0] << " vs " << levels[1];
}

TEST (Effects, ChorusWidensAMonoSoundWithoutMovingItsPitch)
{
    Parameters params;
    params[Param::fxChorusOn] = 1.0f;
    params[Param::fxChorusMix] = 1.0f;
    params[Param::fxChorusDepth] = 1.0f;
    // Three whole cycles of the chorus in the 2^17 samples measured below.
    params[Param::fxChorusRate] = (float) (3.0 * rate / (1 << 17));
    const int length = 4 * 48000;
    const auto out = runChain (params, sine (1000.0, 0.5f, length));

    double difference = 0.0;
    for (size_t i = 4800; i < out.left.size(); ++i)
        difference += std::abs (out.left[i] - out.right[i]);
    EXPECT_GT (difference / (double) (out.left.size() - 4800), 0.05) << "the channels differ";

    // Over whole cycles of the chorus the partial stays at 1 kHz: the spectrum's centroid around it.
    for (const auto* channel : { &out.left, &out.right })
    {
        // The window runs from sample 48000 to 179072, inside the 192000 rendered. At a chorus
        // rate of about 1.1 Hz it holds three cycles, over which the shifts up and down in pitch
        // cancel.
        const auto magnitudes = spectrum (*channel, 48000, 17);
        const double binHz = rate / (1 << 17);
        double weighted = 0.0, total = 0.0;
        // Weighting by power and staying within 900 to 1100 Hz keeps weak components elsewhere
        // from pulling the centre away.
        for (size_t k = (size_t) (900.0 / binHz); k < (size_t) (1100.0 / binHz); ++k)
        {
            weighted += magnitudes[k] * magnitudes[k] * (double) k * binHz;
            total += magnitudes[k] * magnitudes[k];
        }
        EXPECT_NEAR (weighted / total, 1000.0, 1.0);
    }
}

TEST (Effects, DelayEchoesOnTheBeatAtFeedbackTimesTheLastAndFollowsTheTempo)
{
    // A 20 ms burst of 500 Hz; synced at 120 BPM, "1/8 D" is 0.375 s: 18 000 samples.
    const auto burst = [] (int length)
    {
        auto s = sine (500.0, 0.5f, length);
        for (size_t i = 960; i < s.left.size(); ++i)
            s.left[i] = s.right[i] = 0.0f;
        return s;
    };
    Parameters params;
    params[Param::fxDelayOn] = 1.0f;
    params[Param::fxDelayMix] = 1.0f;
    params[Param::fxDelayFeedback] = 0.5f;
    params[Param::fxDelayTone] = 20000.0f;
    const auto out = runChain (params, burst (4 * 18000 + 2000));
    // Echo n begins at n * 18000 and is measured over the length of the burst, 960 samples.
    const auto echo = [&out] (const std::vector<float>& channel, int n) { return rms (channel, (size_t) (n * 18000), 960); };
    EXPECT_LT (rms (out.left, 0, 17990), 1.0e-6) << "nothing before the first echo";
    // At mix 1 the dry sound is gone and the first echo has the burst's own level, 0.5 / sqrt (2)
    // = 0.354. Feedback then halves it to 0.177 and 0.088. The tone sits at 20 kHz, far above the
    // 500 Hz burst, so that it hardly changes these ratios.
    EXPECT_NEAR (echo (out.left, 1), rms (burst (960).left, 0, 960), 0.01);
    for (int n = 2; n <= 3; ++n)
        EXPECT_NEAR (echo (out.left, n) / echo (out.left, n - 1), 0.5, 0.02) << "echo " << n;

    // Ping-pong: the echoes alternate, left first.
    params[Param::fxDelayPingPong] = 1.0f;
    // Both input channels carry the same burst, so the side an echo appears on comes from the
    // delay and not from the input.
    const auto pingPong = runChain (params, burst (4 * 18000 + 2000));
    EXPECT_GT (echo (pingPong.left, 1), 10.0 * echo (pingPong.right, 1));
    EXPECT_GT (echo (pingPong.right, 2), 10.0 * echo (pingPong.left, 2));
    EXPECT_GT (echo (pingPong.left, 3), 10.0 * echo (pingPong.right, 3));

    // The tone darkens each echo more: a 6 kHz burst loses more per echo than the 500 Hz one.
    Parameters dark;
    dark[Param::fxDelayOn] = 1.0f;
    dark[Param::fxDelayMix] = 1.0f;
    dark[Param::fxDelayFeedback] = 0.5f;
    dark[Param::fxDelayTone] = 2000.0f;
    auto high = sine (6000.0, 0.5f, 3 * 18000 + 2000);
    for (size_t i = 960; i < high.left.size(); ++i)
        high.left[i] = high.right[i] = 0.0f;
    const auto darkened = runChain (dark, high);
    // Feedback alone would give a ratio of 0.5. The tone at 2 kHz, well below the 6 kHz burst, has
    // to bring it under 0.2.
    EXPECT_LT (rms (darkened.left, 2 * 18000, 960) / rms (darkened.left, 18000, 960), 0.2);

    // At 60 BPM the first echo comes after 0.75 s.
    const auto slow = runChain (params, burst (40000), 512, 60.0);
    // Ping-pong is still on in these parameters and its first echo goes left, so the left channel
    // is the one to read. At 60 BPM the echo moves to sample 36000, and its place at 120 BPM,
    // 18000, must be silent.
    EXPECT_LT (rms (slow.left, 18000, 960), 1.0e-6);
    EXPECT_GT (rms (slow.left, 36000, 960), 0.1);
}

TEST (Effects, ReverbDecaysLongerWhenLargerAndNarrowsToMono)
{
    // RT60 from the energy decay of an impulse's tail: where it falls 30 dB below its start, x 2.
    const auto decayTime = [] (float size)
    {
        Parameters params;
        params[Param::fxReverbOn] = 1.0f;
        params[Param::fxReverbMix] = 1.0f;
        params[Param::fxReverbSize] = size;
        Stereo impulse { std::vector<float> (6 * 48000, 0.0f), std::vector<float> (6 * 48000, 0.0f) };
        impulse.left[0] = impulse.right[0] = 1.0f;
        const auto out = runChain (params, impulse);
        // Schroeder's backward integration of the energy.
        std::vector<double> energy (out.left.size() + 1, 0.0);
        // Each entry is the energy from sample i to the end, and the extra last entry is the zero
        // the sum starts from. This gives a curve that never rises, where the raw tail fluctuates.
        // If it falls 30 dB in 24000 samples, half a second, the result is 1 s.
        for (size_t i = out.left.size(); i-- > 0;)
            energy[i] = energy[i + 1] + (double) out.left[i] * out.left[i];
        const size_t start = 4800; // 100 ms in, past the early reflections
        for (size_t i = start; i < out.left.size(); ++i)
            if (10.0 * std::log10 (energy[i] / energy[start]) < -30.0)
                return 2.0 * (double) (i - start) / rate;
        // A tail that does not fall by 30 dB gives a huge time, which fails the comparisons below.
        return 1.0e9;
    };
    const double small = decayTime (0.2f), large = decayTime (0.9f);
    EXPECT_GT (large, 1.5 * small) << small << " s vs " << large << " s";
    // And each close to the decay time the size stands for (the damping shortens the highs').
    for (const auto& [size, measured] : { std::pair { 0.2f, small }, { 0.9f, large } })
        EXPECT_NEAR (measured, ReverbEffect::decaySeconds (size), 0.25 * ReverbEffect::decaySeconds (size)) << size;

    Parameters mono;
    mono[Param::fxReverbOn] = 1.0f;
    mono[Param::fxReverbMix] = 1.0f;
    mono[Param::fxReverbWidth] = 0.0f;
    // The phase of 1.3 makes the input channels differ, so equal outputs have to come from the
    // width setting. The first 50 ms are left out.
    const auto out = runChain (mono, sine (440.0, 0.5f, 24000, 1.3));
    for (size_t i = 2400; i < out.left.size(); ++i)
        ASSERT_NEAR (out.left[i], out.right[i], 1.0e-6f) << i;
}

TEST (Effects, TailsRingOnAfterTheSoundAndThenCostNothing)
{
    Parameters params;
    params[Param::fxDelayOn] = 1.0f;
    params[Param::fxReverbOn] = 1.0f;
    EffectsChain chain (params.forChain());
    chain.prepare (rate, 512);
    // Read at the tempo the chain is given below, because the delay time follows the tempo and the
    // tail is computed from these settings.
    const auto settings = EffectsChain::read (params.forChain(), 120.0);
    const double tail = EffectsChain::tailSeconds (settings);
    EXPECT_NEAR (tail, DelayEffect::tailSeconds (settings.delay) + ReverbEffect::tailSeconds (settings.reverb), 1.0e-9)
        << "the delay's echoes ring on through the reverb";

    auto signal = sine (440.0, 0.5f, 512);
    std::vector<float> silenceLeft (512, 0.0f), silenceRight (512, 0.0f);
    chain.process (signal.left.data(), signal.right.data(), 512, 120.0);
    std::array<int, 4> blocksWorking {};
    double lastLoud = 0.0;
    const int tailBlocks = (int) std::ceil (tail * rate / 512.0);
    // Ten blocks beyond the reported tail give the effects time to stop, which the last checks
    // need. The buffers are cleared each time because process writes its output into them.
    for (int b = 0; b < tailBlocks + 10; ++b)
    {
        std::fill (silenceLeft.begin(), silenceLeft.end(), 0.0f);
        std::fill (silenceRight.begin(), silenceRight.end(), 0.0f);
        chain.process (silenceLeft.data(), silenceRight.data(), 512, 120.0);
        for (int effect = 0; effect < 4; ++effect)
            blocksWorking[(size_t) effect] += chain.isWorking (effect) ? 1 : 0;
        // Block 10 covers samples 5632 to 6143 counted from the note's start, well before an echo
        // at 18000, so this level comes from the reverb.
        if (b == 10)
            lastLoud = rms (silenceLeft, 0, 512);
    }
    EXPECT_GT (lastLoud, 1.0e-3) << "the tail sounds after the note";
    const int delayBlocks = (int) (DelayEffect::tailSeconds (settings.delay) * rate / 512.0);
    EXPECT_NEAR (blocksWorking[2], delayBlocks, 2) << "the delay rings for its tail";
    const int reverbBlocks = (int) (ReverbEffect::tailSeconds (settings.reverb) * rate / 512.0);
    // The echoes keep feeding the reverb, so it works for at least its own tail and at most about
    // the two tails together.
    EXPECT_GE (blocksWorking[3], reverbBlocks) << "the reverb rings on after the echoes";
    EXPECT_LE (blocksWorking[3], tailBlocks + 1) << "within the reported tail";
    EXPECT_EQ (blocksWorking[0] + blocksWorking[1], 0) << "the effects that are off never work";
    EXPECT_FALSE (chain.isWorking (2));
    EXPECT_FALSE (chain.isWorking (3));
    // The last block goes in as zeros and must come out as exact zeros; a decaying remnant,
    // however small, would fail.
    for (float s : silenceLeft)
        ASSERT_EQ (s, 0.0f) << "and then the chain does nothing";
}

TEST (Effects, RendersDoNotDependOnTheBlocks)
{
    const auto render = [] (Param effect, int block)
    {
        Parameters params;
        params[effect] = 1.0f;
        // These settings are the same in each render, but only the chosen effect is switched on.
        // Little feedback and a small reverb size keep the tails short enough for the 2.5 s of
        // silence that follow the sound.
        params[Param::fxDelayPingPong] = 1.0f;
        params[Param::fxDelayMix] = 0.5f;
        params[Param::fxDelayFeedback] = 0.2f;
        params[Param::fxReverbSize] = 0.1f;
        auto input = sine (220.0, 0.4f, 3 * 48000, 0.3);
        for (size_t i = 24000; i < input.left.size(); ++i)
            input.left[i] = input.right[i] = 0.0f; // then the tails, to their end
        return runChain (params, input, block);
    };
    for (const auto effect : { Param::fxDriveOn, Param::fxChorusOn, Param::fxDelayOn, Param::fxReverbOn })
    {
        const auto reference = render (effect, 512);
        // 64 divides the reference block and 1000 is longer than it. 37 divides neither that block
        // nor the length of 144000, so its blocks end at shifting places and the last holds 33
        // samples.
        for (const int block : { 64, 1000, 37 })
        {
            const auto out = render (effect, block);
            size_t first = 0;
            // Equality is exact, with no tolerance. The index of the first difference can be set
            // against the block size, which shows whether the renders part at a block's edge.
            while (first < out.left.size() && out.left[first] == reference.left[first] && out.right[first] == reference.right[first])
                ++first;
            EXPECT_EQ (first, out.left.size()) << idOf (effect) << " in blocks of " << block << ": first difference at " << first;
        }
    }
}
