/*
 * Paints popup menus as rows on a translucent, bordered panel. The constructor sets the colours,
 * the background method fills the panel, and the item method draws a row from its separator,
 * active, highlighted and ticked flags.
 */
#include "editor/view/LAF_Popupmenu.h"

namespace velmora
{
LAF_Popupmenu::LAF_Popupmenu()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::textColourId, juce::Colour (0xffa0a0a0));
}

void LAF_Popupmenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xd9161616));
    g.setColour (juce::Colour (0xff464646));
    g.drawRect (juce::Rectangle<float> ((float) width, (float) height), 1.5f);
}

void LAF_Popupmenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                       bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool,
                                       const juce::String& text, const juce::String&,
                                       const juce::Drawable*, const juce::Colour*)
{
    // The highlight and tick fills are inset from the row: an area of 200 by 30 at (0, 0) gives
    // 180 by 28 at (10, 1).
    const juce::Rectangle<int> r (area.getX() + 10, area.getY() + 1,
                                  juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 2));

    if (isSeparator)
    {
        g.setColour (juce::Colour (0xff484848));
        g.fillRect (r.getX(), r.getCentreY(), r.getWidth(), 1);
        return;
    }

    g.setColour (isActive ? juce::Colour (0xffa0a0a0) : juce::Colour (0xff484848));
    g.setFont (20.0f);

    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (0xff484848));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
        g.setColour (juce::Colour (0xffd2d2d2));
    }

    // Tested after the highlight, so a row that is both shows the ticked fill with dark text.
    if (isTicked)
    {
        g.setColour (juce::Colour (0xffbebebe));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
        g.setColour (juce::Colour (0xff161616));
    }

    g.drawFittedText (text, area.getX() + 20, area.getY(), area.getWidth() - 40, area.getHeight(),
                      juce::Justification::left, 1);
}

void LAF_Popupmenu::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    // The text is not measured, so a long entry does not ask for a wider menu.
    idealWidth = 50;
    idealHeight = 30;
}
} // namespace velmora
