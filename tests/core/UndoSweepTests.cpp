// A designer swept into the bank: the frames replace the bank or follow its last frame, the voices
// then scan the bank, and one undo step takes back the bank, its index, "WT_SCAN" and "OSC_SELECT".
#include "StateTestSupport.h"

#include "design/DesignerSweep.h"
#include "design/WaveSource.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
WaveFrame levelFrame (float level)
{
    WaveFrame frame {};
    frame.fill (level);
    return frame;
}

/** A bank of `count` frames, each at its own level, with slot 1 current; scanning off, the Arc
    Phase designer the source. */
void prepare (VelmoraAudioProcessor& p, int count)
{
    std::vector<WaveFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back (levelFrame (0.001f * (float) (i + 1)));
    p.getBank().replaceAllFrames (frames);
    p.getBank().selectFrame (1);
    setParameter (p, Param::wtScan, 0.0f);
    setParameter (p, Param::oscSelect, (float) arcPhaseSource);
    p.updateCurrentWave();
}
} // namespace

TEST (UndoSweep, ReplacesOrAppendsThenScansAndOneUndoTakesItAllBack)
{
    for (const bool append : { false, true })
    {
        VelmoraAudioProcessor p;
        prepare (p, 3);
        const auto framesBefore = p.getBank().getFrames();
        const float rate = p.parameterValue (Param::chirpPhaseHz);
        const auto expected = sweepDesigner (p.getDesigners(), chirpPhaseSource, rate, defaultSweepEnd (rate, chirpPhaseSource), 8);

        ASSERT_EQ (p.sweepToBank (chirpPhaseSource, defaultSweepEnd (rate, chirpPhaseSource), 8, append), 8) << append;

        const auto& bank = p.getBank();
        auto wanted = append ? framesBefore : std::vector<WaveFrame>();
        wanted.insert (wanted.end(), expected.begin(), expected.end());
        EXPECT_EQ (bank.getFrames(), wanted) << append;
        EXPECT_EQ (bank.getIndex(), append ? 1 : 0) << append;
        EXPECT_EQ (p.parameterValue (Param::wtScan), 1.0f);
        EXPECT_EQ (p.parameterValue (Param::oscSelect), (float) wavetableSource);
        EXPECT_EQ (p.getCurrentWave(), &bank.getCurrentFrame()) << "the voices follow the new source at once";
        EXPECT_EQ (p.parameterValue (Param::chirpPhaseHz), rate) << "the knob itself does not move";

        ASSERT_TRUE (p.undo());
        EXPECT_EQ (bank.getFrames(), framesBefore) << append;
        EXPECT_EQ (bank.getIndex(), 1);
        EXPECT_EQ (p.parameterValue (Param::wtScan), 0.0f);
        EXPECT_EQ (p.parameterValue (Param::oscSelect), (float) arcPhaseSource);
        EXPECT_EQ (p.getCurrentWave(), &p.getDesigners().get (arcPhaseSource).getOutput());
        EXPECT_FALSE (p.canUndo()) << "the sweep was one step";

        ASSERT_TRUE (p.redo());
        EXPECT_EQ (bank.getFrames(), wanted);
        EXPECT_EQ (p.parameterValue (Param::wtScan), 1.0f);
        EXPECT_EQ (p.parameterValue (Param::oscSelect), (float) wavetableSource);
    }
}

TEST (UndoSweep, AppendKeepsTheBanksLimitAndAFullBankChangesNothing)
{
    VelmoraAudioProcessor p;
    prepare (p, maxFrames - 3);
    EXPECT_EQ (p.sweepToBank (arcPhaseSource, 2.0f, 8, true), 3);
    EXPECT_EQ (p.getBank().getNumFrames(), maxFrames);

    // Full: nothing goes in, and neither the parameters nor the history change.
    setParameter (p, Param::wtScan, 0.0f);
    const int held = p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands();
    EXPECT_EQ (p.sweepToBank (arcPhaseSource, 2.0f, 8, true), 0);
    EXPECT_EQ (p.parameterValue (Param::wtScan), 0.0f);
    EXPECT_EQ (p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands(), held);

    // Out-of-range requests: no designer, or counts the sweep clamps.
    EXPECT_EQ (p.sweepToBank (wavetableSource, 2.0f, 8, false), 0);
    EXPECT_EQ (p.sweepToBank (sineSource, 2.0f, 100000, false), maxSweepFrames);
    EXPECT_EQ (p.sweepToBank (sineSource, 2.0f, 0, false), minSweepFrames);
}
