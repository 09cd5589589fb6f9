/*
 * Sizes and paints tooltips from one text layout. getTooltipBounds measures that layout to place
 * the window, and drawTooltip builds it again from the same text, so the box fits what is drawn in
 * it. Nothing is kept between the two calls.
 */
#include "ui/LAF_Tooltip.h"

#include "ui/Palette.h"

namespace velmora
{
namespace
{
    /** Margins around the text, as the framework's tooltips have. */
    constexpr float horizontalMargin = 14.0f, verticalMargin = 6.0f;
} // namespace

LAF_Tooltip::LAF_Tooltip()
{
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (palette::darkBackground));
    setColour (juce::TooltipWindow::outlineColourId, juce::Colour (palette::midGrey));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (palette::text));
}

juce::TextLayout LAF_Tooltip::layoutTip (const juce::String& text) const
{
    // What the control does, in bold; how it is worked (the lines after the first), plain.
    const auto firstBreak = text.indexOfChar ('\n');
    const auto what = firstBreak < 0 ? text : text.substring (0, firstBreak);
    // The newline stays at the start of this part, so appending it moves the hint to its own line.
    const auto how = firstBreak < 0 ? juce::String() : text.substring (firstBreak);

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    const auto colour = findColour (juce::TooltipWindow::textColourId);
    s.append (what, juce::Font (fontHeight, juce::Font::bold), colour);
    if (how.isNotEmpty())
        s.append (how, juce::Font (fontHeight), colour.withMultipliedAlpha (hintAlpha));

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, maximumLineWidth);
    return layout;
}

juce::Rectangle<int> LAF_Tooltip::getTooltipBounds (const juce::String& text, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    // The framework's placement, for the size of this layout.
    const auto layout = layoutTip (text);
    // Each margin is the total for both sides: centred text gets about 7 pixels left and right, 3
    // above and below.
    const auto w = (int) (layout.getWidth() + horizontalMargin);
    const auto h = (int) (layout.getHeight() + verticalMargin);
    // The tip opens towards the parent's centre. With a parent from 0 to 800, the pointer at x 500
    // and w 100, it spans 388 to 488, left of the pointer; constrainedWithin then moves it inside
    // the parent.
    return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24,
                                 screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6, w, h)
        .constrainedWithin (parentArea);
}

void LAF_Tooltip::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    layoutTip (text).draw (g, juce::Rectangle<float> ((float) width, (float) height));
}
} // namespace velmora
