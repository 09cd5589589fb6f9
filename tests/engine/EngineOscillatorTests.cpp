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

#include <cmath>
#include <cstring>
#include <vector>

using namespace velmora;

// Each kernel set runs four lanes in one call, then every lane is rebuilt alone from the same
// start: step the oscillator at the oversampled rate, filter all of it, compare. Output and final
// phase must match exactly, since a phase error too small to hear in one block would build up over
// later ones.
TEST (OscillatorLanes, EveryLaneWrapsAndFiltersAsTheVoiceAlone)
{
    WaveFrame frame;
    juce::Random random (5);
    for (auto& v : frame)
        v = random.nextFloat() * 2.0f - 1.0f;

    constexpr double size = (double) frameSize;
    // Each case gives the four lanes different phases and steps, so a lane that used a neighbour's
    // value would show up. In the last case lane 2 starts at 0 and moves by 5 * size + 1000.25, so
    // its first step ends at 1000.25 only if five whole tables are taken off; one subtraction per
    // step would not be enough.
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
            // Only the table, its size and the filter coefficients are given here; the unison,
            // channel and scanning members that the next test sets keep their defaults.
            lanes.shared = { frame.data(), frameSize, filter.getCoefficients() };
            lanes.numSamples = numSamples;
            std::vector<float> kept[numLanes];
            for (int lane = 0; lane < numLanes; ++lane)
            {
                const auto l = (size_t) lane;
                lanes.clearLane (lane);
                // Sized before its address is handed to the kernel, because a later resize could
                // move the storage and leave lanes.output dangling.
                kept[l].resize ((size_t) numSamples);
                lanes.output[l] = kept[l].data();
                lanes.phase[0][l] = c.phase[l];
                lanes.increment[0][l] = c.increment[l];
                lanes.polarity[l] = lane % 2 == 0 ? 1.0 : -1.0;
            }
            // The call advances lanes.phase in place, so from here on the starting phases exist
            // only in c.phase.
            kernels->oscillator (lanes);

            for (int lane = 0; lane < numLanes; ++lane)
            {
                const auto l = (size_t) lane;
                reference::AntiAliasFilter sections;
                sections.prepare (48000.0);
                double phase = c.phase[l];
                std::vector<float> x ((size_t) (numSamples * oversamplingFactor));
                // Steps the phase once per oversampled sample, numSamples * oversamplingFactor
                // times, so phase ends where the lane's own phase must end.
                for (auto& v : x)
                    v = reference::oscillatorStep (frame.data(), frameSize, phase, c.increment[l], lanes.polarity[l] == 1.0 ? 1.0 : -1.0);
                sections.process (x.data(), (int) x.size());

                // Compares the bytes, as == would accept 0.0 for -0.0. A mismatch here does not
                // stop the test, so the samples are still checked.
                EXPECT_EQ (std::memcmp (&lanes.phase[0][l], &phase, sizeof (double)), 0)
                    << kernels->name << ", " << c.what << ", lane " << lane << ": phase " << lanes.phase[0][l] << ", expected " << phase;
                // The filter runs over every oversampled sample, but only the first of each group
                // of oversamplingFactor is kept: output i is x[i * oversamplingFactor]. There is
                // no tolerance, and the first wrong sample ends the test.
                for (int i = 0; i < numSamples; ++i)
                    ASSERT_EQ (kept[l][(size_t) i], x[(size_t) (i * oversamplingFactor)])
                        << kernels->name << ", " << c.what << ", lane " << lane << ", sample " << i;
            }
        }
    }
}

// Here each note is a lane with several oscillators that are summed into one or two channels, and
// each channel is filtered by itself. The expected result is built note by note from the same
// phaseOf, incrementOf and gainOf that filled the lanes, so both sides start from equal values.
TEST (OscillatorLanes, UnisonNotesMixTheirOscillatorsAsTheVoiceAlone)
{
    // Notes of several oscillators (fixed-point phases, float samples), on every kernel set, against
    // the reference's oscillators, mix and sections: phases at the frame's end, steps from nothing
    // to several frames, one and two channels, scanning two frames with and without a crossfade,
    // and sixteen notes (four lane groups) in one call.
    std::vector<float> bank (3 * (size_t) frameSize);
    // Random content makes the three frames differ, so reading the wrong frame changes the output:
    // frame 0 is used without scanning, frames 1 and 2 with it.
    juce::Random random (11);
    for (auto& v : bank)
        v = random.nextFloat() * 2.0f - 1.0f;

    constexpr double size = (double) frameSize;
    // The cases with 5 and 3 notes leave lanes of a group empty, and a fade of 0 while scanning
    // checks that the crossfade path still gives frame 1 exactly.
    const struct
    {
        const char* what;
        int notes, unison, channels;
        bool scanning;
        float fade;        // while scanning: frames 1 and 2, this crossfade
        double phase, increment; // note n, oscillator j: phase + 97.25 (n + 3 j), increment x (1 + 0.37 n + 0.11 j)
    } cases[] {
        { "small steps, one channel", 4, 3, 1, false, 0.0f, 0.0, 0.3 },
        { "at the frame's end, two channels", 5, 2, 2, false, 0.0f, size - 0.5, 1.7 },
        { "steps of several vectors and frames", 8, 4, 2, false, 0.0f, 2000.0, 0.2 * size + 3.0 },
        { "scanning between two frames", 4, 8, 2, true, 0.375f, 1500.0, 2.9 },
        { "scanning on a frame", 3, 5, 1, true, 0.0f, 10.0, 4.6 },
        { "sixteen notes", 16, 2, 1, false, 0.0f, 7.0, 0.9 },
    };
    const int numSamples = 41;

    for (const auto* kernels : velmora::testing::kernelSets())
        for (const auto& c : cases)
        {
            AntiAliasFilter filter;
            filter.prepare (48000.0);
            OscillatorLanes lanes;
            lanes.shared = { bank.data(), frameSize, filter.getCoefficients(), c.unison, c.channels, c.scanning };
            lanes.numSamples = numSamples;
            lanes.numNotes = c.notes;
            // Offsets count floats from the start of the bank, one entry per output sample. They
            // are constant here, so the reference can use one frame pair for the whole run.
            const std::vector<int> first ((size_t) numSamples, frameSize), second ((size_t) numSamples, 2 * frameSize);
            const std::vector<float> fades ((size_t) numSamples, c.fade);
            std::vector<std::vector<float>> kept ((size_t) OscillatorLanes::maxChains, std::vector<float> ((size_t) numSamples));
            // The remainder brings the start back inside the frame: in the second case note 1,
            // oscillator 0 starts at size - 0.5 + 97.25, which becomes 96.75.
            const auto phaseOf = [&] (int n, int j) { return std::fmod (c.phase + 97.25 * (n + 3 * j), size); };
            // Steps differ for every note and oscillator: in the first case note 1, oscillator 1
            // moves by 0.3 * 1.48 = 0.444.
            const auto incrementOf = [&] (int n, int j) { return c.increment * (1.0 + 0.37 * n + 0.11 * j); };
            // Channel 0 runs 0.5, 0.5625 and so on, channel 1 0.25, 0.3125 and so on. All are
            // multiples of 1/16, exact in float, so the gains themselves bring in no rounding.
            const auto gainOf = [&] (int ch, int j) { return (ch == 0 ? 0.5f : 0.25f) + 0.0625f * (float) j; };
            // Rounds the note count up to whole lane groups: with four lanes, 5 notes give (5 + 3)
            // / 4 * 4 = 8, so lanes 5 to 7 are cleared too but get no oscillators or output.
            for (int n = 0; n < (c.notes + numLanes - 1) / numLanes * numLanes; ++n)
            {
                lanes.clearLane (n);
                if (n >= c.notes)
                    continue;
                for (int j = 0; j < c.unison; ++j)
                {
                    lanes.phase[(size_t) j][(size_t) n] = phaseOf (n, j);
                    lanes.increment[(size_t) j][(size_t) n] = incrementOf (n, j);
                    for (int ch = 0; ch < 2; ++ch)
                        lanes.gain[(size_t) ch][(size_t) j][(size_t) n] = gainOf (ch, j);
                }
                lanes.polarity[(size_t) n] = n % 2 == 0 ? 1.0 : -1.0;
                if (c.scanning)
                {
                    // The kernel gets pointers, not copies, so these vectors must live until the
                    // call below returns. All notes share them.
                    lanes.frameOffset[(size_t) n] = first.data();
                    lanes.nextFrameOffset[(size_t) n] = second.data();
                    lanes.fade[(size_t) n] = fades.data();
                }
                for (int ch = 0; ch < c.channels; ++ch)
                    lanes.output[(size_t) lanes.chainOf (n, ch)] = kept[(size_t) lanes.chainOf (n, ch)].data();
            }
            kernels->oscillator (lanes);

            for (int n = 0; n < c.notes; ++n)
            {
                // Only the first c.unison entries are filled, and the loops below read no further.
                unsigned phases[maxUnison], increments[maxUnison];
                for (int j = 0; j < c.unison; ++j)
                {
                    phases[j] = reference::toFixedPhase (phaseOf (n, j));
                    increments[j] = reference::toFixedIncrement (incrementOf (n, j));
                }
                std::vector<float> x[2];
                for (auto& channel : x)
                    channel.resize ((size_t) (numSamples * oversamplingFactor));
                const float* frame = c.scanning ? bank.data() + frameSize : bank.data();
                // Oscillators are added in the order j = 0, 1, 2 and so on. Float addition is not
                // associative, so another order could change the last bits and fail the exact
                // comparison.
                for (size_t i = 0; i < x[0].size(); ++i)
                    for (int j = 0; j < c.unison; ++j)
                    {
                        const float o = reference::fixedStep (frame, c.scanning ? bank.data() + 2 * frameSize : nullptr, c.fade,
                                                              phases[j], increments[j], n % 2 == 0 ? 1.0f : -1.0f);
                        for (int ch = 0; ch < 2; ++ch)
                            x[ch][i] = j == 0 ? gainOf (ch, j) * o : x[ch][i] + gainOf (ch, j) * o;
                    }
                // The expected phase is converted back from fixed point, so the kernel must leave
                // the same rounded value in lanes.phase, not a more precise one.
                for (int j = 0; j < c.unison; ++j)
                    EXPECT_EQ (lanes.phase[(size_t) j][(size_t) n], reference::fromFixedPhase (phases[j]))
                        << kernels->name << ", " << c.what << ", note " << n << ", oscillator " << j;
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    // A new filter for each channel, because its state must start at zero and must
                    // not carry over from another channel or note.
                    reference::AntiAliasFilter sections;
                    sections.prepare (48000.0);
                    sections.process (x[ch].data(), (int) x[ch].size());
                    const auto& out = kept[(size_t) lanes.chainOf (n, ch)];
                    for (int i = 0; i < numSamples; ++i)
                        ASSERT_EQ (out[(size_t) i], x[ch][(size_t) (i * oversamplingFactor)])
                            << kernels->name << ", " << c.what << ", note " << n << ", channel " << ch << ", sample " << i;
                }
            }
        }
}
