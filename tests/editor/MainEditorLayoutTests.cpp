// The main editor: band layout, the about overlay and its zoom buttons, view and source buttons.
#include "MainEditorFixture.h"

#include "editor/ZoomEntries.h"

namespace velmora::testing
{
using MainEditorTest = MainEditorFixture;

namespace
{
/** A left click at a point of `root` (in its coordinates), delivered, like a real click, to the
    deepest child under the point. */
juce::Component* clickAt (juce::Component& root, juce::Point<int> position)
{
    // The hit test counts root itself, so a point over no child yields root, and a point outside
    // root yields null. Callers compare the returned pointer to learn which component took the
    // click.
    auto* target = root.getComponentAt (position);
    if (target == nullptr)
        return nullptr;

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A MouseEvent carries its position relative to the component that receives it, so the point
    // is moved from root's space into the target's.
    const auto pos = target->getLocalPoint (&root, position).toFloat();
    const juce::MouseEvent down (source, pos, juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, target, target,
                                 now, pos, now, 1, false);
    // Both handlers are called directly rather than through the message queue, so their effect can
    // be checked as soon as clickAt returns, without pumpMessages. The down and up events share
    // one position and time with the moved flag false, which makes them a click and not a drag.
    target->mouseDown (down);
    const juce::MouseEvent up (source, pos, juce::ModifierKeys(), 1.0f, 0, 0, 0, 0, target, target,
                               now, pos, now, 1, false);
    target->mouseUp (up);
    return target;
}
} // namespace

// Bounds are relative to each component's direct parent and hold at the logical size of 1074 by
// 1215, whatever the zoom. For example, the keyboard starts at 1165 and is 50 high, so it ends on
// the bottom edge. View buttons are 256 apart (53 to 821 over three steps), and each listed source
// button sits 12 to the right of its view button's left edge.
TEST_F (MainEditorTest, ChildrenSitAtTheirPlaces)
{
    auto& editor = openEditor();
    const struct { juce::Component* child; juce::Rectangle<int> bounds; } cases[] {
        { &editor.logoButton, { 30, 5, 160, 40 } },
        { &editor.presetBox, { 362, 10, 350, 30 } },
        { &editor.previousPresetButton, { 682, 10, 30, 15 } },
        { &editor.nextPresetButton, { 682, 25, 30, 15 } },
        { &editor.saveAsButton, { 369, 16, 18, 18 } },
        { &editor.viewButtons[0], { 53, 60, 200, 30 } },
        { &editor.viewButtons[3], { 821, 60, 200, 30 } },
        { &editor.sourceButtons[0], { 65, 67, 16, 16 } },
        { &editor.sourceButtons[3], { 833, 67, 16, 16 } },
        { &editor.valueTableZoomSlider, { 999, 115, 50, 20 } },
        { editor.panels[3], { 0, 100, 1074, 720 } },
        { &editor.removeFrameButton, { 25, 833, 24, 24 } },
        { &editor.frameSlider, { 51, 833, 100, 24 } },
        { &editor.addFrameButton, { 153, 833, 24, 24 } },
        { &editor.wavetableMenuButton, { 179, 833, 24, 24 } },
        { &editor.slotViewport, { 25, 870, 1024, 77 } },
        { &editor.ampEnvelopePanel, { 0, 968, 1074, 70 } },
        { &editor.filterEnvelopePanel, { 0, 1043, 1074, 70 } },
        { &editor.filterPanel, { 519, 1043, 530, 70 } },
        { &editor.transposeLabel, { 25, 1134, 80, 18 } },
        { &editor.transposeSlider, { 105, 1134, 50, 18 } },
        { &editor.bendLabel, { 189, 1134, 32, 18 } },
        { &editor.bendRangeSlider, { 221, 1134, 50, 18 } },
        { &editor.levelMeter, { 913, 1144, 136, 6 } },
        { &editor.masterVolumeSlider, { 906, 1136, 150, 14 } },
        { &editor.phaseInvertButton, { 831, 1131, 25, 25 } },
        { &editor.phaseInvertLabel, { 731, 1134, 100, 18 } },
        { &editor.keyboard, { 0, 1165, 1074, 50 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.bounds) << c.child->getName() << " " << c.child->getBounds().toString();

    EXPECT_EQ (editor.slotSelector.getHeight(), 66);
    EXPECT_EQ (editor.slotSelector.getPosition(), juce::Point<int> (0, 0));
}

TEST_F (MainEditorTest, AboutOverlayLayoutAndZoomButtons)
{
    auto& editor = openEditor();
    auto& overlay = editor.aboutOverlay;
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.isAlwaysOnTop());
    // The window is centred horizontally: 137 + 800 + 137 = 1074.
    EXPECT_EQ (overlay.window.getBounds(), juce::Rectangle<int> (137, 307, 800, 400));

    // Each button is 60 wide with a gap of 18, giving a step of 78 from a left margin of 18. The
    // loop below is bounded by the button array, so this list and zoomEntries must each have an
    // entry for every button.
    const int expectedX[] { 18, 96, 174, 252, 330, 408, 486, 564, 642, 720 };
    for (size_t i = 0; i < overlay.window.zoomButtons.size(); ++i)
    {
        const auto& button = overlay.window.zoomButtons[i];
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (expectedX[i], 350, 60, 30)) << i;
        EXPECT_EQ (button.getButtonText(), juce::String (zoomEntries[i].label));
    }
}

TEST_F (MainEditorTest, LogoOpensOverlayZoomKeepsItOpenDimmedClickClosesIt)
{
    auto& editor = openEditor();
    editor.logoButton.triggerClick();
    // triggerClick only posts the click, so nothing has changed until the message loop has run.
    pumpMessages();
    ASSERT_TRUE (editor.aboutOverlay.isVisible());

    editor.aboutOverlay.window.zoomButtons[2].triggerClick(); // "70%"
    pumpMessages();
    // Sizes are truncated, not rounded: 1074 * 0.7 = 751.8 gives 751, and 1215 * 0.7 = 850.5 gives
    // 850.
    EXPECT_EQ (wrapper->getWidth(), 751);
    EXPECT_EQ (wrapper->getHeight(), 850);
    EXPECT_TRUE (editor.aboutOverlay.isVisible());

    // A click inside the panel (not on a button) never reaches the overlay.
    EXPECT_EQ (clickAt (editor.aboutOverlay, { 137 + 200, 307 + 200 }), &editor.aboutOverlay.window);
    EXPECT_TRUE (editor.aboutOverlay.isVisible());

    // The window starts at (137, 307), so (20, 20) misses it and the overlay itself is the deepest
    // component there.
    EXPECT_EQ (clickAt (editor.aboutOverlay, { 20, 20 }), &editor.aboutOverlay);
    EXPECT_FALSE (editor.aboutOverlay.isVisible());
}

TEST_F (MainEditorTest, ViewButtonsSwitchTheShownView)
{
    auto& editor = openEditor();
    // A fresh processor shows the view its OSC_VIEW default names.
    const int initialView = (int) rawParameter (Param::oscView);
    EXPECT_TRUE (editor.viewButtons[(size_t) initialView].getToggleState());
    EXPECT_TRUE (editor.panels[(size_t) initialView]->isVisible());

    // The order visits all four views, returns to 3 after leaving it, and ends on 2, which the
    // repeated click after the loop relies on.
    for (int target : { 3, 1, 3, 0, 2 })
    {
        editor.viewButtons[(size_t) target].triggerClick();
        pumpMessages();
        EXPECT_EQ ((int) rawParameter (Param::oscView), target);
        // Checking all four after every click proves that the previous view was hidden and its
        // button released, not just that the new one appeared.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (editor.panels[(size_t) i]->isVisible(), i == target) << "view " << i << " after " << target;
            EXPECT_EQ (editor.viewButtons[(size_t) i].getToggleState(), i == target);
        }
    }

    // Clicking the selected one changes nothing.
    editor.viewButtons[2].triggerClick();
    pumpMessages();
    // A button that simply flipped its state on a click would be off here.
    EXPECT_TRUE (editor.viewButtons[2].getToggleState());
    EXPECT_TRUE (editor.panels[2]->isVisible());
}

TEST_F (MainEditorTest, SourceButtonsChooseWhatTheVoicesPlay)
{
    auto& editor = openEditor();
    // Indexed by the OSC_SELECT value and compared by address, so the processor must hand out the
    // very frame object, not an equal copy. The addresses are taken once, which requires the
    // designer outputs and frame 0 to stay in place during the clicks.
    const WaveFrame* expected[] { &processor->getDesigners().get (arcPhaseSource).getOutput(), &processor->getDesigners().get (chirpPhaseSource).getOutput(), &processor->getDesigners().get (sineSource).getOutput(), &processor->getBank().getFrame (0) };
    for (int target : { 3, 0, 2, 1 })
    {
        editor.sourceButtons[(size_t) target].triggerClick();
        pumpMessages();
        EXPECT_EQ ((int) rawParameter (Param::oscSelect), target);
        EXPECT_EQ (processor->getCurrentWave(), expected[target]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (editor.sourceButtons[(size_t) i].getToggleState(), i == target);
    }
}

TEST_F (MainEditorTest, ButtonsFollowParametersOnReopen)
{
    // Both values are set before the editor exists, so it has to read them while it is being
    // built; no change notification or message pumping helps it here.
    processor->setParameterValue (Param::oscView, (float) (1));
    processor->setParameterValue (Param::oscSelect, (float) (2));
    auto& editor = openEditor();
    EXPECT_TRUE (editor.viewButtons[1].getToggleState());
    EXPECT_TRUE (editor.panels[1]->isVisible());
    EXPECT_FALSE (editor.panels[3]->isVisible());
    EXPECT_TRUE (editor.sourceButtons[2].getToggleState());
}

TEST_F (MainEditorTest, FrameStripAddsAndRemovesFrames)
{
    auto& editor = openEditor();
    // A fresh bank holds one frame, which leaves the slider nothing to choose between.
    EXPECT_FALSE (editor.frameSlider.isEnabled());

    // Both clicks are queued before the loop runs, and each must count: 1 + 2 = 3 frames.
    editor.addFrameButton.triggerClick();
    editor.addFrameButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (processor->getBank().getNumFrames(), 3);
    EXPECT_EQ (editor.slotSelector.getNumIcons(), 3);
    EXPECT_TRUE (editor.frameSlider.isEnabled());
    EXPECT_EQ (editor.frameSlider.getTextValueSuffix(), " / 3");

    // Three queued removals meet three frames: 3 to 2, 2 to 1, and the last one finds a single
    // frame and must leave it.
    editor.removeFrameButton.triggerClick();
    editor.removeFrameButton.triggerClick();
    editor.removeFrameButton.triggerClick(); // below two frames nothing happens
    pumpMessages();
    EXPECT_EQ (processor->getBank().getNumFrames(), 1);
    EXPECT_EQ (editor.slotSelector.getNumIcons(), 1);
    EXPECT_FALSE (editor.frameSlider.isEnabled());
}

TEST_F (MainEditorTest, TearDownAndReopenKeepTheData)
{
    openEditor();
    // The frame goes straight into the bank, not through the button, so the reopened editor can
    // only learn of it from the processor.
    processor->getBank().appendFrame();
    // Closing first matters: openEditor builds the new wrapper before the assignment destroys the
    // old one, so without this two editors would briefly share the processor.
    closeEditor();
    auto& editor = openEditor();
    EXPECT_EQ (editor.slotSelector.getNumIcons(), 2);
}
} // namespace velmora::testing

namespace velmora::testing
{
TEST_F (MainEditorTest, PaintsBandsSeparatorsAndBackdrop)
{
    auto& editor = openEditor();
    // At scale 1.0 one image pixel is one editor unit, so the points below can be given in layout
    // coordinates.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), 1074);

    // Left edge of each band carries the band's own colour (the gradient starts there); the
    // points sit where no child covers the editor's own painting.
    const struct { int x, y; juce::uint32 argb; const char* what; } cases[] {
        { 5, 48, 0xff262626, "header" },
        { 5, 50, 0xff0f0f0f, "separator under the header" },
        { 2, 70, 0xff373737, "tab row" },
        { 5, 1130, 0xff191919, "bottom strip" },
        { 23, 900, 0xff191919, "slot strip backdrop" },
        { 5, 955, 0xff373737, "gap above the envelopes" },
    };
    for (const auto& c : cases)
    {
        const auto pixel = image.getPixelAt (c.x, c.y);
        // Each channel may differ by 2, which absorbs rounding and the gradient's small drift near
        // the left edge: for the header, 0x26 is 38, so 36 to 40 passes.
        EXPECT_NEAR (pixel.getRed(), juce::Colour (c.argb).getRed(), 2) << c.what;
        EXPECT_NEAR (pixel.getGreen(), juce::Colour (c.argb).getGreen(), 2) << c.what;
        EXPECT_NEAR (pixel.getBlue(), juce::Colour (c.argb).getBlue(), 2) << c.what;
    }

    // The gradient darkens towards the right edge of the header (0xff262626 -> 0xff232323).
    EXPECT_LT (image.getPixelAt (1068, 48).getRed(), image.getPixelAt (5, 48).getRed());
}
} // namespace velmora::testing
