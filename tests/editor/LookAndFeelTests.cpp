// The look-and-feel set, drawn straight into images so each colour and offset can be read back.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ui/LAF_Button_A.h"
#include "ui/LAF_Button_B.h"
#include "ui/LAF_Button_Switch.h"
#include "ui/LAF_ComboBox.h"
#include "ui/LAF_Popupmenu.h"
#include "ui/LAF_Slider_Knob.h"
#include "ui/LAF_Slider_MasterVol.h"
#include "ui/LAF_Tooltip.h"
#include "ui/LAF_ViewPort.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
// The highlight colour that the looks below share for selected, lit or touched parts.
const juce::Colour accent (0xff9d8df1);

template <typename Draw>
juce::Image drawn (int width, int height, Draw&& draw)
{
    // The last argument clears the image to transparent, so an alpha of 0 in the checks means that
    // nothing was drawn at that pixel.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** Mean row of the pixels brighter than the background: where a label's text sits. */
double textCentreY (const juce::Image& image)
{
    // Each pixel counts by its alpha, so soft glyph edges shift the mean by fractions of a row:
    // equal weights on rows 10 and 12 give 11. An image with nothing drawn gives -1, which no real
    // text can produce.
    double sum = 0.0, weight = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const float a = image.getPixelAt (x, y).getFloatAlpha();
            sum += a * y;
            weight += a;
        }
    return weight > 0.0 ? sum / weight : -1.0;
}
} // namespace

TEST (LookAndFeel, ComboBoxWithoutSelectionShowsEmpty)
{
    // Declared before the box, which refers to it without owning it, so that it outlives the box.
    LAF_ComboBox laf;
    laf.fontHeight = 16;
    juce::ComboBox box ("Filter Type");
    box.setLookAndFeel (&laf);
    box.setTextWhenNothingSelected ("empty");
    box.setSize (200, 30);
    box.addItem ("LPF 6", 1);

    const auto image = snapshot (box);
    EXPECT_EQ (box.getText(), "empty");
    EXPECT_EQ (argbAt (image, 5, 5), 0xff191919u);

    // The label sits between the icon and the arrows, in the chosen font.
    juce::Label* label = nullptr;
    // The combo box offers no access to its label, so it is looked up among the children by type.
    // Its bounds leave 28 pixels free on either side of the 200 pixel box, and 3 above and below.
    for (auto* child : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (28, 3, 144, 24));
    EXPECT_EQ (label->getFont().getHeight(), 16.0f);
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), juce::Colour (0xffa0a0a0));

    box.setLookAndFeel (nullptr);
}

TEST (LookAndFeel, PopupMenusAreTranslucentWithAGreyFrameAndALightTickedBar)
{
    LAF_ComboBox comboLaf;
    LAF_Popupmenu menuLaf;

    // Both looks are run through the same checks, so a change to the menu drawing in one has to be
    // made in the other. The casts give the list a single element type.
    for (juce::LookAndFeel* laf : { static_cast<juce::LookAndFeel*> (&comboLaf), static_cast<juce::LookAndFeel*> (&menuLaf) })
    {
        // A transparent background colour is what makes the framework open a non-opaque window.
        EXPECT_EQ (laf->findColour (juce::PopupMenu::backgroundColourId).getAlpha(), 0);

        const auto background = drawn (200, 60, [&] (juce::Graphics& g) { laf->drawPopupMenuBackground (g, 200, 60); });
        // Compared with a tolerance because translucent pixels are stored premultiplied by their
        // alpha, and reading them back can round a channel.
        EXPECT_TRUE (coloursNear (background.getPixelAt (100, 30), juce::Colour (0xd9161616)));
        EXPECT_TRUE (coloursNear (background.getPixelAt (0, 30), juce::Colour (0xff464646)));

        // The flags are separator, active, highlighted, ticked and submenu in that order, so this
        // is an active, ticked item without the mouse over it.
        const auto ticked = drawn (200, 30, [&] (juce::Graphics& g) {
            laf->drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, true, false, true, false, "Init", {}, nullptr, nullptr);
        });
        // Low down and to the right of the short text, so the pixel shows the plain bar.
        EXPECT_EQ (argbAt (ticked, 150, 26), 0xffbebebeu);
        EXPECT_EQ (ticked.getPixelAt (5, 15).getAlpha(), 0);    // outside the bar's 10-pixel inset
        // Takes the darkest pixel of the area where the text starts, so the check does not depend
        // on the exact shape or position of the letters.
        float darkest = 1.0f;
        for (int y = 1; y < 28; ++y)
            for (int x = 20; x < 60; ++x)
                darkest = juce::jmin (darkest, ticked.getPixelAt (x, y).getBrightness());
        EXPECT_LT (darkest, 0.2f); // dark text on the light bar

        int idealWidth = 0, idealHeight = 0;
        // Even a long name gets a width of 50, and the height comes out as 30 although 20 was
        // asked for.
        laf->getIdealPopupMenuItemSize ("a very long preset name indeed", false, 20, idealWidth, idealHeight);
        EXPECT_EQ (idealWidth, 50);
        EXPECT_EQ (idealHeight, 30);
    }

    // Separators of context menus: one thin line across the inset row, nothing else.
    const auto separator = drawn (200, 30, [&] (juce::Graphics& g) {
        // Only the separator flag is set. The line has to be at the row's middle, with nothing
        // above it and nothing in the 10 pixel inset at the side.
        menuLaf.drawPopupMenuItem (g, { 0, 0, 200, 30 }, true, false, false, false, false, {}, {}, nullptr, nullptr);
    });
    EXPECT_EQ (argbAt (separator, 100, 15), 0xff484848u);
    EXPECT_EQ (separator.getPixelAt (100, 5).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (5, 15).getAlpha(), 0);
}

TEST (LookAndFeel, ViewButtonLabelSinksWhilePressedAndSelectionHasAnAccentOutline)
{
    LAF_Button_A laf;
    juce::TextButton button ("Arc Phase");
    button.setSize (200, 30);

    // The last two flags are hovered and pressed. Both drawings are hovered, so the 2 pixel shift
    // between them comes from the press alone.
    const auto released = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, true, false); });
    const auto pressed = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, true, true); });
    // Stops the test if no text was drawn, when the centre would be -1 and the difference below
    // would mean nothing.
    ASSERT_GT (textCentreY (released), 0.0);
    EXPECT_NEAR (textCentreY (pressed) - textCentreY (released), 2.0, 0.3);

    // In these checks x 0 reads the outline and x 5 the face. At rest both have the same grey, so
    // no outline can be seen. Hovering lightens only the outline, and pressing lightens the face.
    const auto normal = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (argbAt (normal, 0, 15), 0xff262626u);
    const auto hovered = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, true, false); });
    EXPECT_EQ (argbAt (hovered, 0, 15), 0xff646464u);
    EXPECT_EQ (argbAt (hovered, 5, 15), 0xff262626u);
    const auto down = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, true, true); });
    EXPECT_EQ (argbAt (down, 5, 15), 0xff3c3c3cu);

    // Selection is read from the button's toggle state, not from a draw flag, so it is set here
    // without notifying anyone.
    button.setToggleState (true, juce::dontSendNotification);
    const auto selected = drawn (200, 30, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (selected.getPixelAt (0, 15), accent);
    EXPECT_EQ (argbAt (selected, 5, 15), 0xff262626u);

    LAF_Button_B lafB;
    // The second look shares the accent outline, but its face at rest is the lighter grey that the
    // first one uses only while pressed.
    const auto selectedB = drawn (200, 30, [&] (juce::Graphics& g) { lafB.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (selectedB.getPixelAt (0, 15), accent);
    EXPECT_EQ (argbAt (selectedB, 5, 15), 0xff3c3c3cu);
}

TEST (LookAndFeel, SwitchLightsItsPowerIconOnlyWhileOnAndKeepsTheViewButtonFace)
{
    LAF_Button_Switch laf;
    juce::TextButton button ("Scan");
    button.setSize (72, 24);

    // How many pixels of the icon's square are (nearly) the given colour, alpha included, and how
    // many of the label's right of it are drawn.
    const auto iconPixels = [] (const juce::Image& image, juce::Colour colour)
    {
        // The icon's place is asked of the look itself, so the test follows if it moves. The
        // rectangle is widened to whole pixels so that no part of the icon's edge is missed.
        const auto area = LAF_Button_Switch::iconArea ({ 0, 0, 72, 24 }).getSmallestIntegerContainer();
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += coloursNear (image.getPixelAt (x, y), colour, 8) ? 1 : 0;
        return count;
    };
    const auto labelPixels = [] (const juce::Image& image)
    {
        // Counting starts at x 28, past the icon, and only takes pixels more than half opaque, so
        // faint glyph edges do not add up to a label.
        int count = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 28; x < 72; ++x)
                count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
        return count;
    };

    // While off, the icon is drawn in grey with no accent at all, but the label is still there.
    const auto off = drawn (72, 24, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, false, false); });
    EXPECT_GT (iconPixels (off, juce::Colour (0xff373737)), 10);
    EXPECT_EQ (iconPixels (off, accent), 0);
    EXPECT_GT (labelPixels (off), 20);

    const auto hovered = drawn (72, 24, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, true, false); });
    EXPECT_EQ (iconPixels (hovered, accent), 0);
    // Hovering shows the accent at half strength. Because alpha is part of the comparison, this is
    // told apart from the full accent of a switch that is on. The cast selects the overload taking
    // 0 to 255 instead of the one taking a fraction.
    EXPECT_GT (iconPixels (hovered, accent.withAlpha ((juce::uint8) 0x80)), 0);

    button.setToggleState (true, juce::dontSendNotification);
    const auto on = drawn (72, 24, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, false, false); });
    EXPECT_GT (iconPixels (on, accent), 10);
    const auto onFace = drawn (72, 24, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (onFace.getPixelAt (0, 12), accent);
    EXPECT_EQ (argbAt (onFace, 5, 12), 0xff262626u);

    button.setToggleState (false, juce::dontSendNotification);
    // Switched off again, the outline has to fall back to the face's grey, so nothing of the
    // selected state may linger.
    const auto offFace = drawn (72, 24, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (argbAt (offFace, 0, 12), 0xff262626u);
}

TEST (LookAndFeel, TooltipIsASquareDarkBoxWithAGreyFrameAndGreyText)
{
    LAF_Tooltip laf;
    const juce::String tip ("Detune: the spread of the unison voices, in cents");
    // The look measures the text and chooses the box, and the drawing is then made at exactly that
    // size, so the two methods are tested for agreeing with each other.
    const auto box = laf.getTooltipBounds (tip, { 100, 100 }, { 0, 0, 1074, 1215 });
    const auto image =
        drawn (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g) { laf.drawTooltip (g, tip, box.getWidth(), box.getHeight()); });

    // Every corner pixel is painted (the window is opaque), in the frame's grey.
    for (const auto corner :
         { juce::Point<int> (0, 0), { box.getWidth() - 1, 0 }, { 0, box.getHeight() - 1 }, { box.getWidth() - 1, box.getHeight() - 1 } })
        EXPECT_EQ (argbAt (image, corner.x, corner.y), 0xff5a5a5au) << corner.toString();
    // Just inside the frame and left of the text, so this reads the plain background.
    EXPECT_EQ (argbAt (image, 3, box.getHeight() / 2), 0xff191919u);

    // The text fills the box's width without running over its frame, in the labels' grey.
    int textPixels = 0, leftmost = box.getWidth(), rightmost = 0;
    // The scan leaves out the outermost pixels, where the frame is. The limits start crossed over,
    // so if no text were found the width check below would fail as well as the count.
    for (int y = 1; y < box.getHeight() - 1; ++y)
        for (int x = 1; x < box.getWidth() - 1; ++x)
            if (coloursNear (image.getPixelAt (x, y), juce::Colour (0xffa0a0a0), 4))
            {
                ++textPixels;
                leftmost = juce::jmin (leftmost, x);
                rightmost = juce::jmax (rightmost, x);
            }
    // The text has to stay clear of the frame on both sides and still spread to within 20 pixels
    // of the box's width, so both a box that is too tight and one that is too wide fail.
    EXPECT_GT (textPixels, 50);
    EXPECT_GT (leftmost, 2);
    EXPECT_LT (rightmost, box.getWidth() - 3);
    EXPECT_GT (rightmost - leftmost, box.getWidth() - 20);
}

TEST (LookAndFeel, ScrollThumbTurnsAccentOnlyWhenTouchedAndScrollable)
{
    LAF_ViewPort laf;
    // False makes the bar horizontal, matching the flag passed to the drawing call.
    juce::ScrollBar bar (false);

    struct Case { bool over, down; int thumbSize; juce::uint32 colour; };
    const Case cases[] = {
        { false, false, 300, 0xff373737 },
        { true, false, 300, 0xff9d8df1 },
        { false, true, 300, 0xff9d8df1 },
        { true, true, 1024, 0xff373737 }, // thumb as wide as the track: nothing to scroll
    };
    for (const auto& c : cases)
    {
        // The thumb starts at 100, so x 150 lies within it for both sizes, 300 and 1024. Row 7 is
        // in the middle of the thumb, which covers rows 3 to 10.
        const auto image = drawn (1024, 11, [&] (juce::Graphics& g) {
            laf.drawScrollbar (g, bar, 0, 0, 1024, 11, false, 100, c.thumbSize, c.over, c.down);
        });
        EXPECT_EQ (argbAt (image, 150, 7), c.colour);
        EXPECT_EQ (image.getPixelAt (150, 1).getAlpha(), 0); // only the 8-pixel thumb from y 3
    }
}

TEST (LookAndFeel, MasterVolumeIsADownwardTriangleAtTheValue)
{
    LAF_Slider_MasterVol laf;
    juce::Slider slider;
    slider.setSize (150, 14);

    const auto image = drawn (150, 14, [&] (juce::Graphics& g) {
        // The position 75 is in pixels, halfway between the ends at 0 and 150. The triangle
        // narrows by one pixel a side per row, so at row 4 it reaches only from 72 to 78 and x 69
        // stays empty.
        laf.drawLinearSlider (g, 0, 0, 150, 14, 75.0f, 0.0f, 150.0f, juce::Slider::LinearHorizontal, slider);
    });
    EXPECT_EQ (image.getPixelAt (75, 1), accent);       // thumb radius 7: base y 0 from x 68 to 82
    EXPECT_EQ (image.getPixelAt (69, 4).getAlpha(), 0); // beside the narrowing sides
    EXPECT_EQ (image.getPixelAt (75, 10).getAlpha(), 0); // apex at y 7, no track below
}

TEST (LookAndFeel, KnobIsAGreyDiscWithOutlineAndPointer)
{
    LAF_Slider_Knob laf;
    juce::Slider knob;
    // JUCE measures these angles clockwise from the top, so the arc's middle, 1.2 + 0.5 * 1.6 =
    // 2.0 times pi, points straight up.
    const float start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;

    // Pointer straight up at the middle of the arc.
    const auto image = drawn (45, 45, [&] (juce::Graphics& g) { laf.drawRotarySlider (g, 0, 0, 45, 45, 0.5f, start, end, knob); });
    // The centre is at 22.5, so the pointer covers about y 9 to 18.5 and row 14 falls inside it.
    // The outline on the right lies near x 36, which is why column 35 is read two lines down.
    EXPECT_EQ (argbAt (image, 22, 14), 0xffa0a0a0u);    // pointer, between radius 4 and 13.5 above the centre
    EXPECT_EQ (argbAt (image, 22, 30), 0xff373737u);    // disc below the centre
    EXPECT_EQ (argbAt (image, 35, 22), 0xffa0a0a0u);    // outline at radius 13.5 to the right
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
}
