// The bank scan controls of the frame strip and the voice settings of the bottom strip: where they
// sit, that their texts fit, and that each is bound to its parameter in both directions.
#include "MainEditorFixture.h"

namespace velmora::testing
{
using ScanAndVoiceControlsTest = MainEditorFixture;

namespace
{
    /** The label a ValueSlider shows its value in. */
    const juce::Label* valueLabelOf (const juce::Slider& slider)
    {
        // A JUCE slider keeps its text box as a child label, so the first label among the children
        // is taken. A slider without one gives null.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<const juce::Label*> (child))
                return label;
        return nullptr;
    }

    /** Whether a label's text fits inside its borders without being squeezed. */
    bool textFits (const juce::Label& label)
    {
        // The border is taken off first because the text is drawn inside it. The width is the
        // font's natural one, since a JUCE label squeezes long text when painting and would hide
        // an overflow. Text exactly as wide as the area still counts as fitting.
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        return label.getFont().getStringWidthFloat (label.getText()) <= (float) area.getWidth();
    }
} // namespace

// Positions are checked twice: against exact rectangles, which catch any shift, and then against
// the strips' own areas and neighbours, which still tell whether a deliberate move is sound once
// the rectangles have been updated.
TEST_F (ScanAndVoiceControlsTest, SitInTheirStripsWithoutOverlappingAnything)
{
    auto& editor = openEditor();
    // Rectangles are x, y, width, height in the parent's coordinates. In the bottom strip a label
    // stands 4 pixels before its box and 8 after the previous box: the voices label ends at 279 +
    // 37 = 316, its box runs from 320 to 348, and the unison label starts at 356. In the frame
    // strip a label touches its box (339 + 66 = 405) and 24 pixels separate the groups.
    const struct
    {
        juce::Component* child;
        juce::Rectangle<int> bounds;
    } cases[] {
        { &editor.scanButton, { 243, 833, 72, 24 } },        { &editor.parameterLabel (Param::wtPosition), { 339, 833, 66, 24 } },
        { &editor.parameterBox (Param::wtPosition), { 405, 833, 60, 24 } },    { &editor.parameterLabel (Param::wtEnvAmt), { 489, 833, 94, 24 } },
        { &editor.parameterBox (Param::wtEnvAmt), { 583, 833, 60, 24 } }, { &editor.parameterLabel (Param::voices), { 279, 1134, 37, 18 } },
        { &editor.parameterBox (Param::voices), { 320, 1134, 28, 18 } },     { &editor.parameterLabel (Param::unison), { 356, 1134, 40, 18 } },
        { &editor.parameterBox (Param::unison), { 400, 1134, 28, 18 } },     { &editor.parameterLabel (Param::unisonDetune), { 436, 1134, 42, 18 } },
        { &editor.parameterBox (Param::unisonDetune), { 482, 1134, 45, 18 } },     { &editor.parameterLabel (Param::unisonWidth), { 535, 1134, 34, 18 } },
        { &editor.parameterBox (Param::unisonWidth), { 573, 1134, 45, 18 } },      { &editor.parameterLabel (Param::velocity), { 626, 1134, 45, 18 } },
        { &editor.parameterBox (Param::velocity), { 675, 1134, 45, 18 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.bounds) << c.child->getName() << " " << c.child->getBounds().toString();

    // Each strip's controls, old and new, stay inside the strip and clear of one another.
    const auto expectApart = [] (const char* strip, juce::Rectangle<int> band, std::initializer_list<juce::Component*> children)
    {
        SCOPED_TRACE (strip);
        // Every ordered pair is compared, so an overlap is reported once from either side; a != b
        // keeps a control from being tested against itself. Rectangles that merely share an edge
        // do not intersect, which lets the frame strip's labels touch their boxes. The bounds are
        // compared unconverted, so the children and the band must use the same coordinate space.
        for (auto* a : children)
        {
            EXPECT_TRUE (band.contains (a->getBounds())) << a->getBounds().toString();
            for (auto* b : children)
                EXPECT_FALSE (a != b && a->getBounds().intersects (b->getBounds()))
                    << a->getBounds().toString() << " and " << b->getBounds().toString();
        }
    };
    expectApart ("frame strip", editorLayout::frameStripArea,
                 { &editor.removeFrameButton, &editor.frameSlider, &editor.addFrameButton, &editor.wavetableMenuButton, &editor.scanButton,
                   &editor.parameterLabel (Param::wtPosition), &editor.parameterBox (Param::wtPosition), &editor.parameterLabel (Param::wtEnvAmt), &editor.parameterBox (Param::wtEnvAmt) });
    expectApart ("bottom strip", editorLayout::bottomStripArea,
                 { &editor.transposeLabel, &editor.transposeSlider, &editor.bendLabel, &editor.bendRangeSlider, &editor.parameterLabel (Param::voices),
                   &editor.parameterBox (Param::voices), &editor.parameterLabel (Param::unison), &editor.parameterBox (Param::unison), &editor.parameterLabel (Param::unisonDetune), &editor.parameterBox (Param::unisonDetune),
                   &editor.parameterLabel (Param::unisonWidth), &editor.parameterBox (Param::unisonWidth), &editor.parameterLabel (Param::velocity), &editor.parameterBox (Param::velocity), &editor.phaseInvertLabel,
                   &editor.phaseInvertButton, &editor.levelMeter });

    // The voice settings keep a gap from "Phase Invert" at least as wide as the one between them.
    EXPECT_GE (editor.phaseInvertLabel.getX() - editor.parameterBox (Param::velocity).getRight(),
               editor.parameterLabel (Param::voices).getX() - editor.bendRangeSlider.getRight());

    // The label widths are fixed numbers in the table above, so a longer text or a wider font
    // shows up here rather than as squeezed lettering.
    for (auto* label : { &editor.parameterLabel (Param::wtPosition), &editor.parameterLabel (Param::wtEnvAmt), &editor.parameterLabel (Param::voices), &editor.parameterLabel (Param::unison), &editor.parameterLabel (Param::unisonDetune),
                         &editor.parameterLabel (Param::unisonWidth), &editor.parameterLabel (Param::velocity) })
        EXPECT_TRUE (textFits (*label)) << label->getText();
}

TEST_F (ScanAndVoiceControlsTest, BoxesShowTheirValuesReadablyAtEveryEndOfTheirRanges)
{
    auto& editor = openEditor();
    // The values sit at range ends and where rounding changes the text's form. 0.9996 is 99.96 %,
    // which one decimal would round to 100.0, yet the text must be the shorter "100%". -0.0004 is
    // -0.04 %, which rounds to zero and must lose its minus sign. 0.999 stays below the switch and
    // keeps its decimal. Width and velocity show whole percents, detune one decimal without a
    // unit.
    const struct
    {
        ValueSlider* box;
        double value;
        const char* text;
    } cases[] {
        { &editor.parameterBox (Param::wtPosition), 0.0, "0.0%" },
        { &editor.parameterBox (Param::wtPosition), 0.375, "37.5%" },
        { &editor.parameterBox (Param::wtPosition), 0.9996, "100%" },
        { &editor.parameterBox (Param::wtPosition), 1.0, "100%" },
        { &editor.parameterBox (Param::wtEnvAmt), -1.0, "-100%" },
        { &editor.parameterBox (Param::wtEnvAmt), -0.5, "-50.0%" },
        { &editor.parameterBox (Param::wtEnvAmt), -0.0004, "0.0%" },
        { &editor.parameterBox (Param::wtEnvAmt), 0.999, "99.9%" },
        { &editor.parameterBox (Param::voices), 16.0, "16" },
        { &editor.parameterBox (Param::voices), 1.0, "1" },
        { &editor.parameterBox (Param::unison), 8.0, "8" },
        { &editor.parameterBox (Param::unisonDetune), 100.0, "100.0" },
        { &editor.parameterBox (Param::unisonDetune), 20.5, "20.5" },
        { &editor.parameterBox (Param::unisonWidth), 1.0, "100%" },
        { &editor.parameterBox (Param::unisonWidth), 0.5, "50%" },
        { &editor.parameterBox (Param::velocity), 0.0, "0%" },
        { &editor.parameterBox (Param::velocity), 1.0, "100%" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // The slider refreshes its text within setValue, so the label can be read on the next line
        // without running the message loop.
        c.box->setValue (c.value, juce::sendNotificationSync);
        const auto* label = valueLabelOf (*c.box);
        // An assertion rather than an expectation, because the label is dereferenced straight
        // after.
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), c.text);
        EXPECT_TRUE (textFits (*label)) << label->getFont().getStringWidthFloat (label->getText()) << " in " << c.box->getWidth();
    }
}

// The steps share one processor and build on each other: the defaults must be read before anything
// is changed, and the values left by the loop and the switch are what the reopened editor is
// checked against.
TEST_F (ScanAndVoiceControlsTest, EveryControlMovesItsParameterAndFollowsIt)
{
    auto& editor = openEditor();
    expectEveryParameterAttached (editor);

    // A fresh processor: the controls show the defaults.
    EXPECT_FALSE (editor.scanButton.getToggleState());
    // Exact comparison is fine here, as 4 and 20 have exact float representations.
    EXPECT_EQ (editor.parameterBox (Param::voices).getValue(), 4.0);
    EXPECT_EQ (editor.parameterBox (Param::unisonDetune).getValue(), 20.0);

    // fromControl and fromParameter differ in each row, so the second direction cannot pass on a
    // value left over from the first.
    const struct
    {
        ValueSlider* box;
        Param id;
        double min, max, fromControl, fromParameter;
    } cases[] {
        { &editor.parameterBox (Param::wtPosition), Param::wtPosition, 0.0, 1.0, 0.25, 0.8 },
        { &editor.parameterBox (Param::wtEnvAmt), Param::wtEnvAmt, -1.0, 1.0, -0.75, 0.5 },
        { &editor.parameterBox (Param::voices), Param::voices, 1.0, 16.0, 12.0, 2.0 },
        { &editor.parameterBox (Param::unison), Param::unison, 1.0, 8.0, 5.0, 3.0 },
        { &editor.parameterBox (Param::unisonDetune), Param::unisonDetune, 0.0, 100.0, 37.5, 80.0 },
        { &editor.parameterBox (Param::unisonWidth), Param::unisonWidth, 0.0, 1.0, 0.25, 0.9 },
        { &editor.parameterBox (Param::velocity), Param::velocity, 0.0, 1.0, 0.75, 0.3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (idOf (c.id));
        EXPECT_EQ (c.box->getMinimum(), c.min);
        EXPECT_EQ (c.box->getMaximum(), c.max);

        // Synchronous notification carries the value to the parameter before setValue returns, so
        // the next line can read it.
        c.box->setValue (c.fromControl, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (rawParameter (c.id), (float) c.fromControl);

        // No messages are pumped before the box is read, so it has to follow within this call.
        processor->setParameterValue (c.id, (float) c.fromParameter);
        // The parameter holds a float: 0.8 comes back as about 0.80000001 when widened to double,
        // hence the tolerance.
        EXPECT_NEAR (c.box->getValue(), c.fromParameter, 1.0e-6);
        // Comparing with the box's own formatting shows that the label was refreshed; the wording
        // itself is pinned by the test before this one.
        EXPECT_EQ (valueLabelOf (*c.box)->getText(), c.box->getTextFromValue (c.fromParameter));

        // Double-click returns the parameter's default.
        EXPECT_FLOAT_EQ ((float) c.box->getDoubleClickReturnValue(), specOf (c.id).defaultValue);
    }

    // The switch: a click turns scanning on, another off; the parameter moves the switch too.
    for (const bool on : { true, false })
    {
        // triggerClick posts the click as a message, so nothing has changed until the loop is
        // pumped. A click toggles, so the order true, false relies on the switch starting off.
        editor.scanButton.triggerClick();
        pumpMessages();
        EXPECT_EQ (rawParameter (Param::wtScan), on ? 1.0f : 0.0f);
        EXPECT_EQ (editor.scanButton.getToggleState(), on);
    }
    // The loop left the switch off, so this is a real change, and it stays on for the reopening
    // below.
    processor->setParameterValue (Param::wtScan, 1.0f);
    EXPECT_TRUE (editor.scanButton.getToggleState());

    // Reopened, the editor shows what the parameters hold.
    closeEditor();
    // A new reference is needed, as the earlier one belongs to the editor just closed.
    auto& reopened = openEditor();
    EXPECT_TRUE (reopened.scanButton.getToggleState());
    // 0.8 and, further down, 3.0 are the fromParameter values of the position and unison rows, the
    // last ones written to those parameters.
    EXPECT_NEAR (reopened.parameterBox (Param::wtPosition).getValue(), 0.8, 1.0e-6);
    EXPECT_EQ (valueLabelOf (reopened.parameterBox (Param::wtPosition))->getText(), "80.0%");
    EXPECT_EQ (reopened.parameterBox (Param::unison).getValue(), 3.0);
}

TEST_F (ScanAndVoiceControlsTest, SlotStripReadsTheProcessorsScanPosition)
{
    // The marker shows what the voices play, not the Position control: until voices scan the bank
    // the processor publishes -1, and no marker shows however the controls are set.
    auto& editor = openEditor();
    processor->setParameterValue (Param::wtScan, 1.0f);
    processor->setParameterValue (Param::wtPosition, 0.5f);
    // Waiting three poll periods gives the marker time to pick up a position, so its absence is
    // not just a matter of reading too early.
    pumpMessages (3 * ScanMarker::pollMs);
    EXPECT_EQ (processor->getScanDisplayPosition(), -1.0f);
    EXPECT_EQ (editor.slotSelector.getScanMarkerX(), -1.0f);
}

TEST_F (ScanAndVoiceControlsTest, TooltipsShowInsideTheEditorAtItsZoom)
{
    auto& editor = openEditor();
    // The casts bring the button and the sliders to one common base, since a braced list in a
    // range-for needs a single element type.
    for (juce::SettableTooltipClient* control :
         { (juce::SettableTooltipClient*) &editor.scanButton, (juce::SettableTooltipClient*) &editor.parameterBox (Param::wtPosition),
           (juce::SettableTooltipClient*) &editor.parameterBox (Param::wtEnvAmt), (juce::SettableTooltipClient*) &editor.parameterBox (Param::voices),
           (juce::SettableTooltipClient*) &editor.parameterBox (Param::unison), (juce::SettableTooltipClient*) &editor.parameterBox (Param::unisonDetune),
           (juce::SettableTooltipClient*) &editor.parameterBox (Param::unisonWidth), (juce::SettableTooltipClient*) &editor.parameterBox (Param::velocity) })
        EXPECT_TRUE (control->getTooltip().isNotEmpty());

    // The tooltip window is the editor's child, so the wrapper's zoom scales it with everything else,
    // and a tip near the editor's corner stays inside the editor.
    ASSERT_EQ (editor.tooltipWindow.getParentComponent(), &editor);
    editor.setZoom (9); // 200 %
    pumpMessages();
    // The point lies 2 pixels inside the bottom right corner in the editor's unzoomed coordinates;
    // the conversion to screen coordinates applies the zoom.
    const auto corner = editor.localPointToGlobal (juce::Point<int> (editorWidth - 2, editorHeight - 2));
    // Showing the tip directly avoids depending on a hovering pointer and the tooltip delay.
    editor.tooltipWindow.displayTip (corner, editor.parameterBox (Param::velocity).getTooltip());
    EXPECT_TRUE (editor.tooltipWindow.isVisible());
    // A child's bounds are in its parent's coordinates, so they compare directly with the editor's
    // local bounds at any zoom.
    EXPECT_TRUE (editor.getLocalBounds().contains (editor.tooltipWindow.getBounds())) << editor.tooltipWindow.getBounds().toString();
    editor.tooltipWindow.hideTip();
}
} // namespace velmora::testing
