/*
 * Draws pop-up menus by handing the background, item and arrow painting to the translucentMenu
 * helpers. What it adds itself is the separator line, the dimming of inactive entries and the
 * fixed font. The helpers take no text colour or font, so these are set on the graphics context
 * before each call.
 */
#include "ui/LAF_Popupmenu.h"

#include "ui/Palette.h"
#include "ui/TranslucentMenu.h"

namespace velmora
{
LAF_Popupmenu::LAF_Popupmenu()
{
    translucentMenu::applyColours (*this);
}

void LAF_Popupmenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    translucentMenu::paintBackground (g, width, height);
}

void LAF_Popupmenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                       bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String&,
                                       const juce::Drawable*, const juce::Colour*)
{
    const auto r = translucentMenu::itemBox (area);

    // A separator is finished here, so the text, tick and arrow code below never runs for it.
    if (isSeparator)
    {
        g.setColour (juce::Colour (palette::menuHighlight));
        g.fillRect (r.getX(), r.getCentreY(), r.getWidth(), 1);
        return;
    }

    g.setColour (isActive ? juce::Colour (palette::text) : juce::Colour (palette::menuHighlight));
    g.setFont (20.0f);

    translucentMenu::paintItem (g, area, isActive, isHighlighted, isTicked, text);

    // The colour is set again because paintItem has drawn with the same context and may have left
    // another one selected.
    if (hasSubMenu)
    {
        // A small arrow at the right end: the item opens a menu of its own.
        g.setColour (isActive ? juce::Colour (palette::text) : juce::Colour (palette::menuHighlight));
        translucentMenu::paintSubMenuArrow (g, area);
    }
}

void LAF_Popupmenu::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    // Text, separator flag and standard height are ignored, so separators ask for as much room as
    // normal entries.
    idealWidth = translucentMenu::idealItemWidth;
    idealHeight = translucentMenu::idealItemHeight;
}
} // namespace velmora
