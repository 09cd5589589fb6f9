// "Sweep to Wavetable…" of the designer views and the "Factory" wavetables of the "Wavetables"
// menu, through the editor: the dialog's fields and buttons clicked, the bank, the scan switch and
// the source buttons following, and one undo step taking each back.
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "design/DesignerSweep.h"
#include "design/WaveSource.h"
#include "factory/FactoryLibrary.h"
#include "views/bank/SlotMenus.h"

namespace velmora::testing
{
namespace
{
// Drives the editor through its window's peer. SetUp opens the editor on the fixture's wrapper and
// builds the mouse on that wrapper, so the tests can click and type at once.
class SweepToWavetableTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        // Comes before the base SetUp, so the content is in place before the fixture sets up and
        // the editor opens.
        installFactoryContent();
        MainEditorFixture::SetUp();
        editor = &openEditor();
        mouse = std::make_unique<PeerMouse> (*wrapper);
    }

    void TearDown() override
    {
        // The mouse was built on the fixture's wrapper, so it goes before the base class tears
        // down.
        mouse.reset();
        MainEditorFixture::TearDown();
    }

    void click (juce::Component& c)
    {
        // The peer takes window coordinates, so the component's centre is converted from its own
        // space to the wrapper's.
        mouse->click (wrapper->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat()));
        pumpMessages();
    }

    /** Clears a field by selecting everything in it, then types text. */
    void typeInto (juce::TextEditor& field, const juce::String& text)
    {
        // The click comes first to put the keyboard focus in the field; with everything selected,
        // the typed text replaces the old instead of joining it.
        click (field);
        field.selectAll();
        mouse->type (text);
    }

    VelmoraAudioProcessorEditor* editor = nullptr;
    std::unique_ptr<PeerMouse> mouse;
};
} // namespace

TEST_F (SweepToWavetableTest, TheDialogSweepsIntoTheBankAndOneUndoTakesItBack)
{
    auto& e = *editor;
    auto& panel = e.chirpPhasePanel;
    e.viewButtons[1].triggerClick();
    pumpMessages();
    ASSERT_TRUE (panel.isVisible());
    // A second frame lets the append be told from a replace: 2 frames kept plus 8 swept make the
    // 10 expected below.
    processor->getBank().appendFrame();
    const auto framesBefore = processor->getBank().getFrames();
    const float rate = rawParameter (Param::chirpPhaseHz);
    const int sourceBefore = (int) rawParameter (Param::oscSelect);
    // If the wavetable were already the source, the switch checked after the sweep would prove
    // nothing.
    ASSERT_NE (sourceBefore, wavetableSource);

    click (panel.getSweepButton());
    auto* dialog = panel.getSweepDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->framesField.getText(), "32");
    EXPECT_FLOAT_EQ (dialog->endField.getText().getFloatValue(), defaultSweepEnd (rate, chirpPhaseSource));
    EXPECT_TRUE (dialog->replaceButton.getToggleState());

    // A count outside 2..128 is refused in the dialog, which stays open.
    typeInto (dialog->framesField, "500");
    click (dialog->okButton);
    ASSERT_EQ (panel.getSweepDialog(), dialog);
    EXPECT_TRUE (dialog->problem.getText().isNotEmpty());
    EXPECT_EQ (processor->getBank().getFrames(), framesBefore);

    typeInto (dialog->framesField, "8");
    // Replace is the preselected mode, so append has to be chosen explicitly.
    click (dialog->appendButton);
    click (dialog->okButton);
    pumpMessages();
    EXPECT_EQ (panel.getSweepDialog(), nullptr);

    // The end field was never edited, so the default end for the starting rate still applies. The
    // swept frames are compared from index 2, after the two kept ones.
    const auto expected = sweepDesigner (processor->getDesigners(), chirpPhaseSource, rate, defaultSweepEnd (rate, chirpPhaseSource), 8);
    ASSERT_EQ (processor->getBank().getNumFrames(), 10);
    EXPECT_TRUE (std::equal (expected.begin(), expected.end(), processor->getBank().getFrames().begin() + 2));
    EXPECT_EQ (e.slotSelector.getNumIcons(), 10);
    EXPECT_TRUE (e.scanButton.getToggleState());
    EXPECT_TRUE (e.sourceButtons[wavetableSource].getToggleState());

    // A single undo has to restore the frames, the scan switch and the source together.
    e.undo();
    EXPECT_EQ (processor->getBank().getFrames(), framesBefore);
    EXPECT_EQ (e.slotSelector.getNumIcons(), 2);
    EXPECT_FALSE (e.scanButton.getToggleState());
    EXPECT_EQ (rawParameter (Param::wtScan), 0.0f);
    EXPECT_TRUE (e.sourceButtons[(size_t) sourceBefore].getToggleState());

    // Cancel changes nothing.
    click (panel.getSweepButton());
    ASSERT_NE (panel.getSweepDialog(), nullptr);
    click (panel.getSweepDialog()->cancelButton);
    EXPECT_EQ (panel.getSweepDialog(), nullptr);
    EXPECT_EQ (processor->getBank().getFrames(), framesBefore);
}

TEST_F (SweepToWavetableTest, AFactoryWavetableReplacesTheBankAsOneStep)
{
    const auto& library = FactoryLibrary::get();
    // An empty library would make the last index below -1.
    ASSERT_GT (library.getNumWavetables(), 0);
    const auto menu = SlotMenus::fillWavetableMenu();
    // Points into a submenu owned by the menu above, which must stay alive while this is used.
    const juce::PopupMenu* factory = nullptr;
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == "Factory")
            factory = items.getItem().subMenu.get();
    ASSERT_NE (factory, nullptr);
    EXPECT_EQ (factory->getNumItems(), library.getNumWavetables());

    // The last entry tests the top of the id range: entry i answers with the base id plus i.
    const int last = library.getNumWavetables() - 1;
    const auto framesBefore = processor->getBank().getFrames();
    editor->slotSelector.handleWavetableMenuResult (SlotMenus::menuFactoryBase + last);
    EXPECT_EQ (processor->getBank().getFrames(), library.readWavetable (last));
    EXPECT_EQ (editor->slotSelector.getNumIcons(), library.getWavetableFrameCount (last));

    editor->undo();
    EXPECT_EQ (processor->getBank().getFrames(), framesBefore);
    // Nothing left to undo shows that the replacement was recorded as one step.
    EXPECT_FALSE (processor->canUndo());
}
} // namespace velmora::testing
