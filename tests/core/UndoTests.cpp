// Undo and redo at model level: every kind of recorded edit taken back and made again restores the
// exact frames, index, curves and designer frames; the history keeps its steps, holds only what
// each step changed, and starts anew on every restore and preset load.
#include "MessagePump.h"
#include "StateTestSupport.h"

#include "bank/BankEditAction.h"
#include "design/CurveEditModel.h"
#include "design/CurveRasteriser.h"

#include <thread>

using namespace velmora;
using namespace velmora::testing;

namespace
{
/** A frame no other test frame equals: a sine of `harmonic` at `level`. */
WaveFrame testFrame (int harmonic, float level)
{
    WaveFrame frame {};
    for (size_t n = 0; n < frame.size(); ++n)
        frame[n] = level * std::sin (juce::MathConstants<float>::twoPi * (float) harmonic * (float) n / (float) frame.size());
    return frame;
}

/** Everything an undo step may touch. */
struct Snapshot
{
    std::vector<WaveFrame> frames;
    int index = 0;
    std::vector<std::vector<MsegPoint>> points;
    std::vector<std::array<float, curveWidth>> values;
    std::vector<WaveFrame> outputs;

    explicit Snapshot (VelmoraAudioProcessor& p) : frames (p.getBank().getFrames()), index (p.getBank().getIndex())
    {
        for (size_t slot = 0; slot < numCurveSlots; ++slot)
        {
            points.push_back (p.getDesigners().getCurve ((CurveSlot) slot).points);
            values.push_back (p.getDesigners().getCurve ((CurveSlot) slot).values);
        }
        for (int source = 0; source < DesignerSet::numDesigners; ++source)
            outputs.push_back (p.getDesigners().get (source).getOutput());
    }

    bool operator== (const Snapshot& o) const
    {
        return frames == o.frames && index == o.index && points == o.points && values == o.values && outputs == o.outputs;
    }
};

/** A five-frame bank of distinct frames with slot 2 current, and a clipboard frame. */
void prepareBank (VelmoraAudioProcessor& p)
{
    auto& bank = p.getBank();
    bank.replaceAllFrames ({ testFrame (1, 0.5f), testFrame (2, 0.6f), testFrame (3, 0.7f), testFrame (4, 0.8f), testFrame (5, 0.9f) });
    bank.selectFrame (2);
    bank.setFrame (0, testFrame (1, 0.5f));
    bank.copyFrameToClipboard (4);
}

/** A press at `from`, a drag in three steps to `to` and the release, on designer source's curve
    curveIndex, recorded as the editor records it. */
void dragOnCurve (VelmoraAudioProcessor& p, int source, int curveIndex, CurvePosition from, CurvePosition to)
{
    auto& curve = p.getDesigners().get (source).getCurve (curveIndex);
    CurveEditModel model (curve.points, curve.values, factorialTable(), [&p, source] { p.recalculateDesigner (source); });
    model.onEdit = [&p, source, curveIndex] (std::vector<MsegPoint> before) { p.recordCurveEdit (source, curveIndex, std::move (before)); };
    model.pointerMoved ((int) from.x, (int) from.y);
    model.leftPressed (from);
    for (int step = 1; step <= 3; ++step)
        model.dragged ({ from.x + (to.x - from.x) * (float) step / 3.0f, from.y + (to.y - from.y) * (float) step / 3.0f }, false);
    model.leftReleased();
}
} // namespace

TEST (Undo, EveryKindOfEditIsTakenBackAndMadeAgainExactly)
{
    struct Case
    {
        const char* name;
        std::function<void (VelmoraAudioProcessor&)> edit;
        /** Unrecorded set-up after the common one. */
        std::function<void (VelmoraAudioProcessor&)> prepare = {};
    };
    const std::vector<Case> cases {
        { "append", [] (VelmoraAudioProcessor& p) { p.getBankEdits().appendFrame(); } },
        { "remove inner", [] (VelmoraAudioProcessor& p) { p.getBankEdits().removeFrame (1); } },
        { "remove current last", [] (VelmoraAudioProcessor& p) { p.getBankEdits().removeFrame (4); },
          [] (VelmoraAudioProcessor& p) { p.getBank().selectFrame (4); } },
        { "move up", [] (VelmoraAudioProcessor& p) { p.getBankEdits().moveFrame (1, 4); } },
        { "move down", [] (VelmoraAudioProcessor& p) { p.getBankEdits().moveFrame (4, 0); } },
        { "swap", [] (VelmoraAudioProcessor& p) { p.getBankEdits().swapFrames (0, 3); } },
        { "copy (drop)", [] (VelmoraAudioProcessor& p) { p.getBankEdits().copyFrame (3, 1); } },
        { "paste", [] (VelmoraAudioProcessor& p) { p.getBankEdits().pasteClipboardToFrame (0); } },
        { "send to wavetable", [] (VelmoraAudioProcessor& p)
          { p.getBankEdits().setFrame (p.getBank().getIndex(), p.getDesigners().get (arcPhaseSource).getOutput()); } },
        { "init all", [] (VelmoraAudioProcessor& p) { p.getBankEdits().initAllFrames(); } },
        { "remove all", [] (VelmoraAudioProcessor& p) { p.getBankEdits().removeAllFrames(); } },
        { "import", [] (VelmoraAudioProcessor& p) { p.getBankEdits().replaceAllFrames ({ testFrame (7, 0.1f), testFrame (8, 0.2f) }); } },
        { "drop files", [] (VelmoraAudioProcessor& p) { p.getBankEdits().appendFrames ({ testFrame (9, 0.3f), testFrame (10, 0.4f), testFrame (11, 0.5f) }); } },
        { "wave editor gesture", [] (VelmoraAudioProcessor& p)
          {
              // A transform or a table drag writes the frame (perhaps many times), then records once.
              const auto before = p.getBank().getCurrentFrame();
              p.getBank().setFrame (2, testFrame (12, 0.25f));
              p.getBank().setFrame (2, testFrame (13, 0.75f));
              p.getBankEdits().recordFrameChange (2, before);
          } },
        { "curve drag", [] (VelmoraAudioProcessor& p) { dragOnCurve (p, arcPhaseSource, 0, { 500, 300 }, { 560, 120 }); } },
        { "second curve", [] (VelmoraAudioProcessor& p) { dragOnCurve (p, sineSource, 1, { 300, 200 }, { 250, 380 }); } },
        { "curve reset", [] (VelmoraAudioProcessor& p)
          {
              auto& curve = p.getDesigners().get (chirpPhaseSource).getCurve();
              CurveEditModel model (curve.points, curve.values, factorialTable(), [&p] { p.recalculateDesigner (chirpPhaseSource); });
              model.onEdit = [&p] (std::vector<MsegPoint> before) { p.recordCurveEdit (chirpPhaseSource, 0, std::move (before)); };
              model.resetAllSegments();
          },
          [] (VelmoraAudioProcessor& p)
          {
              p.getDesigners().get (chirpPhaseSource).getCurve().points = { { 0, 0, 40, 1 }, { 1, 300, 100, 6 }, { 3, 450, 200, 2 }, { 2, 1023, 70, 1 } };
              p.getDesigners().get (chirpPhaseSource).publishCurves();
              p.recalculateDesigner (chirpPhaseSource);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VelmoraAudioProcessor p;
        prepareBank (p);
        if (c.prepare != nullptr)
            c.prepare (p);
        const Snapshot before (p);
        c.edit (p);
        const Snapshot after (p);
        ASSERT_FALSE (after == before);
        ASSERT_TRUE (p.canUndo());

        // The last step goes back, then forward, then back again; the frame the voices play follows.
        EXPECT_TRUE (p.undo());
        EXPECT_TRUE (Snapshot (p) == before);
        EXPECT_FALSE (p.canUndo());
        EXPECT_TRUE (playsAKnownFrame (p));
        while (p.redo()) {}
        EXPECT_TRUE (Snapshot (p) == after);
        EXPECT_TRUE (playsAKnownFrame (p));
        while (p.undo()) {}
        EXPECT_TRUE (Snapshot (p) == before);
        expectInvariants (p);
    }
}

TEST (Undo, AWholeGestureIsOneStepAndAnUnchangedOneNone)
{
    VelmoraAudioProcessor p;
    dragOnCurve (p, arcPhaseSource, 0, { 500, 300 }, { 600, 100 });
    auto& history = p.getUndoManager();
    EXPECT_EQ (history.getUndoDescriptions().size(), 1);

    // A press and release on empty space at the same point adds an anchor: one more step. A press
    // on the start point that moves nothing adds none.
    dragOnCurve (p, arcPhaseSource, 0, { 200, 100 }, { 200, 100 });
    dragOnCurve (p, arcPhaseSource, 0, { 0, 0 }, { 0, 0 });
    EXPECT_EQ (history.getUndoDescriptions().size(), 2);

    // Edits that change nothing record nothing.
    p.getBankEdits().swapFrames (0, 0);
    p.getBankEdits().setFrame (0, p.getBank().getFrame (0));
    p.getBankEdits().removeFrame (0); // the only frame
    p.getBankEdits().recordFrameChange (0, p.getBank().getFrame (0));
    EXPECT_EQ (history.getUndoDescriptions().size(), 2);
}

TEST (Undo, ABankStepHoldsOnlyTheFramesItChanged)
{
    VelmoraAudioProcessor p;
    std::vector<WaveFrame> full;
    for (int i = 0; i < maxFrames; ++i)
        full.push_back (testFrame (i + 1, 0.5f));
    p.getBankEdits().replaceAllFrames (full);

    const auto storedByNextStep = [&p] (const std::function<void()>& edit)
    {
        edit();
        juce::Array<const juce::UndoableAction*> actions;
        p.getUndoManager().getActionsInCurrentTransaction (actions);
        const auto* step = actions.size() == 1 ? dynamic_cast<const BankEditAction*> (actions[0]) : nullptr;
        return step != nullptr ? step->getNumStoredFrames() : -1;
    };
    auto& edits = p.getBankEdits();
    EXPECT_EQ (storedByNextStep ([&] { edits.setFrame (64, testFrame (200, 0.1f)); }), 2);
    EXPECT_EQ (storedByNextStep ([&] { edits.moveFrame (0, 127); }), 0);
    EXPECT_EQ (storedByNextStep ([&] { edits.swapFrames (3, 90); }), 0);
    EXPECT_EQ (storedByNextStep ([&] { edits.removeFrame (10); }), 1);
    EXPECT_EQ (storedByNextStep ([&] { edits.appendFrame(); }), 1);
    // An import changes every slot: 128 frames before, the 2 new ones after.
    EXPECT_EQ (storedByNextStep ([&] { edits.replaceAllFrames ({ testFrame (500, 0.5f), testFrame (300, 0.5f) }); }), 128 + 2);

    // The history's size follows: a frame is 8 kilobytes.
    const int before = p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands();
    edits.setFrame (1, testFrame (400, 0.2f));
    const int added = p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands() - before;
    EXPECT_GE (added, 16);
    EXPECT_LE (added, 17);
}

TEST (Undo, KeepsAtLeastAHundredStepsAndBoundsTheRest)
{
    VelmoraAudioProcessor p;
    constexpr int edits = 150;
    for (int i = 1; i <= edits; ++i)
        p.getBankEdits().setFrame (0, testFrame (i, 0.5f));

    int undone = 0;
    while (p.undo())
        ++undone;
    EXPECT_GE (undone, VelmoraAudioProcessor::minimumUndoSteps);
    EXPECT_EQ (p.getBank().getFrame (0), testFrame (edits - undone, 0.5f));

    // Beyond the hundred, older steps go once the history holds more than its budget: imports of
    // 32 frames over 32 others (half a megabyte a step) keep about 128.
    std::vector<WaveFrame> table (32);
    constexpr int imports = 140;
    for (int i = 0; i < imports; ++i)
    {
        for (auto& frame : table)
            frame[0] = (float) i / (float) imports;
        p.getBankEdits().replaceAllFrames (table);
    }
    const int kept = p.getUndoManager().getUndoDescriptions().size();
    EXPECT_GE (kept, VelmoraAudioProcessor::minimumUndoSteps);
    EXPECT_LT (kept, imports);
    EXPECT_LE (p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands(), VelmoraAudioProcessor::undoHistoryKilobytes);
}

TEST (Undo, RestoresAndPresetLoadsStartANewHistory)
{
    ScopedTempHome home;
    VelmoraAudioProcessor p;
    juce::MemoryBlock state;
    p.getStateInformation (state);
    for (int kind = 0; kind < numPresetKinds; ++kind)
        ASSERT_TRUE (p.savePreset (kind, p.getPresetStore().getFolder (kind).getChildFile (juce::String ("Undo") + presetExtensions[(size_t) kind])).succeeded());

    const auto makeHistory = [&p]
    {
        p.getBankEdits().appendFrame();
        dragOnCurve (p, arcPhaseSource, 0, { 500, 300 }, { 520, 200 });
        p.undo();
        ASSERT_TRUE (p.canUndo());
        ASSERT_TRUE (p.canRedo());
    };

    makeHistory();
    p.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FALSE (p.canUndo());
    EXPECT_FALSE (p.canRedo());

    // From a host thread, while the message thread runs.
    makeHistory();
    std::atomic<bool> restored { false };
    std::thread host ([&] { p.setStateInformation (state.getData(), (int) state.getSize()); restored = true; });
    while (! restored)
        runMessageLoopFor (1);
    host.join();
    runMessageLoopFor (10);
    EXPECT_FALSE (p.canUndo());
    EXPECT_FALSE (p.canRedo());
    EXPECT_EQ (p.getRestoresWithoutMessageThread(), 0);

    for (int kind = 0; kind < numPresetKinds; ++kind)
    {
        SCOPED_TRACE (kind);
        makeHistory();
        ASSERT_TRUE (p.loadPreset (kind, 0).succeeded());
        EXPECT_FALSE (p.canUndo());
        EXPECT_FALSE (p.canRedo());
    }

    // The history is no part of the state.
    makeHistory();
    juce::MemoryBlock withHistory;
    p.getStateInformation (withHistory);
    while (p.undo()) {}
    p.redo();
    juce::MemoryBlock sameModels;
    p.getStateInformation (sameModels);
    EXPECT_EQ (withHistory, sameModels);
}

namespace
{
/** An edit as a control makes it: one gesture of the parameter, set to value (its own units). */
void editAsAControl (VelmoraAudioProcessor& p, Param id, float value)
{
    auto& parameter = p.parameter (id);
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    parameter.endChangeGesture();
}

/** A change as a host or a restore makes it: no gesture. */
void setAsAHost (VelmoraAudioProcessor& p, Param id, float value)
{
    auto& parameter = p.parameter (id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace

TEST (Undo, ParameterEditsAreStepsInTurnWithTheOtherEditsAndHostChangesAreNot)
{
    ScopedTempHome home;
    VelmoraAudioProcessor p;
    auto& history = p.getUndoManager();

    // A drag of the cutoff (many values, one gesture), a curve edit, a filter type, a voice count.
    auto& cutoff = p.parameter (Param::filterFreq);
    cutoff.beginChangeGesture();
    for (float pitch = 170.0f; pitch >= 100.0f; pitch -= 10.0f)
        cutoff.setValueNotifyingHost (cutoff.convertTo0to1 (pitch));
    cutoff.endChangeGesture();
    const auto curveBefore = p.getDesigners().getCurve (arcCurveSlot).points;
    dragOnCurve (p, arcPhaseSource, 0, { 500, 300 }, { 600, 100 });
    const auto curveAfter = p.getDesigners().getCurve (arcCurveSlot).points;
    editAsAControl (p, Param::filterType, 19.0f);
    editAsAControl (p, Param::voices, 9.0f);
    EXPECT_EQ (history.getUndoDescriptions().size(), 4);

    // Not steps: host automation, a gesture that changes nothing, the view's own settings.
    setAsAHost (p, Param::masterVolume, -12.0f);
    editAsAControl (p, Param::voices, 9.0f);
    editAsAControl (p, Param::oscView, 3.0f);
    editAsAControl (p, Param::vtResize, 8.0f);
    editAsAControl (p, Param::sineMsegView, 1.0f);
    EXPECT_EQ (history.getUndoDescriptions().size(), 4);

    // Back, one step at a time, in the order they were made; the host's change stays.
    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.parameterValue (Param::voices), 4.0f);
    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.parameterValue (Param::filterType), 0.0f);
    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points, curveBefore);
    EXPECT_NEAR (p.parameterValue (Param::filterFreq), 100.0f, 0.05f);
    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.parameterValue (Param::filterFreq), filterFreqMax);
    EXPECT_FALSE (p.canUndo());
    EXPECT_EQ (p.parameterValue (Param::masterVolume), -12.0f);
    EXPECT_EQ (p.parameterValue (Param::oscView), 3.0f);

    // And forward again; undoing and redoing records nothing itself.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE (p.redo());
    EXPECT_NEAR (p.parameterValue (Param::filterFreq), 100.0f, 0.05f);
    EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points, curveAfter);
    EXPECT_EQ (p.parameterValue (Param::filterType), 19.0f);
    EXPECT_EQ (p.parameterValue (Param::voices), 9.0f);
    EXPECT_FALSE (p.canRedo());
    EXPECT_EQ (history.getUndoDescriptions().size(), 4);

    // A source and a designer rate taken back: the voices and the designer follow at once.
    editAsAControl (p, Param::oscSelect, 3.0f);
    p.updateCurrentWave();
    editAsAControl (p, Param::arcPhaseHz, 7.0f);
    p.recalculateDesigner (arcPhaseSource);
    const auto sevenCycles = p.getDesigners().get (arcPhaseSource).getOutput();
    ASSERT_TRUE (p.undo());
    EXPECT_NE (p.getDesigners().get (arcPhaseSource).getOutput(), sevenCycles);
    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.getCurrentWave(), &p.getDesigners().get (arcPhaseSource).getOutput());

    // A gesture under way when a state is restored records nothing when it ends.
    juce::MemoryBlock state;
    p.getStateInformation (state);
    cutoff.beginChangeGesture();
    cutoff.setValueNotifyingHost (0.25f);
    p.setStateInformation (state.getData(), (int) state.getSize());
    cutoff.endChangeGesture();
    EXPECT_FALSE (p.canUndo());

    // Gestures on another thread than the message thread are none of the editor's.
    std::thread other ([&] { editAsAControl (p, Param::semi, 5.0f); });
    other.join();
    EXPECT_FALSE (p.canUndo());
}

TEST (Undo, ParameterStepsKeepTheHistorysBounds)
{
    // A step counts as a kilobyte (it holds far less): more of them than the budget holds.
    VelmoraAudioProcessor p;
    constexpr int edits = VelmoraAudioProcessor::undoHistoryKilobytes + 1000;
    for (int i = 1; i <= edits; ++i)
        editAsAControl (p, Param::masterVolume, (float) (i % 60) - 59.0f);
    const int kept = p.getUndoManager().getUndoDescriptions().size();
    EXPECT_GE (kept, VelmoraAudioProcessor::minimumUndoSteps);
    EXPECT_LT (kept, edits);
    EXPECT_LE (p.getUndoManager().getNumberOfUnitsTakenUpByStoredCommands(), VelmoraAudioProcessor::undoHistoryKilobytes);
}
