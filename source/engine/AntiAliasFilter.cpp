/*
 * Turns the device rate into the coefficients the sections share, and copies their states to and
 * from one chain of the lanes, section by section.
 */
#include "engine/AntiAliasFilter.h"

#include "engine/EngineConstants.h"
#include "engine/FastTan.h"
#include "engine/OscillatorLanes.h"

namespace velmora
{
namespace
{
constexpr double pi = 3.141592653589793;
} // namespace

void AntiAliasFilter::prepare (double deviceSampleRate) noexcept
{
    const double sampleRate = (double) oversamplingFactor * deviceSampleRate;
    reset();
    // At 48 kHz the sections run at 768 kHz, so the argument is about 0.09.
    g = (float) fastTan (pi * cornerHertz / sampleRate);
    R = 1.0f / Q;
    // Dividing once here leaves the per-sample formulas with multiplications only.
    h = 1.0f / (1.0f + g * R + g * g);
}

void AntiAliasFilter::reset() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}

void AntiAliasFilter::writeLane (OscillatorLanes& lanes, int chain) const noexcept
{
    for (size_t s = 0; s < (size_t) numSections; ++s)
    {
        lanes.s1[s][(size_t) chain] = s1[s];
        lanes.s2[s][(size_t) chain] = s2[s];
    }
}

void AntiAliasFilter::readLane (const OscillatorLanes& lanes, int chain) noexcept
{
    for (size_t s = 0; s < (size_t) numSections; ++s)
    {
        s1[s] = lanes.s1[s][(size_t) chain];
        s2[s] = lanes.s2[s][(size_t) chain];
    }
}
} // namespace velmora
