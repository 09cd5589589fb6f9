/*
 * Draws the pieces of a popup menu with free functions that keep no state of their own. itemBox
 * supplies the geometry that paintItem fills and paintSubMenuArrow measures from, so changing its
 * insets moves both. Colour travels through the Graphics context: whatever paintItem sets last
 * stays set, and an arrow painted next on that context takes it.
 */
#include "ui/Palette.h"
#include "ui/TranslucentMenu.h"

namespace velmora::translucentMenu
{
void applyColours (juce::LookAndFeel& lookAndFeel)
{
    // A transparent menu colour makes the framework open a non-opaque menu window, so the
    // translucent background drawn below shows what lies under the menu.
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::ComboBox::textColourId, juce::Colour (palette::text));
}

void paintBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xd9161616));
    g.setColour (juce::Colour (0xff464646));
    g.drawRect (juce::Rectangle<float> ((float) width, (float) height), 1.5f);
}

juce::Rectangle<int> itemBox (const juce::Rectangle<int>& area)
{
    // A 200 x 30 area gives a 180 x 28 box; one narrower than 20 gives width 0 instead of a
    // negative width.
    return { area.getX() + 10, area.getY() + 1, juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 2) };
}

void paintItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isActive, bool isHighlighted,
                bool isTicked, const juce::String& text)
{
    const auto box = itemBox (area).toFloat();
    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (palette::menuHighlight));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (juce::Colour (0xffd2d2d2));
    }

    // Comes after the highlight, so an item both ticked and highlighted shows the tick's light box
    // and dark text.
    if (isTicked)
    {
        g.setColour (juce::Colour (0xffbebebe));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (juce::Colour (0xff161616));
    }

    g.drawFittedText (text, area.getX() + 20, area.getY(), area.getWidth() - 40, area.getHeight(),
                      juce::Justification::left, 1);
}

void paintSubMenuArrow (juce::Graphics& g, const juce::Rectangle<int>& area)
{
    constexpr float arrowSize = 8.0f, arrowInset = 14.0f;
    const auto r = itemBox (area);
    const auto centre = juce::Point<float> ((float) r.getRight() - arrowInset, (float) r.getCentreY());
    juce::Path arrow;
    // The tip lies 4 right of centre, hence 10 inside the box's right edge.
    arrow.addTriangle (centre.translated (-arrowSize * 0.4f, -arrowSize * 0.5f), centre.translated (-arrowSize * 0.4f, arrowSize * 0.5f),
                       centre.translated (arrowSize * 0.5f, 0.0f));
    g.fillPath (arrow);
}
} // namespace velmora::translucentMenu
