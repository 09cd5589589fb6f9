// The engine against the reference voices (tests/engine/reference: each voice rendered on its own,
// the straightforward way, by the framework's synthesiser), sample for sample and bit for bit:
// random notes, wheel moves, parameter and envelope changes and block sizes, every filter type and
// off, at 44.1, 48, 96 and 192 kHz, stereo and mono, with every lane kernel set this processor
// runs. The engine renders the voices together in lane batches (EnsembleSynthesiser) and each
// voice alone (SynthVoice::renderNextBlock, a batch of one).
#include <gtest/gtest.h>

#include "EngineSession.h"
#include "engine/LaneBatches.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace velmora;

namespace
{
using namespace velmora::testing;

/** Index of the first value whose bits differ, or -1. */
template <typename T>
long firstDifference (const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp (&a[i], &b[i], sizeof (T)) != 0)
            return (long) i;
    return -1;
}

/** Same bits in the output and in the ladder states; a message names the first difference. */
::testing::AssertionResult sameBits (const Result& engine, const Result& reference)
{
    if (const auto i = firstDifference (engine.samples, reference.samples); i >= 0)
        return ::testing::AssertionFailure() << "output differs from sample " << i;
    if (const auto i = firstDifference (engine.ladderPoles, reference.ladderPoles); i >= 0)
        return ::testing::AssertionFailure() << "ladder state differs at " << i;
    return ::testing::AssertionSuccess();
}

/** The session on every kernel set, together and alone, against the reference. */
void expectEngineMatchesReference (const Session& session, const std::string& what)
{
    const auto reference = session.render ({ Engine::reference });
    for (const auto* kernels : kernelSets())
        for (const auto kind : { Engine::ensemble, Engine::voicesAlone })
            EXPECT_TRUE (sameBits (session.render ({ kind, kernels }), reference))
                << kernels->name << (kind == Engine::ensemble ? ", together: " : ", each alone: ") << what;
}

/** How much of a render is clearly audible. */
long loudSamples (const Result& result)
{
    return std::count_if (result.samples.begin(), result.samples.end(), [] (float s) { return std::abs (s) > 0.01f; });
}
} // namespace

class EngineMatchesTheReference : public ::testing::TestWithParam<double> {};

TEST_P (EngineMatchesTheReference, EveryFilterTypeAndOff)
{
    const double rate = GetParam();
    for (int type = -1; type < numFilterTypes; ++type)
    {
        Session session { rate, type, (unsigned) (1000 * type + (int) rate) };

        // The session must exercise the voices: it sounds, and not only for a moment.
        const auto reference = session.render ({ Engine::reference });
        ASSERT_GT (loudSamples (reference), (long) reference.samples.size() / 10) << "type " << type;

        expectEngineMatchesReference (session, "filter type " + std::to_string (type) + " at " + std::to_string (rate) + " Hz");
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, EngineMatchesTheReference, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const auto& info) { return std::to_string ((int) info.param); });

TEST (EngineMatchesTheReference, MonoOutputBlockSizesLongSessionsAndMixedVoices)
{
    const struct
    {
        const char* what;
        int channels, maxBlock, blocks;
        double rate;
        int type, voices, numFrames;
        double oddVoiceRate;
    } cases[] {
        { "one channel", 1, 512, 60, 48000.0, 23, defaultVoices, 1, 0.0 },
        { "blocks of at most 16 samples", 2, 16, 400, 44100.0, 10, defaultVoices, 1, 0.0 },
        { "large blocks", 2, 2048, 40, 96000.0, 3, defaultVoices, 1, 0.0 },
        { "a long session with stolen voices", 2, 512, 600, 48000.0, 17, defaultVoices, 1, 0.0 },
        { "voices reading two frames", 2, 512, 120, 48000.0, 19, defaultVoices, 2, 0.0 },
        { "voices prepared at two rates", 2, 512, 120, 48000.0, 5, defaultVoices, 1, 96000.0 },
        { "more voices than lanes", 2, 512, 200, 44100.0, 13, 2 * numLanes + 1, 1, 0.0 },
        { "more voices than lanes, two frames", 2, 512, 200, 48000.0, -1, 2 * numLanes + 1, 2, 0.0 },
    };
    for (const auto& c : cases)
    {
        Session session { c.rate, c.type, 77u + (unsigned) c.blocks };
        session.channels = c.channels;
        session.maxBlock = c.maxBlock;
        session.blocks = c.blocks;
        session.voices = c.voices;
        session.numFrames = c.numFrames;
        session.oddVoiceRate = c.oddVoiceRate;
        expectEngineMatchesReference (session, c.what);
    }
}

TEST (LaneKernels, TheBaselineComesFirstAndTheWidestSetRunsHere)
{
    ASSERT_GE (LaneKernels::getNumBuilt(), 1);
    EXPECT_EQ (&LaneKernels::getBuilt (0), &LaneKernels::baseline());
    EXPECT_TRUE (LaneKernels::baseline().isSupported());

    // The widest set is the last built set this processor runs.
    const LaneKernels* widest = nullptr;
    for (int i = 0; i < LaneKernels::getNumBuilt(); ++i)
        if (LaneKernels::getBuilt (i).isSupported())
            widest = &LaneKernels::getBuilt (i);
    EXPECT_EQ (&LaneKernels::widest(), widest);
}

TEST (LaneBatches, EqualKeysShareBatchesOfAtMostTheLaneCountInItemOrder)
{
    const struct
    {
        std::vector<int> keys;
        std::vector<std::vector<int>> batches; // items, batch by batch
    } cases[] {
        { {}, {} },
        { { 7 }, { { 0 } } },
        { { 7, 7, 7, 7 }, { { 0, 1, 2, 3 } } },
        { { 1, 2, 1, 2 }, { { 0, 2 }, { 1, 3 } } },
        { { 5, 5, 5, 5, 5, 5, 5, 5, 5 }, { { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, { 8 } } },
        { { 1, 2, 1, 1, 1, 1, 2, 3 }, { { 0, 2, 3, 4 }, { 1, 6 }, { 5 }, { 7 } } },
    };
    static_assert (numLanes == 4, "the cases are written for four lanes");
    LaneBatches batches;
    for (const auto& c : cases)
    {
        batches.group (c.keys.data(), (int) c.keys.size());
        std::vector<std::vector<int>> got;
        for (const auto& batch : batches)
            got.emplace_back (batch.items.begin(), batch.items.begin() + batch.size);
        EXPECT_EQ (got, c.batches) << c.keys.size() << " items";
    }
}

TEST (EngineMatchesTheReference, UnisonStereoWidthScanningAndVelocity)
{
    // Random sessions that also move unison, detune, width, velocity, scanning, the scan position
    // and its envelope depth, and grow, shrink and edit the scanned bank between blocks.
    const struct
    {
        const char* what;
        double rate;
        int type, voices, channels, maxBlock, blocks;
        float unison, width, scan;
    } cases[] {
        { "filter off, four voices", 48000.0, -1, defaultVoices, 2, 512, 120, 4.0f, 1.0f, 1.0f },
        { "ladder, sixteen voices", 44100.0, 23, maxRenderedVoices, 2, 512, 120, 3.0f, 0.7f, 0.0f },
        { "state-variable, sixteen voices, scanning", 96000.0, 11, maxRenderedVoices, 2, 256, 120, 8.0f, 0.0f, 1.0f },
        { "one-pole, nine voices", 48000.0, 3, 2 * numLanes + 1, 2, 512, 120, 2.0f, 1.0f, 1.0f },
        { "one output channel", 48000.0, 19, 6, 1, 512, 80, 5.0f, 1.0f, 1.0f },
        { "blocks below the sub-blocks", 44100.0, 17, 5, 2, 24, 300, 6.0f, 0.5f, 1.0f },
    };
    for (const auto& c : cases)
    {
        Session session { c.rate, c.type, 9000u + (unsigned) c.voices * 7u + (unsigned) c.type };
        session.newFeatures = true;
        session.voices = c.voices;
        session.channels = c.channels;
        session.maxBlock = c.maxBlock;
        session.blocks = c.blocks;
        session.unison = c.unison;
        session.width = c.width;
        session.scan = c.scan;
        const auto reference = session.render ({ Engine::reference });
        ASSERT_GT (loudSamples (reference), (long) reference.samples.size() / 20) << c.what;
        expectEngineMatchesReference (session, c.what);
    }
}
