// The designer views: the three panels' own controls, "Send to wavetable" and the designers' preset bars. Every frame check
// compares with what the designer model computes for the same curve, on its own.
#include "DesignerExpectations.h"
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "design/CurveRasteriser.h"
#include "design/DesignerSet.h"
#include "editor/PanelModels.h"
#include "views/design/ArcPhaseCompo.h"
#include "views/design/ChirpPhaseCompo.h"
#include "views/design/SineCompo.h"

namespace velmora::testing
{
//==================================================================================================
TEST_F (MainEditorFixture, SineButtonsSwitchTheEditedCurveAndTheParameter)
{
    // The panel is built without an editor, on the processor's own model and parameter, so edits
    // made through it land in the processor's designer set, where the checks below read them.
    SineCompo panel (designerPanelModel (*processor, sineSource), processor->parameter (Param::sineMsegView));
    PeerMouse mouse (panel);
    // References into the live curve storage, not copies, so the sizes checked after each click
    // are current without fetching the curves again. Both curves start with two points.
    const auto& pitch = processor->getDesigners().getCurve (sinePitchCurveSlot).points;
    const auto& amp = processor->getDesigners().getCurve (sineAmpCurveSlot).points;

    // The pitch curve is the one shown at the start, so its button is on and editor 0 is the
    // visible one.
    EXPECT_TRUE (panel.getPitchButton().getToggleState());
    EXPECT_TRUE (panel.getCurveEditor (0).isVisible());
    EXPECT_FALSE (panel.getCurveEditor (1).isVisible());

    // A click on the curve area reaches the pitch curve only.
    mouse.move ({ 25 + 300, 270 + 100 });
    // The curve editor's top left corner is at (25, 270) in the panel, so this click lands at
    // (300, 100) inside it. The added point takes the pitch curve from two points to three, while
    // the hidden amp curve keeps its two.
    mouse.click ({ 25 + 300, 270 + 100 });
    EXPECT_EQ (pitch.size(), 3u);
    EXPECT_EQ (amp.size(), 2u);

    // triggerClick only posts a message, so the messages have to be pumped before the click has
    // any effect. Checking straight after it would still see the old state.
    panel.getAmpButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (rawParameter (Param::sineMsegView), 1.0f);
    EXPECT_FALSE (panel.getPitchButton().getToggleState());
    EXPECT_FALSE (panel.getCurveEditor (0).isVisible());
    EXPECT_TRUE (panel.getCurveEditor (1).isVisible());
    // Taken by value, because the live output is compared with this snapshot after the next click.
    // A reference would follow the output and the two would always be equal.
    const auto before = processor->getDesigners().get (sineSource).getOutput();

    mouse.move ({ 25 + 500, 270 + 200 });
    mouse.click ({ 25 + 500, 270 + 200 });
    EXPECT_EQ (pitch.size(), 3u);
    ASSERT_EQ (amp.size(), 3u);
    EXPECT_NE (processor->getDesigners().get (sineSource).getOutput(), before);
    // The curves go in by index: slot 0 is pitch and slot 1 is amp, the order in which
    // expectedFrame assigns them. The rate is 1.0 because this test leaves the rate parameter
    // alone.
    EXPECT_EQ (processor->getDesigners().get (sineSource).getOutput(), expectedFrame (sineSource, { pitch, amp }, 1.0f));

    panel.getPitchButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (rawParameter (Param::sineMsegView), 0.0f);
    EXPECT_TRUE (panel.getCurveEditor (0).isVisible());
    EXPECT_FALSE (panel.getCurveEditor (1).isVisible());
    // Switching editors leaves the waveform as it is.
    EXPECT_EQ (processor->getDesigners().get (sineSource).getOutput(), expectedFrame (sineSource, { pitch, amp }, 1.0f));
}

TEST_F (MainEditorFixture, ChirpTogglesChangeOnlyTheirDisplaysAlpha)
{
    // Built on its own like the sine panel above, but it also takes the chirp phase object, whose
    // measured signal feeds the chirp display.
    ChirpPhaseCompo panel (designerPanelModel (*processor, chirpPhaseSource), processor->getDesigners().getChirpPhase());
    auto& wave = panel.getWaveCanvas();
    auto& chirp = panel.getChirpCanvas();
    EXPECT_TRUE (panel.getViewWaveButton().getToggleState());
    EXPECT_TRUE (panel.getViewChirpButton().getToggleState());
    // Run through juce::Colour so that one half is rounded to eight bits just as it is in the
    // display's colour, instead of fixing 127 or 128 by hand.
    const auto halfAlpha = juce::Colour (0xff808080).withAlpha (0.5f).getAlpha();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), halfAlpha);
    EXPECT_EQ (wave.getPathColour().getAlpha(), 255);
    // From the bottom: chirp display, result display, curve editor.
    EXPECT_LT (panel.getIndexOfChildComponent (&chirp), panel.getIndexOfChildComponent (&wave));
    // JUCE paints children in index order and offers the mouse to the highest one first, so the
    // curve editor has to come last to be drawn over both displays and receive the clicks.
    EXPECT_LT (panel.getIndexOfChildComponent (&wave), panel.getIndexOfChildComponent (&panel.getCurveEditor (0)));

    // A copy made before any toggling. The comparison at the end proves that the buttons change
    // what is drawn and leave the designer's output alone.
    const auto frame = processor->getDesigners().get (chirpPhaseSource).getOutput();
    const auto waveColour = wave.getPathColour();
    panel.getViewChirpButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), 0);
    // The whole colour is compared here, not just its alpha, so any change that spilled over from
    // the chirp toggle would show.
    EXPECT_EQ (wave.getPathColour(), waveColour);

    panel.getViewWaveButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (wave.getPathColour().getAlpha(), 0);
    EXPECT_EQ (chirp.getPathColour().getAlpha(), 0);

    // Both clicks are posted before a single pump, which delivers the two of them. Each display
    // then has to return to the alpha it started with, not to a common value.
    panel.getViewChirpButton().triggerClick();
    panel.getViewWaveButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), halfAlpha);
    EXPECT_EQ (wave.getPathColour(), waveColour);
    EXPECT_EQ (processor->getDesigners().get (chirpPhaseSource).getOutput(), frame);
    // The chirp display shows the chirp the designer measured.
    EXPECT_EQ (chirp.getSamples(), processor->getDesigners().getChirpPhase().getChirpSignal());
}

TEST_F (MainEditorFixture, SendToWavetableOverwritesOnlyTheSelectedFrame)
{
    auto& bank = processor->getBank();
    for (int i = 0; i < 3; ++i)
    {
        // The bank already has a frame at index 0, so only the second and third passes append one.
        // The markers are 0.1, 0.2 and 0.3, so frames that got swapped or overwritten can be told
        // apart.
        if (i > 0)
            bank.appendFrame();
        WaveFrame marker {};
        marker.fill (0.1f * (float) (i + 1));
        bank.setFrame (i, marker);
    }
    // The middle frame is selected so that there is a neighbour on each side to show a write that
    // lands one place off.
    bank.selectFrame (1);
    const auto first = bank.getFrame (0), last = bank.getFrame (2);

    auto& editor = openEditor();
    // A rate other than 1 makes the frame depend on the parameter having reached the designer. The
    // messages are pumped before the click so that nothing queued by the change is still waiting
    // when the frame is sent.
    processor->setParameterValue (Param::arcPhaseHz, (float) (2.5f));
    pumpMessages();
    editor.arcPhasePanel.getSendButton().triggerClick();
    pumpMessages();

    const auto& arc = processor->getDesigners().get (arcPhaseSource).getOutput();
    // Tied first to an independent calculation. If the bank were only compared with the designer's
    // output, a stale frame on both sides would still match.
    EXPECT_EQ (arc, expectedFrame (arcPhaseSource, { defaultCurve() }, 2.5f));
    EXPECT_EQ (bank.getFrame (1), arc);
    EXPECT_EQ (bank.getFrame (0), first);
    EXPECT_EQ (bank.getFrame (2), last);
    EXPECT_EQ (bank.getIndex(), 1);
    // The wave editor shows the new frame and its spectrum.
    EXPECT_EQ (editor.waveTablePanel.getCanvas().getSamples(), arc);
    // The spectrum is worked out afresh from the sent frame, so a canvas that was updated without
    // a new analysis behind it would be caught.
    FrameSpectrum expected;
    expected.analyse (arc);
    EXPECT_EQ (processor->getWaveEditorSpectrum().getMagnitudes(), expected.getMagnitudes());
}

//==================================================================================================
/** The designers' preset bars inside the opened editor. */
class DesignerPanelPresetTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the fixture's own, and GoogleTest does not call the base
        // version, so it has to be called here before the editor is opened.
        MainEditorFixture::SetUp();
        editor = &openEditor();
        // Takes over each designer bar's message callback, so a failure is recorded as
        // "title|text" and a test can require that the list stays empty.
        for (auto* panel : editor->designerPanels)
            panel->getPresetBar().showMessage = [this] (const juce::String& title, const juce::String& text)
            {
                messages.add (title + "|" + text);
            };
    }

    // The tests save into the folder of the matching kind, since that is where the preset box for
    // that kind finds its entries.
    juce::File folder (int kind) const { return processor->getPresetStore().getFolder (kind); }

    // Points at the editor opened in SetUp and does not own it, so it must not be used once a test
    // has closed that editor.
    VelmoraAudioProcessorEditor* editor = nullptr;
    juce::StringArray messages;
};

TEST_F (DesignerPanelPresetTest, ChirpPresetRoundTripRedrawsTheCurveAndRecomputes)
{
    auto& panel = editor->chirpPhasePanel;
    auto& curve = processor->getDesigners().getCurve (chirpCurveSlot);
    // The points differ in type, position and rate, so a field lost or swapped on the way to the
    // file and back shows up in samePoints.
    const Points drawn { { 0, 0, 50, 1 }, { 3, 300, 390, 4 }, { 1, 700, 120, 6 }, { 2, 1023, 10, 1 } };
    // Writing the points directly goes round the curve editor, so the panel has to be told through
    // refreshCurves before it takes up the new curve.
    curve.points = drawn;
    panel.refreshCurves();
    processor->setParameterValue (Param::chirpPhaseHz, (float) (7.0f));
    pumpMessages();
    ASSERT_TRUE (panel.getPresetBar().saveToFile (folder (chirpPresetKind).getChildFile ("Swoop")));
    EXPECT_EQ (panel.getPresetBox().getText(), "Swoop");

    // Draw something else, then load the preset back through the box.
    curve.points = defaultCurve();
    panel.refreshCurves();
    processor->setParameterValue (Param::chirpPhaseHz, (float) (1.0f));
    pumpMessages();
    // Saving left "Swoop" selected, and a JUCE combo box sends no notification when the selected
    // id does not change. Clearing it silently first makes choosing id 1 a real change, and the
    // synchronous notification finishes the load before the checks.
    panel.getPresetBox().setSelectedId (0, juce::dontSendNotification);
    panel.getPresetBox().setSelectedId (1, juce::sendNotificationSync);

    EXPECT_TRUE (messages.isEmpty());
    EXPECT_TRUE (samePoints (curve.points, drawn)) << describe (curve.points);
    EXPECT_FLOAT_EQ (rawParameter (Param::chirpPhaseHz), 7.0f);
    // Computed from the drawn points, not from the curve as loaded. With the loaded points, a
    // badly restored curve would agree with itself.
    const auto expected = expectedFrame (chirpPhaseSource, { drawn }, 7.0f);
    EXPECT_EQ (processor->getDesigners().get (chirpPhaseSource).getOutput(), expected);
    EXPECT_EQ (panel.getWaveCanvas().getSamples(), expected);
    // The curve editor draws the loaded curve.
    std::array<float, curveWidth> values {};
    // The points alone would not prove a redraw. The rendered values are kept beside them and have
    // to be rebuilt on loading too.
    CurveRasteriser::render (drawn, factorialTable(), values);
    EXPECT_EQ (curve.values, values);
}

TEST_F (DesignerPanelPresetTest, ArcArrowsWrapAndEachStepLoads)
{
    auto& panel = editor->arcPhasePanel;
    const std::array<float, 3> rates { 2.0f, 3.0f, 4.0f };
    const std::array<const char*, 3> names { "Alpha", "Beta", "Gamma" };
    // The three presets share the default curve and differ only in rate, so the rate alone tells
    // which one was loaded.
    for (size_t i = 0; i < names.size(); ++i)
    {
        processor->setParameterValue (Param::arcPhaseHz, (float) (rates[i]));
        ASSERT_TRUE (panel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile (names[i])));
    }
    auto& box = panel.getPresetBox();
    ASSERT_EQ (box.getNumItems(), 3);

    const auto selectedName = [&box] { return box.getText(); };
    const auto loadedRate = [this] { return rawParameter (Param::arcPhaseHz); };
    // Finds the rate that belongs to a shown name, so the test does not depend on the order in
    // which the box lists the files. It gives -1 for an unknown name, which is why the first
    // result is asserted before it is used as an index.
    const auto indexOf = [&names] (const juce::String& name)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (name == names[i])
                return (int) i;
        return -1;
    };

    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    const int first = indexOf (selectedName());
    ASSERT_GE (first, 0);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) first]);

    panel.getPreviousPresetButton().triggerClick(); // the first steps to the last
    pumpMessages();
    // Stepping back from 0 among three items gives 2. The rate is checked as well, because a box
    // that changed its text without loading would pass on the index alone.
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) indexOf (selectedName())]);

    panel.getNextPresetButton().triggerClick(); // the last steps to the first
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) first]);
    EXPECT_EQ (processor->getDesigners().get (arcPhaseSource).getOutput(),
               expectedFrame (arcPhaseSource, { defaultCurve() }, rates[(size_t) first]));
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (DesignerPanelPresetTest, MainPresetLoadShowsTheStoredDesignerNames)
{
    auto& arcPanel = editor->arcPhasePanel;
    auto& sinePanel = editor->sinePanel;
    for (const auto* name : { "One", "Two" })
        ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile (name)));
    ASSERT_TRUE (sinePanel.getPresetBar().saveToFile (folder (sinePresetKind).getChildFile ("Pure")));
    // Saving makes a preset the current one, so "One" is saved again after "Two". Otherwise the
    // main preset saved next would hold "Two", and the final check could not tell a restored name
    // from a leftover one.
    ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile ("One")));
    ASSERT_TRUE (editor->mainPresetBar.saveToFile (folder (mainPresetKind).getChildFile ("Whole")));

    // Elsewhere the names change; loading the main preset brings its names back into the boxes.
    ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile ("Two")));
    // Clears the name in the store itself, so "Pure" can only come back from the main preset.
    processor->getPresetStore().setName (sinePresetKind, {});
    // The same silent clearing as for a designer's box: without it, choosing the entry that is
    // already selected would load nothing.
    editor->presetBox.setSelectedId (0, juce::dontSendNotification);
    editor->presetBox.setSelectedId (1, juce::sendNotificationSync);

    EXPECT_EQ (arcPanel.getPresetBox().getText(), "One");
    EXPECT_EQ (sinePanel.getPresetBox().getText(), "Pure");
    EXPECT_EQ (editor->chirpPhasePanel.getPresetBox().getSelectedId(), 0); // an empty list selects nothing
}
} // namespace velmora::testing

namespace velmora::testing
{
TEST_F (MainEditorFixture, DesignerViewsLayOutTheirControlsAndBindTheirKnobs)
{
    auto& editor = openEditor();
    expectEveryParameterAttached (editor);

    // What differs between the three panels. The sensitivity is JUCE's drag distance in pixels for
    // the full range, so at 60 the sine knob needs six times the travel of the others.
    struct Knob { DesignerCompo* panel; Param id; double max; int sensitivity; };
    const Knob knobs[] { { &editor.arcPhasePanel, Param::arcPhaseHz, 64.0, 10 },
                         { &editor.chirpPhasePanel, Param::chirpPhaseHz, 512.0, 10 },
                         { &editor.sinePanel, Param::sineStartHz, 512.0, 60 } };
    for (const auto& k : knobs)
    {
        auto& panel = *k.panel;
        auto& knob = panel.getRateKnob();
        EXPECT_EQ (knob.getMinimum(), 1.0) << idOf (k.id);
        EXPECT_EQ (knob.getMaximum(), k.max) << idOf (k.id);
        EXPECT_NEAR (knob.getInterval(), 0.1, 1.0e-6) << idOf (k.id);
        EXPECT_EQ (knob.getTextValueSuffix(), "x") << idOf (k.id);
        EXPECT_EQ (knob.getMouseDragSensitivity(), k.sensitivity) << idOf (k.id);

        // The knob drives its parameter and the designer follows at once.
        knob.setValue (3.0, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (rawParameter (k.id), 3.0f) << idOf (k.id);
        const auto& designer = processor->getDesigners().get (panel.getSource());
        // The number of curves depends on the designer, so they are gathered in index order, as
        // expectedFrame expects them.
        std::vector<Points> curves;
        for (int i = 0; i < designer.getNumCurves(); ++i)
            curves.push_back (designer.getCurve (i).points);
        EXPECT_EQ (designer.getOutput(), expectedFrame (panel.getSource(), curves, 3.0f)) << idOf (k.id);
        EXPECT_EQ (panel.getWaveCanvas().getSamples(), designer.getOutput()) << idOf (k.id);

        // Positions are relative to the panel. The box and its arrows end at 1049, level with the
        // canvas (869 + 180, 1024 + 25, 25 + 1024). The two lower buttons run from 332 to 742,
        // which leaves 332 on each side of the 1074 pixel panel.
        const std::pair<juce::Component*, juce::Rectangle<int>> placed[] {
            { &panel.getTableView(), { 25, 52, 1024, 164 } },
            { &panel.getPresetBox(), { 869, 231, 180, 25 } },
            { &panel.getPreviousPresetButton(), { 1024, 231, 25, 12 } },
            { &panel.getNextPresetButton(), { 1024, 243, 25, 12 } },
            { &panel.getWaveCanvas(), { 25, 270, 1024, 400 } },
            { &panel.getCurveEditor (0), { 25, 270, 1024, 400 } },
            { &panel.getSendButton(), { 332, 688, 200, 20 } },
            { &panel.getExportButton(), { 542, 688, 200, 20 } },
        };
        for (const auto& [child, bounds] : placed)
            EXPECT_EQ (child->getBounds(), bounds) << idOf (k.id) << " " << child->getName();
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 100, 1074, 720));
    }

    // The pair of buttons above the canvas is centred too: it runs from 432 to 642, with 432 left
    // over on the right.
    EXPECT_EQ (editor.chirpPhasePanel.getViewWaveButton().getBounds(), juce::Rectangle<int> (432, 231, 100, 25));
    EXPECT_EQ (editor.chirpPhasePanel.getViewChirpButton().getBounds(), juce::Rectangle<int> (542, 231, 100, 25));
    EXPECT_EQ (editor.chirpPhasePanel.getChirpCanvas().getBounds(), juce::Rectangle<int> (25, 270, 1024, 400));
    EXPECT_EQ (editor.sinePanel.getPitchButton().getBounds(), juce::Rectangle<int> (432, 231, 100, 25));
    EXPECT_EQ (editor.sinePanel.getAmpButton().getBounds(), juce::Rectangle<int> (542, 231, 100, 25));
    EXPECT_EQ (editor.sinePanel.getCurveEditor (1).getBounds(), juce::Rectangle<int> (25, 270, 1024, 400));
}
// "Export" opens its file dialog without a modal loop: the click returns at once, the dialog is a
// modal component of the running loop, and closing the editor with it open takes it away without
// writing anything.
TEST_F (MainEditorFixture, ExportDialogIsAsynchronousAndGoesWithTheEditor)
{
    auto& editor = openEditor();
    pumpMessages();
    auto* modal = juce::ModalComponentManager::getInstance();
    // The counts below build on there being no modal component yet, so the test stops here if one
    // is left over.
    ASSERT_EQ (modal->getNumModalComponents(), 0);

    // The first view's dialog is still open when the second view is asked, so the starting count
    // is 0 in the first pass and 1 in the second. That is why the checks are relative to it.
    for (auto* button : { &editor.arcPhasePanel.getExportButton(), &editor.waveTablePanel.getExportButton() })
    {
        // (Clicked by the test: a real click cannot reach a view while another's dialog is open.)
        const int open = modal->getNumModalComponents();
        button->triggerClick();
        pumpMessages (200);
        ASSERT_EQ (modal->getNumModalComponents(), open + 1);
        // Index 0 is the frontmost modal component, so this looks at the dialog that has just
        // opened.
        EXPECT_NE (dynamic_cast<juce::FileChooserDialogBox*> (modal->getModalComponent (0)), nullptr);

        // Asked again, the view's open dialog gives way to the new one.
        button->triggerClick();
        pumpMessages (200);
        // Still one more than at the start of the pass, not two: the second request replaced the
        // view's first dialog.
        EXPECT_EQ (modal->getNumModalComponents(), open + 1);
    }

    // Counted through all subfolders while both dialogs are still open. Closing the editor then
    // has to bring the modal count from 2 to 0 and leave this number unchanged.
    const auto before = scratch.findChildFiles (juce::File::findFiles, true, "*.wav").size();
    closeEditor();
    pumpMessages (100);
    EXPECT_EQ (modal->getNumModalComponents(), 0);
    EXPECT_EQ (scratch.findChildFiles (juce::File::findFiles, true, "*.wav").size(), before);
}

} // namespace velmora::testing
