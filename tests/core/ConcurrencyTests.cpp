// The message thread edits everything the voices read (and restores state and presets) while the
// audio thread renders, and a host thread saves the state meanwhile. Run under ThreadSanitizer
// (make tsan) this is the check that every shared write is ordered by a lock; in the plain build it
// checks that nothing breaks and the output stays finite.
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "bank/WaveTransforms.h"
#include "processor/PluginProcessor.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace velmora;

namespace
{
void setParameter (VelmoraAudioProcessor& p, Param id, float plainValue)
{
    auto& parameter = p.parameter (id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}

/** A thread that runs `body` until stopped, counting its turns. */
struct Worker
{
    template <typename Body>
    explicit Worker (Body body)
        : thread ([this, body]() mutable
                  {
                      while (running)
                      {
                          body();
                          ++turns;
                      }
                  })
    {
    }

    ~Worker() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<bool> running { true };
    std::atomic<int> turns { 0 };
    std::thread thread;
};
} // namespace

TEST (Concurrency, MessageThreadEditsAndHostStateCallsWhileTheAudioThreadRenders)
{
    VelmoraAudioProcessor processor;
    processor.initialiseDesigners();
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    setParameter (processor, Param::oscSelect, (float) wavetableSource);
    processor.updateCurrentWave();

    // Preset files to load: one of each kind, saved from the instrument itself.
    for (int kind = 0; kind < numPresetKinds; ++kind)
        ASSERT_TRUE (processor.savePreset (kind, processor.getPresetStore().getFolder (kind).getChildFile (juce::String ("Concurrent") + presetExtensions[(size_t) kind])).succeeded());

    auto& bank = processor.getBank();
    std::atomic<bool> finite { true };

    // The audio thread, as a host runs it: the callback lock around every block, notes coming and going.
    Worker audio ([&, random = std::mt19937 (1), buffer = juce::AudioBuffer<float> (2, 256), midi = juce::MidiBuffer()]() mutable
                  {
                      midi.clear();
                      if (random() % 4 == 0)
                          midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (int) (random() % 40), 1.0f), (int) (random() % 256));
                      if (random() % 5 == 0)
                          midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (int) (random() % 40)), (int) (random() % 256));
                      {
                          const juce::ScopedLock lock (processor.getCallbackLock());
                          processor.processBlock (buffer, midi);
                      }
                      for (int i = 0; i < buffer.getNumSamples(); ++i)
                          if (! std::isfinite (buffer.getSample (0, i)))
                              finite = false;
                  });

    // A host's own thread saving the state (a session autosave) while the message thread edits; each
    // saved state must read back.
    std::atomic<bool> readable { true };
    Worker host ([&]
                 {
                     juce::MemoryBlock now;
                     processor.getStateInformation (now);
                     const auto document = nlohmann::json::parse (static_cast<const char*> (now.getData()), nullptr, false);
                     readable = readable && document.is_object() && document.contains ("setting");
                     std::this_thread::sleep_for (std::chrono::milliseconds (2));
                 });

    // The message thread: every kind of edit, with its timers (the parameter tree's, the designers'
    // rate follower) running in between.
    std::mt19937 random (2);
    const auto any = [&] (int count) { return (int) (random() % (unsigned) std::max (1, count)); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (3);
    int edits = 0;
    while (std::chrono::steady_clock::now() < deadline || edits < 200)
    {
        const int n = bank.getNumFrames();
        switch (edits % 14)
        {
            case 0:  bank.appendFrame(); break;
            case 1:  bank.removeFrame (any (n)); break;
            case 2:  bank.moveFrame (any (n), any (n)); break;
            case 3:  bank.swapFrames (any (n), any (n)); break;
            case 4:  bank.copyFrame (any (n), any (n)); break;
            case 5:  bank.copyFrameToClipboard (any (n)); bank.pasteClipboardToFrame (any (n)); break;
            case 6:
            {
                auto frame = bank.getFrame (any (n));
                waveTransforms::invert (frame);
                waveTransforms::shiftLeft (frame);
                bank.setFrame (any (n), frame);
                break;
            }
            case 7:  bank.selectFrame (any (n)); break;
            case 8:  setParameter (processor, Param::arcPhaseHz, 1.0f + (float) any (8)); processor.recalculateDesigner (arcPhaseSource); break;
            case 9:  setParameter (processor, Param::sineStartHz, 1.0f + (float) any (8)); break; // the timer follows
            case 10: processor.loadPreset (any (numPresetKinds), 0); break;
            case 11: { juce::MemoryBlock state; processor.getStateInformation (state); processor.setStateInformation (state.getData(), (int) state.getSize()); break; }
            case 12: setParameter (processor, Param::oscSelect, (float) any (4)); processor.updateCurrentWave(); break;
            default: bank.resizeWavetable (1 + any (12)); break;
        }
        ++edits;
        velmora::testing::runMessageLoopFor (1);
    }

    host.stop();
    audio.stop();
    EXPECT_GT (audio.turns.load(), 50);
    EXPECT_GT (host.turns.load(), 20);
    EXPECT_TRUE (finite.load());
    EXPECT_TRUE (readable.load());
    EXPECT_GE (bank.getNumFrames(), 1);
    EXPECT_LT (bank.getIndex(), bank.getNumFrames());
}
