#include "effects/HalfbandOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace velmora
{
namespace
{
/** A chain of first-order allpass sections (in the lower rate's z), as the half-band structure
    runs them: y = a x + s; s = x - a y. */
inline float allpassChain (const float* coefficients, float* state, size_t count, float x) noexcept
{
    for (size_t n = 0; n < count; ++n)
    {
        const float y = coefficients[n] * x + state[n];
        state[n] = x - coefficients[n] * y;
        x = y;
    }
    return x;
}

/** The half-band design's coefficients: the even ones run the direct chain, the odd ones the
    delayed chain. */
void design (float transition, float attenuation, std::vector<float>& direct, std::vector<float>& delayed)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, attenuation);
    direct.clear();
    delayed.clear();
    for (int i = 0; i < structure.alpha.size(); ++i)
        (i % 2 == 0 ? direct : delayed).push_back ((float) structure.alpha[i]);
}
} // namespace

void HalfbandOversampler::prepare (const std::vector<StageDesign>& designs, int maximumSamples)
{
    stages.assign (designs.size(), {});
    for (size_t k = 0; k < designs.size(); ++k)
    {
        auto& stage = stages[k];
        design (designs[k].transitionUp, designs[k].attenuationUp, stage.directUp, stage.delayedUp);
        design (designs[k].transitionDown, designs[k].attenuationDown, stage.directDown, stage.delayedDown);
        for (int c = 0; c < 2; ++c)
        {
            stage.directUpState[(size_t) c].assign (stage.directUp.size(), 0.0f);
            stage.delayedUpState[(size_t) c].assign (stage.delayedUp.size(), 0.0f);
            stage.directDownState[(size_t) c].assign (stage.directDown.size(), 0.0f);
            stage.delayedDownState[(size_t) c].assign (stage.delayedDown.size(), 0.0f);
        }
    }
    levels.assign (designs.size() + 1, {});
    for (size_t k = 0; k < levels.size(); ++k)
        for (auto& channel : levels[k])
            channel.assign ((size_t) std::max (1, maximumSamples) << k, 0.0f);
    reset();
}

void HalfbandOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        for (int c = 0; c < 2; ++c)
            for (auto* state : { &stage.directUpState[(size_t) c], &stage.delayedUpState[(size_t) c], &stage.directDownState[(size_t) c],
                                 &stage.delayedDownState[(size_t) c] })
                std::fill (state->begin(), state->end(), 0.0f);
        stage.downDelay = {};
    }
}

void HalfbandOversampler::up (const float* left, const float* right, int n) noexcept
{
    if (levels.empty())
        return;
    std::copy (left, left + n, levels[0][0].begin());
    std::copy (right, right + n, levels[0][1].begin());

    size_t count = (size_t) n;
    for (size_t k = 0; k < stages.size(); ++k, count *= 2)
    {
        auto& s = stages[k];
        const auto* inL = levels[k][0].data();
        const auto* inR = levels[k][1].data();
        auto* outL = levels[k + 1][0].data();
        auto* outR = levels[k + 1][1].data();
        const size_t direct = s.directUp.size(), delayed = s.delayedUp.size();
        for (size_t i = 0; i < count; ++i)
        {
            // Four independent chains: both channels' direct and delayed paths.
            outL[2 * i] = allpassChain (s.directUp.data(), s.directUpState[0].data(), direct, inL[i]);
            outR[2 * i] = allpassChain (s.directUp.data(), s.directUpState[1].data(), direct, inR[i]);
            outL[2 * i + 1] = allpassChain (s.delayedUp.data(), s.delayedUpState[0].data(), delayed, inL[i]);
            outR[2 * i + 1] = allpassChain (s.delayedUp.data(), s.delayedUpState[1].data(), delayed, inR[i]);
        }
    }
}

void HalfbandOversampler::down (float* left, float* right, int n) noexcept
{
    if (levels.empty())
        return;
    for (size_t k = stages.size(); k-- > 0;)
    {
        auto& s = stages[k];
        const size_t count = (size_t) n << k;
        const auto* inL = levels[k + 1][0].data();
        const auto* inR = levels[k + 1][1].data();
        auto* outL = k == 0 ? left : levels[k][0].data();
        auto* outR = k == 0 ? right : levels[k][1].data();
        const size_t direct = s.directDown.size(), delayed = s.delayedDown.size();
        for (size_t i = 0; i < count; ++i)
        {
            const float directL = allpassChain (s.directDown.data(), s.directDownState[0].data(), direct, inL[2 * i]);
            const float directR = allpassChain (s.directDown.data(), s.directDownState[1].data(), direct, inR[2 * i]);
            const float delayedL = allpassChain (s.delayedDown.data(), s.delayedDownState[0].data(), delayed, inL[2 * i + 1]);
            const float delayedR = allpassChain (s.delayedDown.data(), s.delayedDownState[1].data(), delayed, inR[2 * i + 1]);
            outL[i] = (s.downDelay[0] + directL) * 0.5f;
            outR[i] = (s.downDelay[1] + directR) * 0.5f;
            s.downDelay[0] = delayedL;
            s.downDelay[1] = delayedR;
        }
    }
}
} // namespace velmora
