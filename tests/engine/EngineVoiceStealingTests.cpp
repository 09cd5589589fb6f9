// Voice stealing: the engine chooses without the heap (chooseVoiceToSteal), and must choose exactly
// what the framework's synthesiser chooses. Both get the same voices (a stand-in that only holds its
// note and sustains until released with a short tail) and the same random notes, sustain pedal and
// releases.
#include <gtest/gtest.h>

#include "engine/VoiceStealing.h"

#include <random>
#include <vector>

using namespace velmora;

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

/** The framework's synthesiser with the engine's choice of a voice to steal. */
struct StealingSynthesiser : juce::Synthesiser
{
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int, int note) const override
    {
        return chooseVoiceToSteal (voices, sound, note);
    }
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
        StealingSynthesiser engine;
        setUp (framework, voices, sounds);
        setUp (engine, voices, sounds);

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
            engine.renderNextBlock (buffer, midi, 0, 64);
            const auto after = voiceStates (framework);
            ASSERT_EQ (after, voiceStates (engine)) << voices << " voices, " << sounds << " sounds, block " << block;

            int busyBefore = 0;
            for (int s : before)
                busyBefore += s >= 0 ? 1 : 0;
            steals += busyBefore == voices && after != before ? 1 : 0;
        }
        EXPECT_GT (steals, 100) << voices << " voices, " << sounds << " sounds: the notes must keep every voice busy";
    }
}
