#include "engine/AntiAliasFilter.h"

#include "engine/EngineConstants.h"
#include "engine/FastTan.h"
#include "engine/OscillatorLanes.h"

namespace velmora
{
void AntiAliasFilter::prepare (double deviceSampleRate) noexcept
{
    const double sampleRate = (double) oversamplingFactor * deviceSampleRate;
    reset();
    // 2 pi * 11000 / rate = pi * 22000 / rate.
    g = (float) fastTan (69115.03837897544 / sampleRate);
    R = 1.0f / Q;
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
