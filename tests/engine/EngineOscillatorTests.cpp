// The oscillator stage's kernel against the oscillator and anti-alias sections of a voice alone
// (tests/engine/reference), bit for bit, at the edges the random sessions do not reach: phases at
// the end of the table, increments from nothing to several tables per step (where a phase wraps
// more than once), lanes that differ, and a polarity of -1.
#include <gtest/gtest.h>

#include "EngineSession.h"
#include "engine/AntiAliasFilter.h"
#include "engine/LaneKernels.h"
#include "reference/ReferenceAntiAliasFilter.h"
#include "reference/ReferenceOscillator.h"

#include <cstring>
#include <vector>

using namespace velmora;

TEST (OscillatorLanes, EveryLaneWrapsAndFiltersAsTheVoiceAlone)
{
    WaveFrame frame;
    juce::Random random (5);
    for (auto& v : frame)
        v = random.nextFloat() * 2.0f - 1.0f;

    constexpr double size = (double) frameSize;
    const struct
    {
        const char* what;
        PerLane<double> phase, increment;
    } cases[] {
        { "small steps", { 0.0, 10.5, 2047.75, 1000.0 }, { 0.01, 1.0, 27.3, 0.5 } },
        { "half a table", { 2047.9, 0.0, 1023.5, 5.0 }, { 0.5 * size, 0.5 * size, 0.5 * size - 0.25, 3.0 } },
        { "just over half a table", { 2047.9, 0.0, 0.0, 0.0 }, { 0.5 * size + 0.125, 1.0, 2.0, 3.0 } },
        { "a table and more per step", { 100.0, 2047.0, 0.0, 3.0 }, { size, 2.0 * size + 0.5, 5.0 * size + 1000.25, 0.0 } },
    };
    const int numSamples = 37;

    for (const auto* kernels : velmora::testing::kernelSets())
    {
        for (const auto& c : cases)
        {
            AntiAliasFilter filter;
            filter.prepare (48000.0);
            OscillatorLanes lanes;
            lanes.shared = { frame.data(), frameSize, filter.getCoefficients() };
            lanes.numSamples = numSamples;
            std::vector<float> kept[numLanes];
            for (int lane = 0; lane < numLanes; ++lane)
            {
                const auto l = (size_t) lane;
                lanes.clearLane (lane);
                kept[l].resize ((size_t) numSamples);
                lanes.output[l] = kept[l].data();
                lanes.phase[0][l] = c.phase[l];
                lanes.increment[0][l] = c.increment[l];
                lanes.polarity[l] = lane % 2 == 0 ? 1.0 : -1.0;
            }
            kernels->oscillator (lanes);

            for (int lane = 0; lane < numLanes; ++lane)
            {
                const auto l = (size_t) lane;
                reference::AntiAliasFilter sections;
                sections.prepare (48000.0);
                double phase = c.phase[l];
                std::vector<float> x ((size_t) (numSamples * oversamplingFactor));
                for (auto& v : x)
                    v = reference::oscillatorStep (frame.data(), frameSize, phase, c.increment[l], lanes.polarity[l] == 1.0 ? 1.0 : -1.0);
                sections.process (x.data(), (int) x.size());

                EXPECT_EQ (std::memcmp (&lanes.phase[0][l], &phase, sizeof (double)), 0)
                    << kernels->name << ", " << c.what << ", lane " << lane << ": phase " << lanes.phase[0][l] << ", expected " << phase;
                for (int i = 0; i < numSamples; ++i)
                    ASSERT_EQ (kept[l][(size_t) i], x[(size_t) (i * oversamplingFactor)])
                        << kernels->name << ", " << c.what << ", lane " << lane << ", sample " << i;
            }
        }
    }
}
