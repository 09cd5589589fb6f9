/*
 * Exercises the wavetable bank, mostly through a whole processor, so that the wave being played is
 * checked along with the stored frames. makeBank() fills each frame with one marker value and
 * markers() reads the first sample of every frame back, which turns the frame order into a short
 * list to compare. setOscSelect() switches between a designer's output and the bank as the source.
 * One test builds a bare bank with its own lock to watch frame addresses.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

using namespace velmora;

namespace
{
WaveFrame filled (float v)
{
    WaveFrame f;
    f.fill (v);
    return f;
}

/** A bank holding frames whose every sample is the given marker, so order is readable. */
void makeBank (VelmoraAudioProcessor& p, std::initializer_list<float> markers)
{
    // Clearing still leaves one frame, so the loop appends one fewer than the number of markers:
    // three markers need two appends.
    p.getBank().removeAllFrames();
    for (size_t i = 1; i < markers.size(); ++i)
        p.getBank().appendFrame();
    int i = 0;
    for (float m : markers)
        p.getBank().setFrame (i++, filled (m));
}

std::vector<float> markers (const VelmoraAudioProcessor& p)
{
    std::vector<float> out;
    for (const auto& f : p.getBank().getFrames())
        out.push_back (f[0]);
    return out;
}

void setOscSelect (VelmoraAudioProcessor& p, int value)
{
    auto* param = &p.parameter (Param::oscSelect);
    // The host-facing setter takes a normalised value, hence the conversion from the plain choice.
    // The update that follows makes getCurrentWave() reflect the choice before the helper returns.
    param->setValueNotifyingHost (param->convertTo0to1 ((float) value));
    p.updateCurrentWave();
}
} // namespace

TEST (Bank, FreshProcessorHasOneZeroFrameAndPlaysArcWave)
{
    VelmoraAudioProcessor p;
    EXPECT_EQ (p.getBank().getNumFrames(), 1);
    EXPECT_EQ (p.getBank().getIndex(), 0);
    EXPECT_EQ (maxFrames, 128);
    for (float s : p.getBank().getFrame (0))
        ASSERT_EQ (s, 0.0f);
    // Compares addresses, not samples: the processor must point at the designer's own output.
    EXPECT_EQ (p.getCurrentWave(), &p.getDesigners().get (arcPhaseSource).getOutput());
}

TEST (Bank, MoveSwapCopyOnThreeFrames)
{
    struct Case { const char* op; int a, b; std::vector<float> expected; };
    // A move takes the frame out and closes the gap, so 0 to 2 turns 1 2 3 into 2 3 1. A swap
    // exchanges just the two slots, and a copy overwrites its target without changing the count.
    const Case cases[] = {
        { "move", 0, 2, { 2, 3, 1 } },
        { "move", 2, 0, { 3, 1, 2 } },
        { "move", 0, 1, { 2, 1, 3 } },
        { "swap", 0, 2, { 3, 2, 1 } },
        { "copy", 0, 2, { 1, 2, 1 } },
        { "copy", 2, 1, { 1, 3, 3 } },
    };
    for (const auto& c : cases)
    {
        // A new processor for each case keeps one edit from feeding the next.
        VelmoraAudioProcessor p;
        makeBank (p, { 1, 2, 3 });
        const std::string op = c.op;
        if (op == "move") p.getBank().moveFrame (c.a, c.b);
        if (op == "swap") p.getBank().swapFrames (c.a, c.b);
        if (op == "copy") p.getBank().copyFrame (c.a, c.b);
        EXPECT_EQ (markers (p), c.expected) << c.op << " " << c.a << " -> " << c.b;
        EXPECT_EQ (p.getBank().getNumFrames(), 3);
    }
}

TEST (Bank, RemoveKeepsIndexInRangeAndOnItsSlot)
{
    struct Case { int index, remove, expectedIndex; std::vector<float> expected; };
    // Removing a frame below the selection lowers the index by one: with index 2, removing 0
    // leaves index 1, still on marker 3. Removing the selected last frame steps back to the new
    // last one, and removing a frame above the selection leaves the index alone.
    const Case cases[] = {
        { 2, 0, 1, { 2, 3 } },  // current frame keeps its content
        { 2, 2, 1, { 1, 2 } },
        { 0, 0, 0, { 2, 3 } },  // index 0 now holds the former frame 1
        { 1, 2, 1, { 1, 2 } },
    };
    for (const auto& c : cases)
    {
        VelmoraAudioProcessor p;
        makeBank (p, { 1, 2, 3 });
        p.getBank().selectFrame (c.index);
        p.getBank().removeFrame (c.remove);
        EXPECT_EQ (markers (p), c.expected);
        EXPECT_EQ (p.getBank().getIndex(), c.expectedIndex);
        EXPECT_EQ (p.getBank().getNumFrames(), 2);
    }

    // The last remaining frame can't be removed, and the attempt leaves its content untouched.
    VelmoraAudioProcessor single;
    single.getBank().setFrame (0, filled (7));
    single.getBank().removeFrame (0);
    EXPECT_EQ (markers (single), std::vector<float> { 7 });
}

TEST (Bank, AppendStopsAt128AndKeepsSelection)
{
    VelmoraAudioProcessor p;
    p.getBank().selectFrame (0);
    // The bank starts with one frame, so 127 appends fill it exactly and the next one must be
    // ignored.
    for (int i = 0; i < 127; ++i)
        p.getBank().appendFrame();
    EXPECT_EQ (p.getBank().getNumFrames(), 128);
    p.getBank().appendFrame();
    EXPECT_EQ (p.getBank().getNumFrames(), 128);
    EXPECT_EQ (p.getBank().getIndex(), 0);
}

TEST (Bank, StorageForAllFramesIsReservedSoNoOperationMovesIt)
{
    // The operations run while the audio thread waits on the render lock: none may allocate, and
    // a frame's address must not change while it exists.
    juce::CriticalSection renderLock;
    // The bank is given the lock from outside, so the lock is declared first and outlives it.
    WavetableBank bank (renderLock);
    const WaveFrame* first = &bank.getFrame (0);
    for (int i = 1; i < maxFrames; ++i)
        bank.appendFrame();
    // The bank is full here, so this move shifts the contents of every slot. The removal then
    // leaves 127 frames and the resize grows the bank back to 128, yet slot 0 must keep its
    // address.
    bank.moveFrame (0, 127);
    bank.removeFrame (3);
    bank.resizeWavetable (128);
    EXPECT_EQ (&bank.getFrame (0), first);
    bank.removeAllFrames();
    bank.resizeWavetable (64);
    EXPECT_EQ (&bank.getFrame (0), first);
}

TEST (Bank, WavetableSourceFollowsIndexAndStorageAtOnce)
{
    VelmoraAudioProcessor p;
    makeBank (p, { 1, 2, 3, 4, 5, 6 });
    setOscSelect (p, 3);
    // No updateCurrentWave() call follows: selecting a frame has to redirect the played wave by
    // itself.
    p.getBank().selectFrame (5);
    EXPECT_EQ (p.getCurrentWave(), &p.getBank().getFrame (5));
    EXPECT_EQ ((*p.getCurrentWave())[0], 6.0f);

    p.getBank().appendFrame(); // the played frame stays the selected one
    EXPECT_EQ (p.getCurrentWave(), &p.getBank().getFrame (5));

    // The selection was on slot 5, which no longer exists, so the played wave must move to the one
    // silent frame that is left.
    p.getBank().removeAllFrames();
    EXPECT_EQ (p.getCurrentWave(), &p.getBank().getFrame (0));
    EXPECT_EQ ((*p.getCurrentWave())[0], 0.0f);
    EXPECT_EQ (p.getBank().getNumFrames(), 1);

    setOscSelect (p, 0);
    p.getBank().setFrame (0, filled (9)); // editing the bank is inaudible while a designer plays
    EXPECT_EQ (p.getCurrentWave(), &p.getDesigners().get (arcPhaseSource).getOutput());
    // Switching back to the bank picks up the 9 that was written while the designer was playing.
    setOscSelect (p, 3);
    EXPECT_EQ ((*p.getCurrentWave())[0], 9.0f);
}

TEST (Bank, ClipboardInitAllAndResize)
{
    VelmoraAudioProcessor p;
    makeBank (p, { 1, 2, 3 });
    // The clipboard takes marker 3 from slot 2, and pasting it over slot 0 turns 1 2 3 into 3 2 3.
    p.getBank().copyFrameToClipboard (2);
    p.getBank().pasteClipboardToFrame (0);
    EXPECT_EQ (markers (p), (std::vector<float> { 3, 2, 3 }));

    p.getBank().selectFrame (2);
    // Initialising silences the frames but keeps their number and the selection.
    p.getBank().initAllFrames();
    EXPECT_EQ (markers (p), (std::vector<float> { 0, 0, 0 }));
    EXPECT_EQ (p.getBank().getIndex(), 2);

    // Shrinking to one frame pulls the selected index from 2 down to 0, the only slot left.
    p.getBank().resizeWavetable (1);
    EXPECT_EQ (p.getBank().getNumFrames(), 1);
    EXPECT_EQ (p.getBank().getIndex(), 0);
    p.getBank().resizeWavetable (100000); // a restored count is never trusted beyond the bank's limit
    EXPECT_EQ (p.getBank().getNumFrames(), 128);
}
