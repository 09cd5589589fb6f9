// The controls as a player works them, through the window's peer as the windowing system delivers
// input: the value boxes added to the instrument (drag range, Shift, wheel, double-click, Alt-click,
// typing), typing into the instrument's own knobs and squares, every control's tooltip, parameter
// edits in the undo history, the computer keyboard, the zoom the about window marks and the clip
// light.
#include "ControlTestSupport.h"
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "editor/ZoomEntries.h"
#include "views/bank/WaveIcon.h"
#include "views/shared/ValueTable.h"

#include <cmath>
#include <set>

namespace velmora::testing
{
// Works the editor through simulated mouse and key events and checks the raw parameters, the undo
// history, the notes played and what the controls show. The helpers share one pattern: turn a
// component's point into window coordinates, set the modifier keys, send the events, let go of the
// keys, then pump messages so that asynchronous updates arrive before anything is read. Tests put
// a parameter at a known start as a host would, which adds no undo step, and then act as the
// player. The editor has to be open before the simulated mouse is made, and the mouse has to go
// before the editor does.
class PlayerControlsTest : public MainEditorFixture
{
protected:
    // The order matters: opening the editor provides the wrapper, and PeerMouse then puts that
    // wrapper on the desktop, which gives it the peer all input goes through.
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        openEditor();
        mouse = std::make_unique<PeerMouse> (*wrapper);
    }

    // Modal components a failed test may have left open are cancelled first, and the messages
    // pumped so they can close. The mouse goes before the base class tears down because its
    // destructor still takes the wrapper off the desktop.
    void TearDown() override
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpMessages (30);
        mouse.reset();
        MainEditorFixture::TearDown();
    }

    VelmoraAudioProcessorEditor& editor() { return wrapper->getEditor(); }

    /** A point of a component, in the window's coordinates. */
    juce::Point<float> at (juce::Component& c, juce::Point<float> local) { return wrapper->getLocalPoint (&c, local); }
    juce::Point<float> centreOf (juce::Component& c) { return at (c, c.getLocalBounds().getCentre().toFloat()); }

    /** A drag that starts at the component's centre and moves up by `up` pixels in steps of 5. */
    void dragUp (juce::Component& c, float up, juce::ModifierKeys keys = {})
    {
        // The start is worked out once, so the path stays fixed even if the control's layout
        // changes during the drag. A distance of 60 gives 12 moves of 5 pixels, and -80 gives 16
        // moves downwards; at least one move is sent even for zero. The last move already reaches
        // the end point, so the release adds no travel.
        const auto start = centreOf (c);
        mouse->move (start);
        mouse->setKeys (keys);
        mouse->press (start);
        const int steps = juce::jmax (1, (int) std::ceil (std::abs (up) / 5.0f));
        for (int i = 1; i <= steps; ++i)
            mouse->drag (start.translated (0.0f, -up * (float) i / (float) steps));
        mouse->release (start.translated (0.0f, -up));
        mouse->setKeys ({});
        pumpMessages (10);
    }

    // The pointer moves there first so that the modifier change reaches the component about to be
    // clicked. The keys are let go afterwards, or they would colour the next action.
    void clickWith (juce::Component& c, juce::ModifierKeys keys)
    {
        mouse->move (centreOf (c));
        mouse->setKeys (keys);
        mouse->click (centreOf (c));
        mouse->setKeys ({});
        pumpMessages (10);
    }

    void doubleClick (juce::Component& c)
    {
        // Two clicks in quick succession (the peer's clock advances 100 ms an event).
        mouse->move (centreOf (c));
        // Press and release each advance the clock by 100 ms, so the second press comes 200 ms
        // after the first, close enough to count as a double-click.
        mouse->click (centreOf (c));
        mouse->click (centreOf (c));
        pumpMessages (10);
    }

    /** Ctrl-clicks the control and types text into the field that opens, then Return (or Escape). */
    void typeInto (juce::Component& c, const juce::String& text, bool escape = false)
    {
        // The typed keys go to whichever component has the focus, so the click must already have
        // opened the field and given it the focus before typing starts.
        clickWith (c, juce::ModifierKeys::commandModifier);
        mouse->type (text);
        mouse->key (escape ? juce::KeyPress::escapeKey : juce::KeyPress::returnKey);
        pumpMessages (30);
    }

    /** A parameter set as a host would (no gesture: no undo step). */
    void hostSets (Param p, float plain)
    {
        // Hosts speak in normalised values, so the plain value is converted to 0 .. 1 with the
        // parameter's own range first.
        auto& parameter = processor->parameter (p);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
        pumpMessages (10); // the controls follow asynchronously
    }

    std::unique_ptr<PeerMouse> mouse;
};

//==================================================================================================
// Item: the value boxes added beyond the instrument's own controls.

TEST_F (PlayerControlsTest, AddedBoxesCoverTheirRangeInTwoHundredFiftyPixelsShiftIsFinerTheWheelSteps)
{
    auto& e = editor();
    const struct
    {
        ValueSlider& box;
        Param param;
        double wheelStep; // one notch
    } cases[] {
        { e.parameterBox (Param::wtPosition), Param::wtPosition, 0.05 },   { e.parameterBox (Param::wtEnvAmt), Param::wtEnvAmt, 0.1 },
        { e.parameterBox (Param::voices), Param::voices, 1.0 },          { e.parameterBox (Param::unison), Param::unison, 1.0 },
        { e.parameterBox (Param::unisonDetune), Param::unisonDetune, 5.0 },    { e.parameterBox (Param::unisonWidth), Param::unisonWidth, 0.05 },
        { e.parameterBox (Param::velocity), Param::velocity, 0.05 },
    };
    for (const auto& c : cases)
    {
        const auto& spec = specOf (c.param);
        SCOPED_TRACE (spec.id);
        const double range = spec.max - spec.min;
        const double oneStep = spec.step > 0.0f ? spec.step : 0.0;
        // A stepped parameter can land up to one step from the ideal point, while a continuous one
        // gets half a percent of its range, for example 0.005 for a range of 1. The larger of the
        // two is used.
        const double tolerance = juce::jmax (oneStep, range * 0.005);

        // Each measurement starts from the minimum again, so the distances don't add up and an
        // upward drag has the whole range ahead of it.
        hostSets (c.param, spec.min);
        dragUp (c.box, (float) ValueSlider::linearDragPixels);
        EXPECT_EQ (rawParameter (c.param), spec.max) << "a drag of the full distance";

        hostSets (c.param, spec.min);
        // Part of the full distance must give the same part of the range: with 250 pixels for the
        // whole, 60 pixels are 0.24 of it. This catches a curved response, which the full drag
        // above would not show.
        dragUp (c.box, 60.0f);
        EXPECT_NEAR (rawParameter (c.param), spec.min + range * 60.0 / ValueSlider::linearDragPixels, tolerance) << "60 pixels";

        hostSets (c.param, spec.min);
        dragUp (c.box, 100.0f, juce::ModifierKeys::shiftModifier);
        // Shift scales the travel by fineDragFactor, so the expected value is the plain one for
        // 100 pixels times that factor.
        EXPECT_NEAR (rawParameter (c.param), spec.min + range * 100.0 * ValueSlider::fineDragFactor / ValueSlider::linearDragPixels,
                     tolerance) << "100 pixels with Shift";

        hostSets (c.param, spec.min);
        mouse->move (centreOf (c.box));
        mouse->wheel (centreOf (c.box), ValueSlider::wheelNotch);
        EXPECT_NEAR (rawParameter (c.param), spec.min + c.wheelStep, 1.0e-4 * range) << "one notch up";
        mouse->wheel (centreOf (c.box), -ValueSlider::wheelNotch);
        EXPECT_NEAR (rawParameter (c.param), spec.min, 1.0e-4 * range) << "and down";
        mouse->move ({ 1, 1 }); // ends the wheel run
        pumpMessages (10);
    }
}

TEST_F (PlayerControlsTest, AddedBoxesGoBackToTheirDefaultsAndTakeTypedValues)
{
    auto& e = editor();
    const struct
    {
        ValueSlider& box;
        Param param;
        const char* typed;
        float expected;
    } cases[] {
        { e.parameterBox (Param::wtPosition), Param::wtPosition, "40", 0.4f },        { e.parameterBox (Param::wtEnvAmt), Param::wtEnvAmt, "-25%", -0.25f },
        { e.parameterBox (Param::voices), Param::voices, "12", 12.0f },              { e.parameterBox (Param::unison), Param::unison, "3", 3.0f },
        { e.parameterBox (Param::unisonDetune), Param::unisonDetune, "33.3", 33.3f },     { e.parameterBox (Param::unisonWidth), Param::unisonWidth, "75 %", 0.75f },
        { e.parameterBox (Param::velocity), Param::velocity, "100", 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto& spec = specOf (c.param);
        SCOPED_TRACE (spec.id);
        // Picks the end of the range that is not the default, since a reset from the default
        // itself would pass without doing anything.
        const float elsewhere = spec.defaultValue == spec.max ? spec.min : spec.max;

        hostSets (c.param, elsewhere);
        doubleClick (c.box);
        EXPECT_EQ (rawParameter (c.param), spec.defaultValue) << "double-click";

        hostSets (c.param, elsewhere);
        clickWith (c.box, juce::ModifierKeys::altModifier);
        EXPECT_EQ (rawParameter (c.param), spec.defaultValue) << "Alt-click";

        // Typed numbers are in the units the box shows: "40" for the position means 40 percent,
        // 0.4 in the parameter, with or without the percent sign.
        typeInto (c.box, c.typed);
        EXPECT_NEAR (rawParameter (c.param), c.expected, 1.0e-4f) << "typed " << c.typed;
        EXPECT_EQ (c.box.entry.getField(), nullptr) << "the field closes";

        // This and the next entry must leave the value typed above in place, which is why both
        // compare with the same expected number. The last entry shows that too large a number is
        // limited to the maximum rather than rejected.
        typeInto (c.box, "7", true);
        EXPECT_NEAR (rawParameter (c.param), c.expected, 1.0e-4f) << "Escape keeps the value";
        typeInto (c.box, "lots");
        EXPECT_NEAR (rawParameter (c.param), c.expected, 1.0e-4f) << "a text without a number changes nothing";
        typeInto (c.box, "100000");
        EXPECT_EQ (rawParameter (c.param), spec.max) << "a typed value beyond the range stops at its end";
    }
}

TEST_F (PlayerControlsTest, TheInstrumentsKnobsBoxesAndCurveSquaresTakeTypedValuesInTheirUnits)
{
    auto& e = editor();
    // The controls are held as plain sliders, so knobs, curve squares and the transpose box go
    // through the same steps. Times are stored in seconds, so "250 ms" becomes 0.25. The cutoff is
    // stored in semitones above 1 Hz: 440 Hz is 12 x log2 (440), about 105.38, and the tolerance
    // of 0.06 covers the rounding of the expected figures.
    const struct
    {
        juce::Slider& control;
        Param param;
        const char* typed;
        float expected, tolerance;
    } cases[] {
        { e.ampEnvelopePanel.attackKnob.knob, Param::ampAttack, "250 ms", 0.25f, 1.0e-5f },
        { e.ampEnvelopePanel.releaseKnob.knob, Param::ampRelease, "0.5s", 0.5f, 1.0e-5f },
        { e.ampEnvelopePanel.sustainKnob.knob, Param::ampSustain, "40 %", 0.4f, 1.0e-5f },
        { e.filterPanel.cutoffKnob.knob, Param::filterFreq, "2 kHz", 131.6f, 0.06f }, // 1.059463 ^ 131.6 = 2 kHz
        { e.filterPanel.cutoffKnob.knob, Param::filterFreq, "440 Hz", 105.4f, 0.06f },
        { e.filterEnvelopePanel.decayCurve, Param::filterDecayCurve, "-0.5", -0.5f, 1.0e-4f },
        { e.transposeSlider, Param::semi, "-7", -7.0f, 0.0f },
        { e.arcPhasePanel.getRateKnob(), Param::arcPhaseHz, "12.5", 12.5f, 1.0e-4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeInto (c.control, c.typed);
        EXPECT_NEAR (rawParameter (c.param), c.expected, c.tolerance);
    }
}

//==================================================================================================
// Item: tooltips.

namespace
{
/** The components a player works with the mouse. */
bool isControl (juce::Component& c)
{
    return dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::Slider*> (&c) != nullptr
        || dynamic_cast<juce::ComboBox*> (&c) != nullptr || dynamic_cast<juce::MidiKeyboardComponent*> (&c) != nullptr
        || dynamic_cast<MSEG*> (&c) != nullptr || dynamic_cast<ValueTable*> (&c) != nullptr || dynamic_cast<WaveIcon*> (&c) != nullptr;
}

/** Every showing control below parent, outside the controls themselves (a slider's own parts). */
void collectControls (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren())
    {
        // isShowing needs the parents to be visible and the window to be on the desktop, so a
        // hidden panel is skipped with everything in it.
        if (! child->isShowing())
            continue;
        if (isControl (*child))
            found.push_back (child);
        else
            collectControls (*child, found);
    }
}
} // namespace

TEST_F (PlayerControlsTest, EveryControlHasATooltipWhereThePointerRests)
{
    auto& e = editor();
    // Each view shows its own panels, so the controls are collected anew after every switch; one
    // pass would miss those that are hidden at the time.
    for (int view = 0; view < VelmoraAudioProcessorEditor::numViews; ++view)
    {
        e.viewButtons[(size_t) view].triggerClick();
        pumpMessages (20);
        std::vector<juce::Component*> controls;
        collectControls (e, controls);
        // Guards against an empty pass: if the search found next to nothing, the loop below would
        // succeed without checking much.
        ASSERT_GT (controls.size(), 40u);
        for (auto* control : controls)
        {
            // What the tooltip window asks: the component under the pointer at the control's centre.
            const auto centre = control->getLocalBounds().getCentre();
            // The component at the centre may be a child of the control, such as a slider's text
            // field, and a child without a tooltip would leave the player with none. If nothing is
            // hit there, the control itself is asked.
            auto* under = control->getComponentAt (centre);
            auto* client = dynamic_cast<juce::TooltipClient*> (under != nullptr ? under : control);
            const auto tip = client != nullptr ? client->getTooltip() : juce::String();
            EXPECT_TRUE (tip.isNotEmpty()) << "view " << view << ": " << typeid (*control).name() << " \"" << control->getName()
                                           << "\" at " << e.getLocalArea (control, control->getLocalBounds()).toString();
        }
    }

    // A parameter's control says what its row says, then how the control is worked.
    EXPECT_TRUE (e.parameterBox (Param::wtPosition).getTooltip().startsWith (specOf (Param::wtPosition).help));
    EXPECT_TRUE (e.parameterBox (Param::wtPosition).getTooltip().contains ("Shift"));
    EXPECT_TRUE (e.filterPanel.cutoffKnob.knob.getTooltip().startsWith (specOf (Param::filterFreq).help));
    EXPECT_TRUE (e.filterPanel.cutoffKnob.caption.getTooltip().startsWith (specOf (Param::filterFreq).help));
    EXPECT_TRUE (e.ampEnvelopePanel.attackCurve.getTooltip().contains ("EXP or POW"));
}

TEST_F (PlayerControlsTest, ATooltipShowsWhileThePointerRestsOnAControl)
{
    auto& e = editor();
    for (juce::Component* control : { (juce::Component*) &e.parameterBox (Param::voices), (juce::Component*) &e.filterPanel.resonanceKnob.knob })
    {
        // Two moves one pixel apart, so the pointer really arrives at the centre by moving and
        // then rests there.
        mouse->move (centreOf (*control).translated (1.0f, 0.0f));
        mouse->move (centreOf (*control));
        // Polls for up to three seconds instead of waiting a fixed time, so the test goes on as
        // soon as the tooltip appears.
        const auto until = juce::Time::getMillisecondCounter() + 3000;
        while (! e.tooltipWindow.isVisible() && juce::Time::getMillisecondCounter() < until)
            pumpMessages (50);
        EXPECT_TRUE (e.tooltipWindow.isVisible()) << control->getName();
        // Moving away and waiting lets the tooltip go, otherwise the one for the first control
        // could satisfy the check for the second.
        mouse->move ({ 1, 1 });
        pumpMessages (300);
    }
}

//==================================================================================================
// Item: parameter edits in the undo history.

TEST_F (PlayerControlsTest, KnobDragsBoxWheelRunsAndClicksAreOneUndoStepEach)
{
    auto& e = editor();
    auto& history = processor->getUndoManager();
    const auto cutoffBefore = rawParameter (Param::filterFreq);

    dragUp (e.filterPanel.cutoffKnob.knob, -80.0f); // down: a lower cutoff
    const auto cutoffAfter = rawParameter (Param::filterFreq);
    ASSERT_LT (cutoffAfter, cutoffBefore);

    // A run of five notches on "Voices": one step.
    mouse->move (centreOf (e.parameterBox (Param::voices)));
    // Five notches take the voices from 4 to 9. Moving the pointer off the box afterwards ends the
    // run, so the five changes close as one undo step.
    for (int i = 0; i < 5; ++i)
        mouse->wheel (centreOf (e.parameterBox (Param::voices)), ValueSlider::wheelNotch);
    mouse->move ({ 1, 1 });
    pumpMessages (10);
    EXPECT_EQ (rawParameter (Param::voices), 9.0f);

    clickWith (e.filterPanel.nextTypeButton, {});
    clickWith (e.filterPanel.bypassButton, {});
    EXPECT_EQ (rawParameter (Param::filterType), 1.0f);
    EXPECT_EQ (rawParameter (Param::filterPower), 1.0f);

    // Not steps: the host's automation, a view switch.
    hostSets (Param::masterVolume, -6.0f);
    clickWith (e.viewButtons[3], {});
    // The four are the cutoff drag, the wheel run, the filter type and the filter power. The
    // host's volume change and the view switch would make it six if they were recorded.
    EXPECT_EQ (history.getUndoDescriptions().size(), 4);

    // Each call takes back one step, newest first: power, type, voices, then the cutoff. The
    // volume set by the host must still read -6 after the last of them.
    const auto ctrlZ = [this] { mouse->key ('z', juce::ModifierKeys::commandModifier); pumpMessages (20); };
    ctrlZ();
    EXPECT_EQ (rawParameter (Param::filterPower), 0.0f);
    EXPECT_FALSE (e.filterPanel.bypassButton.getToggleState());
    ctrlZ();
    EXPECT_EQ (rawParameter (Param::filterType), 0.0f);
    EXPECT_EQ (e.filterPanel.typeBox.getText(), "LPF 6");
    ctrlZ();
    EXPECT_EQ (rawParameter (Param::voices), 4.0f);
    ctrlZ();
    EXPECT_EQ (rawParameter (Param::filterFreq), cutoffBefore);
    EXPECT_EQ (rawParameter (Param::masterVolume), -6.0f);

    // Redo starts from the oldest undone step, so the first one brings back the cutoff drag.
    mouse->key ('y', juce::ModifierKeys::commandModifier);
    pumpMessages (20);
    EXPECT_EQ (rawParameter (Param::filterFreq), cutoffAfter);
}

//==================================================================================================
// Item: the computer keyboard.

TEST_F (PlayerControlsTest, TheComputerKeyboardPlaysNotesShiftsOctavesAndLeavesShortcutsAndTextAlone)
{
    auto& e = editor();
    auto& keys = processor->getKeyboardState();
    e.computerKeyboard.setEnabled (true); // the standalone app's setting
    mouse->click (centreOf (e.ampEnvelopePanel.title)); // the focus in the editor, as after any click
    // Reads the processor's keyboard state, so a note counts as on when it has reached the
    // instrument and not just when a key is drawn as pressed.
    const auto isOn = [&keys] (int note) { return keys.isNoteOn (ComputerKeyboard::channel, note); };

    mouse->keyDown ('a');
    EXPECT_TRUE (isOn (60));
    // The release carries no key code, just a change of key state, so the note has to be stopped
    // from that alone.
    mouse->keyUp();
    EXPECT_FALSE (isOn (60));

    // The letters follow a piano's layout from 'a' = 60: 'w' above it is the black key 61, and 'd'
    // and 'f' are neighbours at 64 and 65 with no black key between them.
    const struct { int key; int note; } row[] { { 'w', 61 }, { 'd', 64 }, { 'f', 65 }, { 'k', 72 }, { ';', 76 } };
    for (const auto& k : row)
    {
        mouse->keyDown (k.key, {}, (juce::juce_wchar) k.key);
        EXPECT_TRUE (isOn (k.note)) << (char) k.key;
        mouse->keyUp();
        EXPECT_FALSE (isOn (k.note)) << (char) k.key;
    }

    // 'z' goes down an octave, so 'a' plays 48 instead of 60; two presses of 'x' go up two octaves
    // from there, to 72.
    mouse->key ('z');
    mouse->keyDown ('a');
    EXPECT_TRUE (isOn (48));
    mouse->keyUp();
    mouse->key ('x');
    mouse->key ('x');
    mouse->keyDown ('a');
    EXPECT_TRUE (isOn (72));
    mouse->keyUp();
    EXPECT_TRUE (e.keyboard.getTooltip().contains ("C4")) << e.keyboard.getTooltip();

    // Ctrl+Z is still undo, not a note.
    dragUp (e.parameterBox (Param::voices), 30.0f);
    // Makes sure the drag changed something, since the undo check below would otherwise pass with
    // nothing to undo.
    ASSERT_NE (rawParameter (Param::voices), 4.0f);
    mouse->key ('z', juce::ModifierKeys::commandModifier);
    pumpMessages (20);
    EXPECT_EQ (rawParameter (Param::voices), 4.0f);
    // Had Ctrl+Z also been taken as the plain 'z' key, the base note would have dropped an octave
    // to 60.
    EXPECT_EQ (e.computerKeyboard.getBaseNote(), 72);

    // While a text field has the focus, letters are text.
    clickWith (e.parameterBox (Param::unisonDetune), juce::ModifierKeys::commandModifier);
    ASSERT_NE (e.parameterBox (Param::unisonDetune).entry.getField(), nullptr);
    mouse->keyDown ('a');
    // The base note is still 72, so that is the note 'a' would start if the letter got past the
    // text field.
    EXPECT_FALSE (isOn (72));
    mouse->keyUp();
    mouse->key (juce::KeyPress::escapeKey);
    pumpMessages (20);

    // Off (as in a plug-in host): no notes.
    e.computerKeyboard.setEnabled (false);
    mouse->keyDown ('a');
    EXPECT_FALSE (isOn (72));
    mouse->keyUp();
}

//==================================================================================================
// Item: the clip light.

TEST_F (PlayerControlsTest, TheClipLightShowsOutputAboveFullScaleForAboutASecond)
{
    auto& e = editor();
    const auto bounds = e.clipLight.getBounds();
    EXPECT_TRUE (editorLayout::bottomStripArea.contains (bounds)) << bounds.toString();
    EXPECT_FALSE (bounds.intersects (e.masterVolumeSlider.getBounds()));
    EXPECT_FALSE (bounds.intersects (e.levelMeter.getBounds()));

    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    // Takes the MIDI by value, so render ({}) is a block without new events in which held notes
    // keep sounding. The callback lock is held around the block, as it is when a plug-in wrapper
    // calls the processor.
    const auto render = [&] (juce::MidiBuffer midi)
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
    };

    // One note of the default sound 6 dB down stays within full scale: no light.
    hostSets (Param::masterVolume, -6.0f);
    juce::MidiBuffer one;
    one.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // No note-off is sent, so the note sounds through all 11 blocks, about 0.12 s at 48 kHz, and
    // is still held when the chord comes in.
    render (one);
    for (int i = 0; i < 10; ++i)
        render ({});
    pumpMessages (200);
    EXPECT_FALSE (e.clipLight.isLit()) << buffer.getMagnitude (0, 512);

    // Four notes at 0 dB go far above it: lit at the next look, and out about a second after the last.
    hostSets (Param::masterVolume, 0.0f);
    juce::MidiBuffer chord;
    for (const int note : { 48, 55, 64, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    render (chord);
    for (int i = 0; i < 10; ++i)
        render ({});
    // Confirms that the last block really exceeds full scale, so a light that stays dark can't be
    // put down to a quiet sound.
    ASSERT_GT (buffer.getMagnitude (0, 512), 1.0f);
    // Nothing is rendered from here on, so the light can't be lit again. It must be on after three
    // timer periods and after half the hold time more, and off once a further full hold time has
    // passed, one and a half in total.
    pumpMessages (3 * ClipLight::periodMs);
    EXPECT_TRUE (e.clipLight.isLit());
    pumpMessages ((int) ClipLight::holdMs / 2);
    EXPECT_TRUE (e.clipLight.isLit());
    pumpMessages ((int) ClipLight::holdMs);
    EXPECT_FALSE (e.clipLight.isLit());
}
} // namespace velmora::testing
