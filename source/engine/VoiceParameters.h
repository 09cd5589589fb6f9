#pragma once

#include <array>
#include <atomic>

#include "engine/CurvedAdsr.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** The parameters a voice reads by itself while it renders, as the addresses of their atomic raw
    (denormalised) values, by Param: looked up once, in one loop over the parameter table, by
    whoever owns the parameters. Pitch and the filter switches are read once per render call, the
    filter cutoff and depth at every sample. Any thread. */
class VoiceParameters
{
public:
    using Addresses = std::array<const std::atomic<float>*, numParameters>;

    VoiceParameters() = default;
    explicit VoiceParameters (const Addresses& valueAddresses) noexcept : addresses (valueAddresses) {}

    /** A parameter's raw value (the address must be set). */
    float read (Param p) const noexcept { return addresses[(size_t) p]->load (std::memory_order_relaxed); }
    const std::atomic<float>* address (Param p) const noexcept { return addresses[(size_t) p]; }

    /** Whether every parameter's address is set, as a voice needs. */
    bool isComplete() const noexcept
    {
        for (const auto* a : addresses)
            if (a == nullptr)
                return false;
        return true;
    }

private:
    Addresses addresses {};
};

/** What the owner pushes into every voice before every block: both envelopes' settings, the
    master volume in decibels and the block's length in samples (over which the scan position
    moves from the last block's value to this one's; 0 when unknown: each render call is then
    taken as a block). */
struct VoiceBlockSettings
{
    CurvedAdsr::Settings amp, filter;
    float outputLevelDb = 0.0f;
    int blockSamples = 0;
};
} // namespace velmora
