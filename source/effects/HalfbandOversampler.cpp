#include "effects/HalfbandOversampler.h"

#include "effects/FloatVectors.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace velmora
{
namespace
{
/** Calls f with std::integral_constant<int, count> for a count of 1 .. maxCount (nothing for
    another count): the kernels below are built for each count, so their loops unroll. */
template <int maxCount, int count = 1, typename F>
void withCount (int wanted, F&& f) noexcept
{
    if constexpr (count <= maxCount)
    {
        if (wanted == count)
            f (std::integral_constant<int, count> {});
        else
            withCount<maxCount, count + 1> (wanted, f);
    }
}

/** The first frames of a and b, and their second frames. */
inline Float4 firstFrames (Float4 a, Float4 b) noexcept { return __builtin_shufflevector (a, b, 0, 1, 4, 5); }
inline Float4 secondFrames (Float4 a, Float4 b) noexcept { return __builtin_shufflevector (a, b, 2, 3, 6, 7); }

/** An FIR direction's taps and buffers for a history in front of room for `maximumFrames` (of
    the lower rate). */
HalfbandOversampler::HalfbandFir designFir (float transition, float attenuation, int maximumFrames)
{
    const auto coefficients = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (transition, attenuation);
    const auto& c = coefficients->coefficients;
    const int centre = c.size() / 2;
    HalfbandOversampler::HalfbandFir fir;
    for (int k = 0; centre + 2 * k + 1 < c.size(); ++k)
        fir.taps.push_back (c[centre + 2 * k + 1]);
    jassert (! fir.taps.empty() && fir.taps.size() <= (size_t) HalfbandOversampler::maxFirPairs);
    fir.taps.resize (std::clamp (fir.taps.size(), (size_t) 1, (size_t) HalfbandOversampler::maxFirPairs));
    // The frame halfway between x[t - P] and x[t - P + 1] reaches back to x[t - 2P + 1].
    fir.historyFrames = 2 * (int) fir.taps.size() - 1;
    for (auto* frames : { &fir.frames, &fir.oddFrames })
        frames->assign ((size_t) (2 * (fir.historyFrames + maximumFrames)), 0.0f);
    return fir;
}

/** For t = 0, 2, .. < n, the frames halfway between x[t - P] and x[t - P + 1] and those after them,
    from the sums of the P pairs of frames around them times the taps (`scale` times the design's),
    for t and t + 1 at once: take (t, halfway, after) gets the two halfway frames and the two frames
    x[t - P + 1], x[t - P + 2]. x[0] is frames[historyFrames]. */
template <int P, typename Take>
void halfwayFrames (const HalfbandOversampler::HalfbandFir& fir, float scale, int n, Take&& take) noexcept
{
    Float4 g[P];
    for (int k = 0; k < P; ++k)
        g[k] = Float4 {} + scale * fir.taps[(size_t) k];
    const float* x = fir.frames.data() + 2 * (fir.historyFrames - P);
    for (int t = 0; t < n; t += 2, x += 4)
    {
        // x points at frame t - P, the one before the halfway frame.
        Float4 sum = g[0] * (load4 (x) + load4 (x + 2));
        for (int k = 1; k < P; ++k)
            sum += g[k] * (load4 (x - 2 * k) + load4 (x + 2 + 2 * k));
        take (t, sum, load4 (x + 2));
    }
}

template <typename Take>
void forPairs (const HalfbandOversampler::HalfbandFir& fir, float scale, int n, Take&& take) noexcept
{
    withCount<HalfbandOversampler::maxFirPairs> ((int) fir.taps.size(),
                                                 [&] (auto pairs) noexcept { halfwayFrames<decltype (pairs)::value> (fir, scale, n, take); });
}

/** Keeps the last historyFrames frames of a buffer that holds n new ones after them. */
void keepHistory (std::vector<float>& frames, int historyFrames, int n) noexcept
{
    std::memmove (frames.data(), frames.data() + 2 * n, sizeof (float) * (size_t) (2 * historyFrames));
}

/** Takes n frames at `in` up to 2n at `out` (n even): each output pair is a frame halfway between
    two input frames (the taps doubled: half the frames of the higher rate are zero) and the input
    frame after it; the delay is the centre tap's, 2P - 1 frames of the higher rate. */
void firUp (HalfbandOversampler::HalfbandFir& fir, const float* in, float* out, int n) noexcept
{
    std::memcpy (fir.frames.data() + 2 * fir.historyFrames, in, sizeof (float) * (size_t) (2 * n));
    forPairs (fir, 2.0f, n,
              [out] (int t, Float4 halfway, Float4 frames) noexcept
              {
                  store4 (out + 4 * t, firstFrames (halfway, frames));
                  store4 (out + 4 * t + 4, secondFrames (halfway, frames));
              });
    keepHistory (fir.frames, fir.historyFrames, n);
}

/** Brings 2n frames at `in` down to n at `out` (n even). Output t is the filter at frame 2t of the
    input: the odd frame 2t - (2P - 1) times the centre tap (0.5), and the pairs of even frames
    around it times the taps, which is the halfway sum over the even frames alone. */
void firDown (HalfbandOversampler::HalfbandFir& fir, const float* in, float* out, int n) noexcept
{
    const int history = fir.historyFrames;
    float* even = fir.frames.data() + 2 * history;
    float* odd = fir.oddFrames.data() + 2 * history;
    for (int t = 0; t < n; t += 2)
    {
        const Float4 a = load4 (in + 4 * t), b = load4 (in + 4 * t + 4);
        store4 (even + 2 * t, firstFrames (a, b));
        store4 (odd + 2 * t, secondFrames (a, b));
    }
    const int pairs = (int) fir.taps.size();
    const float* centre = fir.oddFrames.data() + 2 * (history - pairs); // odd frame t - P
    forPairs (fir, 1.0f, n,
              [out, centre] (int t, Float4 halfway, Float4) noexcept { store4 (out + 2 * t, halfway + 0.5f * load4 (centre + 2 * t)); });
    keepHistory (fir.frames, history, n);
    keepHistory (fir.oddFrames, history, n);
}

/** Runs the four chains of K sections over n samples: input(t) gives the lanes' input for sample
    t, output(t, y) takes their outputs. The sections run along diagonals d = t + j; each diagonal
    works from section K - 1 down to 0, so section j still finds section j - 1's output of the
    diagonal before. The first and last K - 1 diagonals hold fewer sections (those whose samples
    lie in this call). */
template <int K, typename Input, typename Output>
void runDiagonals (HalfbandOversampler::Chains& chains, int n, Input&& input, Output&& output) noexcept
{
    Float4 a[K], s[K], pipe[K];
    for (int j = 0; j < K; ++j)
    {
        a[j] = load4 (chains.coefficients[(size_t) j].data());
        s[j] = load4 (chains.state[(size_t) j].data());
        pipe[j] = Float4 {};
    }
    const auto section = [&] (int j, Float4 x) noexcept
    {
        const Float4 y = a[j] * x + s[j];
        s[j] = x - a[j] * y;
        pipe[j] = y;
    };
    const auto diagonal = [&] (int d, int low, int high) noexcept
    {
        for (int j = high; j >= low; --j)
            section (j, j == 0 ? input (d) : pipe[j - 1]);
        if (d >= K - 1)
            output (d - (K - 1), pipe[K - 1]);
    };

    const int last = n + K - 2;
    int d = 0;
    for (; d < std::min (K - 1, n); ++d)
        diagonal (d, 0, d);
    for (; d < n; ++d)
    {
        // Every section on these diagonals: unrolled.
        for (int j = K - 1; j > 0; --j)
            section (j, pipe[j - 1]);
        section (0, input (d));
        output (d - (K - 1), pipe[K - 1]);
    }
    for (; d <= last; ++d)
        diagonal (d, std::max (0, d - n + 1), std::min (K - 1, d));

    for (int j = 0; j < K; ++j)
        store4 (chains.state[(size_t) j].data(), s[j]);
}

template <typename Input, typename Output>
void runChains (HalfbandOversampler::Chains& chains, int n, Input&& input, Output&& output) noexcept
{
    withCount<HalfbandOversampler::maxSections> (chains.sections, [&] (auto sections) noexcept
                                                 { runDiagonals<decltype (sections)::value> (chains, n, input, output); });
}

/** The half-band design's coefficients laid out as four lanes: the even ones run the direct
    paths, the odd ones the delayed paths. */
HalfbandOversampler::Chains design (float transition, float attenuation)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, attenuation);
    HalfbandOversampler::Chains chains;
    const int count = structure.alpha.size();
    chains.sections = (count + 1) / 2;
    jassert (chains.sections >= 1 && chains.sections <= HalfbandOversampler::maxSections);
    chains.sections = std::clamp (chains.sections, 1, HalfbandOversampler::maxSections);
    for (int j = 0; j < chains.sections; ++j)
    {
        const auto direct = 2 * j < count ? (float) structure.alpha[2 * j] : 1.0f;
        const auto delayed = 2 * j + 1 < count ? (float) structure.alpha[2 * j + 1] : 1.0f;
        chains.coefficients[(size_t) j] = { direct, direct, delayed, delayed };
    }
    return chains;
}
} // namespace

void HalfbandOversampler::prepare (const std::vector<StageDesign>& designs, int maximumSamples)
{
    stages.assign (designs.size(), {});
    for (size_t k = 0; k < designs.size(); ++k)
    {
        const auto& d = designs[k];
        auto& stage = stages[k];
        stage.fir = d.fir;
        // An FIR stage works on pairs of frames: it cannot be the one next to the base rate,
        // whose calls may hold an odd count.
        jassert (! d.fir || k > 0);
        const int lowerFrames = std::max (1, maximumSamples) << k;
        if (d.fir)
        {
            stage.firUp = designFir (d.transitionUp, d.attenuationUp, lowerFrames);
            stage.firDown = designFir (d.transitionDown, d.attenuationDown, lowerFrames);
        }
        else
        {
            stage.up = design (d.transitionUp, d.attenuationUp);
            stage.down = design (d.transitionDown, d.attenuationDown);
        }
    }
    levels.assign (designs.size() + 1, {});
    for (size_t k = 0; k < levels.size(); ++k)
        levels[k].assign ((size_t) (2 * std::max (1, maximumSamples)) << k, 0.0f);
    reset();
}

void HalfbandOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        for (auto* chains : { &stage.up, &stage.down })
            for (auto& lanes : chains->state)
                lanes.fill (0.0f);
        stage.downDelay = {};
        for (auto* fir : { &stage.firUp, &stage.firDown })
            for (auto* frames : { &fir->frames, &fir->oddFrames })
                std::fill (frames->begin(), frames->end(), 0.0f);
    }
}

void HalfbandOversampler::up (const float* left, const float* right, int n) noexcept
{
    if (levels.empty())
        return;
    auto* base = levels[0].data();
    for (int i = 0; i < n; ++i)
    {
        base[2 * i] = left[i];
        base[2 * i + 1] = right[i];
    }

    int count = n;
    for (size_t k = 0; k < stages.size(); ++k, count *= 2)
    {
        const float* in = levels[k].data();
        float* out = levels[k + 1].data();
        if (stages[k].fir)
        {
            firUp (stages[k].firUp, in, out, count);
            continue;
        }
        // Each frame feeds both paths; the direct paths give the even frames, the delayed the odd.
        runChains (
            stages[k].up, count, [in] (int t) noexcept { return Float4 { in[2 * t], in[2 * t + 1], in[2 * t], in[2 * t + 1] }; },
            [out] (int t, Float4 y) noexcept { store4 (out + 4 * t, y); });
    }
}

void HalfbandOversampler::down (float* left, float* right, int n) noexcept
{
    if (levels.empty())
        return;
    for (size_t k = stages.size(); k-- > 0;)
    {
        auto& stage = stages[k];
        const float* in = levels[k + 1].data();
        float* out = levels[k].data();
        if (stage.fir)
        {
            firDown (stage.firDown, in, out, n << k);
            continue;
        }
        float delayedLeft = stage.downDelay[0], delayedRight = stage.downDelay[1];
        // The even frames run the direct paths, the odd ones the delayed; each output is the mean
        // of the direct paths' output and the delayed paths' output one sample before.
        runChains (
            stage.down, n << k, [in] (int t) noexcept { return load4 (in + 4 * t); },
            [out, &delayedLeft, &delayedRight] (int t, Float4 y) noexcept
            {
                out[2 * t] = (delayedLeft + y[0]) * 0.5f;
                out[2 * t + 1] = (delayedRight + y[1]) * 0.5f;
                delayedLeft = y[2];
                delayedRight = y[3];
            });
        stage.downDelay = { delayedLeft, delayedRight };
    }
    const auto* base = levels[0].data();
    for (int i = 0; i < n; ++i)
    {
        left[i] = base[2 * i];
        right[i] = base[2 * i + 1];
    }
}
} // namespace velmora
