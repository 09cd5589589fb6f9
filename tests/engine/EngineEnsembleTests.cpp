// The voices rendered together in lanes (EnsembleSynthesiser with each set of lane kernels) against
// the voices rendered one by one (the framework's own per-voice path), sample for sample: random
// notes, wheel moves, parameter and envelope changes and block sizes, every filter type and off,
// at 44.1, 48, 96 and 192 kHz, stereo and mono.
#include <gtest/gtest.h>

#include "EngineSession.h"

#include <atomic>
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
::testing::AssertionResult sameBits (const Result& lanes, const Result& reference)
{
    if (const auto i = firstDifference (lanes.samples, reference.samples); i >= 0)
        return ::testing::AssertionFailure() << "output differs from sample " << i;
    if (const auto i = firstDifference (lanes.ladderPoles, reference.ladderPoles); i >= 0)
        return ::testing::AssertionFailure() << "ladder state differs at " << i;
    return ::testing::AssertionSuccess();
}
} // namespace

class EnsembleMatchesEachVoiceAlone : public ::testing::TestWithParam<double> {};

TEST_P (EnsembleMatchesEachVoiceAlone, EveryFilterTypeAndOff)
{
    const double rate = GetParam();
    for (int type = -1; type < numFilterTypes; ++type)
    {
        Session session { rate, type, (unsigned) (1000 * type + (int) rate) };
        const auto reference = session.render (nullptr);

        // The session must exercise the voices: it sounds, and not only for a moment.
        const auto loud = std::count_if (reference.samples.begin(), reference.samples.end(), [] (float s) { return std::abs (s) > 0.01f; });
        ASSERT_GT (loud, (long) reference.samples.size() / 10) << "type " << type;

        for (const auto* kernels : kernelSets())
            EXPECT_TRUE (sameBits (session.render (kernels), reference))
                << kernels->name << ", filter type " << type << " at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, EnsembleMatchesEachVoiceAlone, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const auto& info) { return std::to_string ((int) info.param); });

TEST (EnsembleMatchesEachVoiceAlone, MonoOutputSmallBlocksAndLongSessions)
{
    const struct { int channels, maxBlock, blocks; double rate; int type; } cases[] {
        { 1, 512, 60, 48000.0, 23 },   // one channel
        { 2, 16, 400, 44100.0, 10 },   // blocks below the synthesiser's 32-sample sub-blocks
        { 2, 2048, 40, 96000.0, 3 },   // large blocks
        { 2, 512, 600, 48000.0, 17 },  // a long session: notes come and go, voices are stolen
    };
    for (const auto& c : cases)
    {
        Session session { c.rate, c.type, 77u + (unsigned) c.blocks };
        session.channels = c.channels;
        session.maxBlock = c.maxBlock;
        session.blocks = c.blocks;
        const auto reference = session.render (nullptr);
        for (const auto* kernels : kernelSets())
            EXPECT_TRUE (sameBits (session.render (kernels), reference))
                << kernels->name << ": " << c.channels << " channels, blocks up to " << c.maxBlock;
    }
}

TEST (LaneKernels, TheWidestSetIsOneThisProcessorRuns)
{
    const auto& widest = LaneKernels::widest();
    if (&widest == &LaneKernels::avx512())
        EXPECT_TRUE (LaneKernels::avx512Available());
    else if (&widest == &LaneKernels::avx2())
        EXPECT_TRUE (LaneKernels::avx2Available() && ! LaneKernels::avx512Available());
    else
        EXPECT_FALSE (LaneKernels::avx2Available());
}

//==================================================================================================
// Voice stealing: the ensemble synthesiser chooses without the heap, and must choose exactly what the
// framework's synthesiser chooses. Both get the same voices (a stand-in that only holds its note and
// sustains until released with a short tail) and the same random notes, sustain pedal and releases.
namespace
{
struct StandInSound : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

struct StandInVoice : juce::SynthesiserVoice
{
    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int, float, juce::SynthesiserSound*, int) override { tail = -1; }
    void stopNote (float, bool allowTailOff) override
    {
        if (allowTailOff)
            tail = 3; // blocks of release
        else
            clearCurrentNote();
    }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override
    {
        if (tail > 0 && --tail == 0)
            clearCurrentNote();
    }
    int tail = -1;
};

template <typename Synth>
void setUp (Synth& synth, int voices, int sounds)
{
    synth.setNoteStealingEnabled (true);
    synth.setCurrentPlaybackSampleRate (48000.0);
    for (int i = 0; i < voices; ++i)
        synth.addVoice (new StandInVoice());
    for (int i = 0; i < sounds; ++i)
        synth.addSound (new StandInSound());
}

/** Which note each voice plays (-1 for none), whether its key is down, whether it is released. */
std::vector<int> voiceStates (juce::Synthesiser& synth)
{
    std::vector<int> states;
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* v = synth.getVoice (i);
        states.push_back (v->getCurrentlyPlayingNote() * 4 + (v->isKeyDown() ? 2 : 0) + (v->isPlayingButReleased() ? 1 : 0));
    }
    return states;
}
} // namespace

TEST (EnsembleVoiceStealing, ChoosesTheVoiceTheFrameworkChooses)
{
    for (const auto& [voices, sounds] : { std::pair { 4, 4 }, std::pair { 4, 1 }, std::pair { 3, 2 }, std::pair { 8, 1 } })
    {
        juce::Synthesiser framework;
        EnsembleSynthesiser ensemble;
        ensemble.setKernels (nullptr);
        setUp (framework, voices, sounds);
        setUp (ensemble, voices, sounds);

        std::mt19937 random ((unsigned) (voices * 10 + sounds));
        juce::AudioBuffer<float> buffer (2, 64);
        int steals = 0;
        for (int block = 0; block < 3000; ++block)
        {
            juce::MidiBuffer midi;
            for (int e = std::uniform_int_distribution<int> (0, 3) (random); e > 0; --e)
            {
                const int kind = std::uniform_int_distribution<int> (0, 9) (random);
                const int note = std::uniform_int_distribution<int> (40, 52) (random);
                const int at = std::uniform_int_distribution<int> (0, 63) (random);
                if (kind < 5)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), at);
                else if (kind < 8)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), at);
                else
                    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, kind == 8 ? 127 : 0), at); // sustain pedal
            }
            const auto before = voiceStates (framework);
            framework.renderNextBlock (buffer, midi, 0, 64);
            ensemble.renderNextBlock (buffer, midi, 0, 64);
            const auto after = voiceStates (framework);
            ASSERT_EQ (after, voiceStates (ensemble)) << voices << " voices, " << sounds << " sounds, block " << block;

            int busyBefore = 0;
            for (int s : before)
                busyBefore += s >= 0 ? 1 : 0;
            steals += busyBefore == voices && after != before ? 1 : 0;
        }
        EXPECT_GT (steals, 100) << voices << " voices, " << sounds << " sounds: the notes must keep every voice busy";
    }
}
