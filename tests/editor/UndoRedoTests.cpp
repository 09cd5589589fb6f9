// Undo and redo in the whole editor, driven through its window's peer as the windowing system
// would: a curve drag taken back with Ctrl+Z and made again with Ctrl+Shift+Z and Ctrl+Y, the
// curve editor's and the slot icons' "Undo" and "Redo" entries, and the history surviving the
// editor being closed and opened again.
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "design/CurveRasteriser.h"

namespace velmora::testing
{
namespace
{
struct Entry
{
    juce::String text;
    bool enabled;
    bool operator== (const Entry& o) const { return text == o.text && enabled == o.enabled; }
};

std::vector<Entry> undoEntries (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Undo" || it.getItem().text == "Redo")
            entries.push_back ({ it.getItem().text, it.getItem().isEnabled });
    return entries;
}
} // namespace

class UndoRedoTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        show();
    }

    void TearDown() override
    {
        mouse.reset();
        MainEditorFixture::TearDown();
    }

    void show()
    {
        auto& editor = openEditor();
        mouse = std::make_unique<PeerMouse> (*wrapper);
        editor.arcPhasePanel.getCurveEditor (0).menuPresenter = [this] (juce::PopupMenu& menu, std::function<void (int)> done)
        {
            shownMenu = std::make_unique<juce::PopupMenu> (menu);
            done (menuAnswer);
        };
        editor.slotSelector.menuPresenter = editor.arcPhasePanel.getCurveEditor (0).menuPresenter;
    }

    VelmoraAudioProcessorEditor& editor() { return wrapper->getEditor(); }

    /** A point of the Arc Phase curve canvas in the window's coordinates. */
    juce::Point<float> onCurve (float x, float y)
    {
        return wrapper->getLocalPoint (&editor().arcPhasePanel.getCurveEditor (0), juce::Point<float> (x, y));
    }

    void key (int keyCode, juce::ModifierKeys mods)
    {
        mouse->peer().handleKeyPress (juce::KeyPress (keyCode, mods, 0));
        pumpMessages();
    }

    void dragCurve (juce::Point<float> from, juce::Point<float> to)
    {
        mouse->move (onCurve (from.x, from.y));
        mouse->press (onCurve (from.x, from.y));
        for (int step = 1; step <= 6; ++step)
        {
            const auto p = from + (to - from) * ((float) step / 6.0f);
            mouse->drag (onCurve (p.x, p.y));
        }
        mouse->release (onCurve (to.x, to.y));
    }

    void answerCurveMenu (int item)
    {
        menuAnswer = item;
        mouse->press (onCurve (900, 390), juce::ModifierKeys::rightButtonModifier);
        mouse->release (onCurve (900, 390));
        pumpMessages();
    }

    void answerIconMenu (int item)
    {
        menuAnswer = item;
        const auto centre = wrapper->getLocalPoint (editor().slotSelector.getIcon (0), juce::Point<float> (24, 24));
        mouse->press (centre, juce::ModifierKeys::rightButtonModifier);
        mouse->release (centre);
        pumpMessages();
    }

    const std::vector<MsegPoint>& points() const { return processor->getDesigners().getCurve (arcCurveSlot).points; }
    const WaveFrame& output() const { return processor->getDesigners().get (arcPhaseSource).getOutput(); }

    /** The Arc Phase view shows the designer as the models hold it. */
    void expectViewShowsModels()
    {
        auto& panel = editor().arcPhasePanel;
        EXPECT_EQ (panel.getCurveEditor (0).getModel().getPoints(), points());
        std::array<float, curveWidth> values {};
        CurveRasteriser::render (points(), factorialTable(), values);
        EXPECT_EQ (processor->getDesigners().getCurve (arcCurveSlot).values, values);
        EXPECT_EQ (panel.getWaveCanvas().getSamples(), output());
    }

    std::unique_ptr<PeerMouse> mouse;
    std::unique_ptr<juce::PopupMenu> shownMenu;
    int menuAnswer = 0;
};

TEST_F (UndoRedoTest, CtrlZTakesBackACurveDragAndCtrlShiftZOrCtrlYMakeItAgain)
{
    ASSERT_TRUE (editor().arcPhasePanel.isVisible());
    const auto pointsBefore = points();
    const auto outputBefore = output();

    dragCurve ({ 500, 300 }, { 560, 120 });
    const auto pointsAfter = points();
    const auto outputAfter = output();
    ASSERT_EQ (pointsAfter.size(), pointsBefore.size() + 1);
    ASSERT_NE (outputAfter, outputBefore);

    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
    const auto ctrlShift = ctrl.withFlags (juce::ModifierKeys::shiftModifier);
    struct Step { int keyCode; juce::ModifierKeys mods; bool showsAfter; };
    const Step steps[] { { 'z', ctrl, false }, { 'z', ctrlShift, true }, { 'z', ctrl, false }, { 'y', ctrl, true },
                         { 'y', ctrl, true },  // nothing left to redo
                         { 'z', ctrl, false }, { 'z', ctrl, false } }; // nothing left to undo
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String::charToString ((juce::juce_wchar) step.keyCode) + " " + juce::String (step.mods.getRawFlags()));
        key (step.keyCode, step.mods);
        EXPECT_EQ (points(), step.showsAfter ? pointsAfter : pointsBefore);
        EXPECT_EQ (output(), step.showsAfter ? outputAfter : outputBefore);
        expectViewShowsModels();
    }

    // In the middle of a drag the keys are taken but change nothing: the gesture goes on, and
    // ends as a step of its own.
    key ('y', ctrl);
    mouse->move (onCurve (560, 120));
    mouse->press (onCurve (560, 120));
    mouse->drag (onCurve (570, 200));
    const auto midDrag = points();
    key ('z', ctrl);
    EXPECT_EQ (points(), midDrag);
    mouse->drag (onCurve (580, 220));
    mouse->release (onCurve (580, 220));
    key ('z', ctrl);
    EXPECT_EQ (points(), pointsAfter);

    // Closing the editor keeps the history: the new one takes the drag back again.
    mouse.reset();
    closeEditor();
    show();
    ASSERT_EQ (points(), pointsAfter);
    key ('z', ctrl);
    EXPECT_EQ (points(), pointsBefore);
    EXPECT_EQ (output(), outputBefore);
    expectViewShowsModels();
}

TEST_F (UndoRedoTest, TheCurveEditorsAndTheSlotIconsMenusUndoAndRedo)
{
    const auto pointsBefore = points();
    answerCurveMenu (0);
    ASSERT_NE (shownMenu, nullptr);
    EXPECT_EQ (undoEntries (*shownMenu), (std::vector<Entry> { { "Undo", false }, { "Redo", false } }));

    dragCurve ({ 400, 200 }, { 450, 60 });
    const auto pointsAfter = points();
    answerCurveMenu (0);
    EXPECT_EQ (undoEntries (*shownMenu), (std::vector<Entry> { { "Undo", true }, { "Redo", false } }));
    answerCurveMenu (MSEG::undoItem);
    EXPECT_EQ (points(), pointsBefore);
    expectViewShowsModels();
    answerCurveMenu (0);
    EXPECT_EQ (undoEntries (*shownMenu), (std::vector<Entry> { { "Undo", false }, { "Redo", true } }));
    answerCurveMenu (MSEG::redoItem);
    EXPECT_EQ (points(), pointsAfter);
    expectViewShowsModels();

    // A frame added with "+", taken back and made again from a slot icon's menu; the strip follows.
    const auto plus = wrapper->getLocalPoint (&editor().addFrameButton, editor().addFrameButton.getLocalBounds().getCentre().toFloat());
    mouse->move (plus);
    mouse->click (plus);
    pumpMessages();
    ASSERT_EQ (processor->getBank().getNumFrames(), 2);
    ASSERT_EQ (editor().slotSelector.getNumIcons(), 2);
    answerIconMenu (0);
    EXPECT_EQ (undoEntries (*shownMenu), (std::vector<Entry> { { "Undo", true }, { "Redo", false } }));
    answerIconMenu (SlotMenus::menuUndo);
    EXPECT_EQ (processor->getBank().getNumFrames(), 1);
    EXPECT_EQ (editor().slotSelector.getNumIcons(), 1);
    answerIconMenu (SlotMenus::menuRedo);
    EXPECT_EQ (processor->getBank().getNumFrames(), 2);
    EXPECT_EQ (editor().slotSelector.getNumIcons(), 2);

    // Back through both steps, the curve's too.
    answerIconMenu (SlotMenus::menuUndo);
    answerIconMenu (SlotMenus::menuUndo);
    EXPECT_EQ (processor->getBank().getNumFrames(), 1);
    EXPECT_EQ (points(), pointsBefore);
    expectViewShowsModels();
}

TEST_F (UndoRedoTest, WaveEditorTransformsAndTableDrawingAreOneStepEach)
{
    auto& panel = editor().waveTablePanel;
    editor().viewButtons[3].triggerClick();
    pumpMessages();
    ASSERT_TRUE (panel.isVisible());

    // A frame to work on, sent from the Arc Phase designer.
    processor->getBankEdits().setFrame (0, output());
    editor().refreshAll();
    const auto sent = processor->getBank().getFrame (0);

    panel.getTransformButton (WaveTableCompo::invertButton).triggerClick();
    pumpMessages();
    const auto inverted = processor->getBank().getFrame (0);
    ASSERT_NE (inverted, sent);

    // A drag over the magnitude table: many writes of the frame, one step.
    auto& table = panel.getTableView().getMagnitudeTable();
    const auto at = [&] (float x, float y) { return wrapper->getLocalPoint (&table, juce::Point<float> (x, y)); };
    mouse->move (at (30, 60));
    mouse->press (at (30, 60));
    for (int x = 32; x <= 90; x += 4)
        mouse->drag (at ((float) x, 40));
    mouse->release (at (90, 40));
    pumpMessages();
    const auto drawn = processor->getBank().getFrame (0);
    ASSERT_NE (drawn, inverted);

    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
    key ('z', ctrl);
    EXPECT_EQ (processor->getBank().getFrame (0), inverted);
    EXPECT_EQ (panel.getCanvas().getSamples(), inverted);
    key ('z', ctrl);
    EXPECT_EQ (processor->getBank().getFrame (0), sent);
    EXPECT_EQ (panel.getCanvas().getSamples(), sent);
    key ('y', ctrl);
    key ('y', ctrl);
    EXPECT_EQ (processor->getBank().getFrame (0), drawn);
    EXPECT_EQ (panel.getCanvas().getSamples(), drawn);
}
} // namespace velmora::testing
