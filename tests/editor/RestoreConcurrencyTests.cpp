// A host restoring states from a thread of its own (JUCE's LV2 wrapper does) while the editor is
// open and painting on the message thread and the audio thread renders. Run under ThreadSanitizer
// (make tsan) this checks that the restore's model changes are ordered with the views' reads and
// edits; in the plain build, that nothing breaks and the editor ends up showing the last state.
#include <gtest/gtest.h>

#include "MainEditorFixture.h"
#include "design/CurveSlot.h"

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace velmora::testing
{
namespace
{
/** A state with `frames` bank frames and curves of `anchors` anchors between start and end. */
juce::MemoryBlock variedState (int frames, int anchors, int seed)
{
    VelmoraAudioProcessor source;
    auto& bank = source.getBank();
    bank.resizeWavetable (frames);
    std::mt19937 random ((unsigned) seed);
    for (int f = 0; f < frames; ++f)
    {
        WaveFrame frame;
        const int harmonic = 1 + (int) (random() % 8);
        for (int i = 0; i < frameSize; ++i)
            frame[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * harmonic * i / frameSize);
        bank.setFrame (f, frame);
    }
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
    {
        std::vector<MsegPoint> points { { MsegPoint::startPoint, 0.0f, 200.0f, MsegPoint::anchorWeight } };
        for (int a = 1; a <= anchors; ++a)
            points.push_back ({ MsegPoint::anchorPoint, 1023.0f * (float) a / (float) (anchors + 1),
                                (float) (random() % 400), MsegPoint::anchorWeight });
        points.push_back ({ MsegPoint::endPoint, 1023.0f, 200.0f, MsegPoint::anchorWeight });
        source.getDesigners().getCurve ((CurveSlot) slot).points = points;
    }
    source.initialiseDesigners();
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}
/** Named for `make tsan`, which runs the Concurrency tests. */
class Concurrency : public MainEditorFixture
{
};
} // namespace

TEST_F (Concurrency, HostThreadRestoresWhileTheEditorPaintsAndAudioRenders)
{
    struct Shape { int frames, anchors; };
    constexpr Shape shapes[] { { 1, 0 }, { 12, 40 }, { 64, 3 }, { 128, 80 }, { 5, 12 } };
    std::vector<juce::MemoryBlock> states;
    for (size_t i = 0; i < std::size (shapes); ++i)
        states.push_back (variedState (shapes[i].frames, shapes[i].anchors, (int) i));

    processor->setPlayConfigDetails (0, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    auto& editor = openEditor();
    wrapper->addToDesktop (0);
    wrapper->setVisible (true);
    pumpMessages (100);

    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        std::mt19937 random (7);
        while (running)
        {
            midi.clear();
            if (random() % 4 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (int) (random() % 40), 1.0f), 0);
            if (random() % 5 == 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (int) (random() % 40)), 0);
            {
                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->processBlock (buffer, midi);
            }
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                finite = finite && std::isfinite (buffer.getSample (0, i));
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    constexpr int restores = 200;
    std::atomic<int> restored { 0 };
    std::thread host ([&]
    {
        for (int i = 0; i < restores; ++i)
        {
            const auto& state = states[(size_t) i % states.size()];
            processor->setStateInformation (state.getData(), (int) state.getSize());
            ++restored;
        }
    });

    // The message thread: painting the whole editor at a display's rate, the editor's own timers
    // and its asynchronous refreshes, until the host is done.
    while (restored < restores)
    {
        editor.repaint();
        pumpMessages (16);
    }
    host.join();
    pumpMessages (100);
    running = false;
    audio.join();

    EXPECT_TRUE (finite.load());
    EXPECT_GT (blocks.load(), 0);
    // Every restore held the message thread (none waited out its bound on a slow machine).
    EXPECT_EQ (processor->getRestoresWithoutMessageThread(), 0);

    // The editor shows the last state restored.
    const auto& last = shapes[(size_t) (restores - 1) % std::size (shapes)];
    EXPECT_EQ (processor->getBank().getNumFrames(), last.frames);
    EXPECT_EQ (editor.slotSelector.getNumIcons(), last.frames);
    EXPECT_EQ (processor->getDesigners().getCurve (arcCurveSlot).points.size(), (size_t) last.anchors + 2);
}
} // namespace velmora::testing
