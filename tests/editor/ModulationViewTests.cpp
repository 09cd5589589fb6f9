// The Modulation view: reached from the header and left through the view buttons, its controls
// following their parameters, the drawn shapes edited through the mouse (and undone), the live
// values it shows, and the destination controls' swept spans and "Modulate with" menu.
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include <cmath>

namespace velmora::testing
{
namespace
{
// Opens the real editor over a live processor and checks both directions: parameters set on the
// processor must show in the view, and clicks, drags or control changes must reach the raw
// parameters. Routes are written into the matrix slots through the processor, and control points
// are turned into window coordinates before the simulated mouse uses them. Neither direction is
// immediate. Clicks and control changes are delivered by the message loop, so messages are pumped
// before the result is read, and the meters and swept spans are brought up to date with an
// explicit refresh after routes are set.
class ModulationViewTest : public MainEditorFixture
{
protected:
    // Writes all four parameters of a slot, so a second call for the same slot replaces the whole
    // route. Leaving out via writes none and so clears a via set earlier.
    void route (int slot, ModSource source, ModDestination destination, float amount, ModSource via = ModSource::none)
    {
        const auto& params = routeParams[(size_t) slot];
        processor->setParameterValue (params.source, (float) source);
        processor->setParameterValue (params.destination, (float) destination);
        processor->setParameterValue (params.amount, amount);
        processor->setParameterValue (params.via, (float) via);
    }

    /** A point of a component in the window's coordinates. */
    juce::Point<float> inWindow (juce::Component& c, juce::Point<float> p) const { return wrapper->getLocalPoint (&c, p); }
};
} // namespace

// The view takes the place of the current oscillator panel without touching the oscView parameter,
// so the test compares the raw parameter as well as what is visible.
TEST_F (ModulationViewTest, HeaderButtonShowsItInTheViewsPlaceAndTheViewButtonsLeaveIt)
{
    processor->setParameterValue (Param::oscView, 1.0f);
    auto& editor = openEditor();
    EXPECT_FALSE (editor.modulationPanel.isVisible());
    EXPECT_TRUE (editor.chirpPhasePanel.isVisible());

    // triggerClick posts the click to the message queue, so nothing has changed until the messages
    // are pumped.
    editor.modulationButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE (editor.modulationPanel.isVisible());
    EXPECT_EQ (editor.modulationPanel.getBounds(), editor.chirpPhasePanel.getBounds());
    for (auto* panel : editor.panels)
        EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (editor.valueTableZoomSlider.isVisible());
    EXPECT_FALSE (editor.viewButtons[1].getToggleState());
    EXPECT_EQ (rawParameter (Param::oscView), 1.0f) << "an editor setting, not the view parameter";

    // A restore keeps it; a view button leaves it for that view.
    editor.refreshAfterRestore();
    EXPECT_TRUE (editor.modulationPanel.isVisible());
    // Unlike the header button, a view button does write the parameter: oscView goes from 1 to 2
    // and the panel belonging to 2 appears.
    editor.viewButtons[2].triggerClick();
    pumpMessages();
    EXPECT_FALSE (editor.modulationPanel.isVisible());
    EXPECT_TRUE (editor.sinePanel.isVisible());
    EXPECT_TRUE (editor.valueTableZoomSlider.isVisible());
    EXPECT_EQ (rawParameter (Param::oscView), 2.0f);
    expectEveryParameterAttached (editor);
}

TEST_F (ModulationViewTest, PanelsFollowTheirParametersAndMoveThem)
{
    auto& editor = openEditor();
    editor.showModulationView (true);
    auto& panel = editor.modulationPanel.getLfoPanel (1);
    // Indices count from zero, so this is the second LFO's panel and its own set of parameters;
    // mixing up the two indices would test one LFO against another.
    const auto& params = lfoParams[1];
    auto& rate = panel.rateRow.box (params.rate);

    editor.modulationPanel.refresh();
    EXPECT_TRUE (rate.isVisible());
    EXPECT_FALSE (panel.divisionBox.isVisible());
    EXPECT_FALSE (panel.getCurveEditor().isVisible());
    EXPECT_EQ (rate.getTextFromValue (rate.getValue()), "1.00 Hz");

    // Sync swaps the rate box for the division box, and the curve shape brings up the curve
    // editor. The division itself is not set here, so the text checked below is that of its
    // untouched value.
    processor->setParameterValue (params.sync, 1.0f);
    processor->setParameterValue (params.shape, (float) LfoShape::curve);
    pumpMessages();
    editor.modulationPanel.refresh();
    EXPECT_FALSE (rate.isVisible());
    EXPECT_TRUE (panel.divisionBox.isVisible());
    EXPECT_EQ (panel.divisionBox.getText(), "1/4");
    EXPECT_TRUE (panel.getCurveEditor().isVisible());
    EXPECT_EQ (panel.getDisplay().getShape(), LfoShape::curve);

    // The matrix's boxes set their parameters.
    auto& row = editor.modulationPanel.getMatrix().getRow (3);
    // The item index is the enum value itself, so the boxes must list their entries in enum order;
    // an entry inserted in one place alone would make these checks fail.
    row.source.setSelectedItemIndex ((int) ModSource::aftertouch);
    row.destination.setSelectedItemIndex ((int) ModDestination::pan);
    row.amount.setValue (-0.25);
    // Combo boxes and sliders notify their listeners asynchronously by default, so the parameters
    // change while the messages are pumped.
    pumpMessages();
    EXPECT_EQ (rawParameter (routeParams[3].source), (float) ModSource::aftertouch);
    EXPECT_EQ (rawParameter (routeParams[3].destination), (float) ModDestination::pan);
    EXPECT_EQ (rawParameter (routeParams[3].amount), -0.25f);
    editor.modulationPanel.getMacroKnob (2).knob.setValue (0.75);
    pumpMessages();
    EXPECT_EQ (rawParameter (macroParams[2]), 0.75f);
}

TEST_F (ModulationViewTest, DrawnShapeIsEditedThroughTheScaledCurveEditorAndUndone)
{
    processor->setParameterValue (lfoParams[0].shape, (float) LfoShape::curve);
    auto& editor = openEditor();
    editor.showModulationView (true);
    editor.modulationPanel.refresh();
    PeerMouse mouse (*wrapper);

    // A click in the middle of the display (the editor's canvas point 512, 100) adds an anchor there.
    auto& curveEditor = editor.modulationPanel.getLfoPanel (0).getCurveEditor();
    // The conversion goes through the curve editor's scaling, so the test can name a canvas point
    // whatever size the display has on screen. Rounding between canvas and screen is why the
    // anchor may be up to 4 canvas units off.
    const auto at = inWindow (curveEditor, { 512.0f, 100.0f });
    mouse.click (at);
    pumpMessages();
    // Bound once and read again after undo and redo, so this has to refer to the live curve; a
    // copy would keep the state from before the undo.
    const auto& curve = processor->getLfoCurves().getCurve (0);
    ASSERT_EQ (curve.points.size(), 3u);
    EXPECT_NEAR (curve.points[1].pointX, 512.0f, 4.0f);
    EXPECT_NEAR (curve.points[1].pointY, 100.0f, 4.0f);
    // Canvas y grows downwards over 399 units, so y = 100 is a value of 1 - 100 / 399, about
    // 0.749. The 4 units allowed for the anchor are about 0.01, which fits inside the tolerance of
    // 0.02.
    EXPECT_NEAR (curve.values[512], 1.0f - 100.0f / 399.0f, 0.02f) << "published as it was drawn";
    EXPECT_FALSE (processor->getLfoCurves().isDefault (0));

    editor.undo();
    EXPECT_TRUE (processor->getLfoCurves().isDefault (0));
    // The default reads 512 / 1023, about 0.5005, at this index. Checking it as well as isDefault
    // shows that undo restores the published values and not just the anchors.
    EXPECT_EQ (curve.values[512], 512.0f / 1023.0f);
    editor.redo();
    EXPECT_EQ (curve.points.size(), 3u);
}

TEST_F (ModulationViewTest, ShowsTheNewestNotesPhaseAndTheSourcesLiveValues)
{
    route (0, ModSource::lfo1, ModDestination::pitch, 0.1f);
    route (1, ModSource::velocity, ModDestination::level, 0.2f);
    // This route leads nowhere, yet its meter must still show the macro's value: the meter follows
    // the source, not the destination.
    route (2, ModSource::macro2, ModDestination::none, 0.0f);
    processor->setParameterValue (macroParams[1], 0.6f);
    auto& editor = openEditor();
    editor.showModulationView (true);
    auto& view = editor.modulationPanel;

    view.refresh();
    // A negative phase stands for no note, and NaN in a meter for a source that has no value yet.
    EXPECT_LT (view.getLfoPanel (0).getDisplay().getPhase(), 0.0f) << "no note: no dot";
    EXPECT_TRUE (std::isnan (view.getMatrix().getRow (0).meter.getValue()));
    EXPECT_EQ (view.getMatrix().getRow (2).meter.getValue(), 0.6f) << "a macro shows without a note";

    // 25 blocks of 480 samples are 12000 samples, 0.25 s at 48 kHz, which takes a 1 Hz LFO to
    // phase 0.25.
    processor->prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> buffer (2, 480);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
    for (int block = 0; block < 25; ++block) // a quarter of a second at 1 Hz
    {
        processor->processBlock (buffer, midi);
        // The same buffer goes into each block, so without this the note would start again every
        // 10 ms and the phase would not build up.
        midi.clear();
    }
    view.refresh();
    EXPECT_NEAR (view.getLfoPanel (0).getDisplay().getPhase(), 0.25f, 0.01f);
    // The sine peaks at a quarter cycle, so the meter reads 1 although the route's amount is 0.1:
    // meters show the source before the amount is applied. The velocity meter below likewise reads
    // 1 for velocity 127 with an amount of 0.2.
    EXPECT_NEAR (view.getMatrix().getRow (0).meter.getValue(), 1.0f, 0.01f) << "a sine at a quarter cycle";
    EXPECT_EQ (view.getMatrix().getRow (1).meter.getValue(), 1.0f);
}

TEST_F (ModulationViewTest, DestinationControlsShowTheSpanTheirRoutesSweep)
{
    processor->setParameterValue (Param::wtPosition, 0.25f);
    processor->setParameterValue (Param::filterFreq, 100.0f); // semitones above 1 Hz
    auto& editor = openEditor();
    auto& targets = editor.modulationTargets;
    targets.refresh();
    for (const auto d : { ModDestination::position, ModDestination::cutoff, ModDestination::resonance, ModDestination::filterEnvAmount,
                          ModDestination::detune, ModDestination::width })
        EXPECT_FALSE (targets.overlayOf (d)->isVisible()) << modDestinationNames[(size_t) d];

    // Velocity (0 .. 1) x 0.5 and an LFO (-1 .. 1) x 0.25 to the position: 0.25 - 0.25 .. 0.25 + 0.75.
    route (0, ModSource::velocity, ModDestination::position, 0.5f);
    route (1, ModSource::lfo2, ModDestination::position, 0.25f);
    // An LFO with the mod wheel as via, half way, to the cutoff: +-30 semitones.
    route (2, ModSource::lfo1, ModDestination::cutoff, 0.5f, ModSource::modWheel);
    // A route to the detune with no amount does nothing, and shows nothing.
    route (3, ModSource::lfo1, ModDestination::detune, 0.0f);
    targets.refresh();

    const auto* position = targets.overlayOf (ModDestination::position);
    ASSERT_TRUE (position->isVisible());
    EXPECT_NEAR (position->getShownProportions()->getStart(), 0.0, 1.0e-6);
    EXPECT_NEAR (position->getShownProportions()->getEnd(), 1.0, 1.0e-6);

    auto& cutoffKnob = editor.filterPanel.cutoffKnob.knob;
    const auto* cutoff = targets.overlayOf (ModDestination::cutoff);
    ASSERT_TRUE (cutoff->isVisible());
    // The cutoff is set to 100, so 30 semitones either way give 70 and 130. The knob converts them
    // itself, so the arc must match the knob's own mapping from value to position.
    EXPECT_NEAR (cutoff->getShownProportions()->getStart(), cutoffKnob.valueToProportionOfLength (70.0), 1.0e-3);
    EXPECT_NEAR (cutoff->getShownProportions()->getEnd(), cutoffKnob.valueToProportionOfLength (130.0), 1.0e-3);
    EXPECT_FALSE (targets.overlayOf (ModDestination::detune)->isVisible());

    // The knob shows the arc within its own bounds; the box the bar along its bottom.
    EXPECT_EQ (cutoff->getParentComponent(), &cutoffKnob);
    EXPECT_EQ (position->getBounds(), editor.parameterBox (Param::wtPosition).getLocalBounds());

    // A slot without a source no longer sweeps anything, even though its destination and amount
    // stay set. The overlay is hidden rather than destroyed, as the pointer taken earlier is used
    // again after the refresh.
    route (2, ModSource::none, ModDestination::cutoff, 0.5f);
    targets.refresh();
    EXPECT_FALSE (cutoff->isVisible());
}

TEST_F (ModulationViewTest, ModulateWithFillsTheFirstEmptySlot)
{
    auto& editor = openEditor();
    PeerMouse mouse (*wrapper);
    int answer = 0;
    std::unique_ptr<juce::PopupMenu> shown;
    // Stands in for showing the menu: it keeps a copy to inspect and answers at once. answer is
    // captured by reference, so it has to be set before each right-click.
    editor.modulationTargets.menuPresenter = [&] (juce::PopupMenu& menu, std::function<void (int)> done)
    {
        shown = std::make_unique<juce::PopupMenu> (menu);
        done (answer);
    };
    route (0, ModSource::lfo1, ModDestination::none, 0.0f); // taken: it has a source

    const auto rightClick = [&] (juce::Component& c)
    {
        const auto at = inWindow (c, c.getLocalBounds().getCentre().toFloat());
        mouse.press (at, juce::ModifierKeys::rightButtonModifier);
        mouse.release (at);
        pumpMessages();
    };

    // Item numbers are the enum value plus a base, so the choice can be mapped back to its source.
    // Slot 0 is taken, which makes slot 1 the first free one; the next choice then lands in slot
    // 2.
    answer = ModulationTargets::sourceItemBase + (int) ModSource::modWheel;
    rightClick (editor.filterPanel.resonanceKnob.knob);
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (rawParameter (routeParams[1].source), (float) ModSource::modWheel);
    EXPECT_EQ (rawParameter (routeParams[1].destination), (float) ModDestination::resonance);
    EXPECT_EQ (rawParameter (routeParams[1].amount), ModulationTargets::newRouteAmount);
    EXPECT_EQ (rawParameter (Param::filterRes), 0.0f) << "the right button moves nothing";
    EXPECT_TRUE (editor.modulationTargets.overlayOf (ModDestination::resonance)->isVisible());

    answer = ModulationTargets::sourceItemBase + (int) ModSource::aftertouch;
    rightClick (editor.parameterBox (Param::unisonWidth));
    EXPECT_EQ (rawParameter (routeParams[2].source), (float) ModSource::aftertouch);
    EXPECT_EQ (rawParameter (routeParams[2].destination), (float) ModDestination::width);

    // With every slot in use the entries are disabled and nothing changes.
    for (int k = 3; k < numModulationSlots; ++k)
        route (k, ModSource::random, ModDestination::pan, 0.1f);
    // Zero is what a popup menu reports when it is dismissed without a choice, so this right-click
    // must not change a route.
    answer = 0;
    rightClick (editor.filterPanel.cutoffKnob.knob);
    juce::PopupMenu::MenuItemIterator items (*shown);
    ASSERT_TRUE (items.next());
    EXPECT_FALSE (items.getItem().isEnabled);
    // Asking for a route directly, without the menu, must also find no free slot: it returns -1
    // and leaves the slots as they were, which the loop below confirms.
    EXPECT_EQ (editor.modulationTargets.modulate (ModDestination::cutoff, ModSource::lfo3), -1);
    for (int k = 3; k < numModulationSlots; ++k)
        EXPECT_EQ (rawParameter (routeParams[(size_t) k].destination), (float) ModDestination::pan);
}
} // namespace velmora::testing
