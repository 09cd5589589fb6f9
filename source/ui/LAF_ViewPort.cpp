#include "ui/LAF_ViewPort.h"
#include "ui/Palette.h"

namespace velmora
{
void LAF_ViewPort::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int y, int width, int,
                                  bool, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    // A thumb as wide as the track means nothing scrolls, so it never lights up.
    const bool active = (isMouseOver || isMouseDown) && thumbSize < width;
    g.setColour (active ? juce::Colour (palette::accent) : juce::Colour (palette::controlGrey));
    g.fillRoundedRectangle ((float) thumbStart, (float) (y + 3), (float) thumbSize, 8.0f, 3.0f);
}
} // namespace velmora
