#include "effects/HalfbandOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cstring>

namespace velmora
{
namespace
{
typedef float Float4 __attribute__ ((vector_size (16))); // the four chains' lanes

inline Float4 load4 (const float* p) noexcept
{
    Float4 v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}

inline void store4 (float* p, Float4 v) noexcept
{
    std::memcpy (p, &v, sizeof (v));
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
    switch (chains.sections)
    {
        case 1: runDiagonals<1> (chains, n, input, output); break;
        case 2: runDiagonals<2> (chains, n, input, output); break;
        case 3: runDiagonals<3> (chains, n, input, output); break;
        case 4: runDiagonals<4> (chains, n, input, output); break;
        case 5: runDiagonals<5> (chains, n, input, output); break;
        case 6: runDiagonals<6> (chains, n, input, output); break;
        case 7: runDiagonals<7> (chains, n, input, output); break;
        case 8: runDiagonals<8> (chains, n, input, output); break;
        default: break;
    }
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
        stages[k].up = design (designs[k].transitionUp, designs[k].attenuationUp);
        stages[k].down = design (designs[k].transitionDown, designs[k].attenuationDown);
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
