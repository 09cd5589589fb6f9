// Fixed sessions rendered through the engine, reduced to one number each, so they pin the sound down
// to the bit: on every kernel set of this processor, with the voices together and each alone, for
// the reference voices too, and on every processor the engine is built for (`make arm64` runs this
// suite on AArch64). The expected values were taken from the reference voices once a render stopped
// depending on where blocks are split (every MIDI event at its own sample, no filter state snapped
// at the end of a call, voices always added into the output); before, the lanes were checked
// against values the engine rendered before they were rewritten.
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
        { 48000.0, -1, 0x937f26bc42b854d9ull },
        { 44100.0, 3, 0xfe9e8e760acab2f5ull },   // LPF 24
        { 96000.0, 11, 0x0bb30942f5ed4cf1ull },  // SVF 24
        { 48000.0, 19, 0x6ea864c26b51e4acull },  // Ladder 24
        { 192000.0, 23, 0x22092418ad2793a2ull }, // Ladder 48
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
