// Fixed sessions rendered through the engine, reduced to one number each. The expected values were
// taken from the engine as it rendered before its lanes were rewritten, so they pin the sound down
// to the bit: on every kernel set of this processor, with the voices together and each alone, for
// the reference voices too, and on every processor the engine is built for (`make arm64` runs this
// suite on AArch64).
#include <gtest/gtest.h>

#include "EngineSession.h"

#include <cstdint>
#include <cstring>

using namespace velmora;
using namespace velmora::testing;

namespace
{
/** FNV-1a over the bits of every sample and every ladder pole. */
std::uint64_t checksum (const Result& result)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash] (const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*> (data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    add (result.samples.data(), result.samples.size() * sizeof (float));
    add (result.ladderPoles.data(), result.ladderPoles.size() * sizeof (double));
    return hash;
}

struct Expected
{
    double rate;
    int filterType; // -1: filter off
    std::uint64_t checksum;
};
} // namespace

TEST (EngineChecksum, FixedSessionsRenderTheSameBits)
{
    const Expected cases[] {
        { 48000.0, -1, 0x77ed4cbf5759e8bdull },
        { 44100.0, 3, 0x119db42c34548371ull },   // LPF 24
        { 96000.0, 11, 0x88875f061b45075dull },  // SVF 24
        { 48000.0, 19, 0x75bbf58d3a1cad30ull },  // Ladder 24
        { 192000.0, 23, 0xc5239662bce927d5ull }, // Ladder 48
    };
    for (const auto& c : cases)
    {
        Session session { c.rate, c.filterType, 4242u };
        EXPECT_EQ (checksum (session.render ({ Engine::reference })), c.checksum)
            << "reference, filter type " << c.filterType << " at " << c.rate << " Hz";
        for (const auto* kernels : kernelSets())
            for (const auto kind : { Engine::ensemble, Engine::voicesAlone })
                EXPECT_EQ (checksum (session.render ({ kind, kernels })), c.checksum)
                    << kernels->name << (kind == Engine::ensemble ? " together" : " alone") << ", filter type "
                    << c.filterType << " at " << c.rate << " Hz";
    }
}
