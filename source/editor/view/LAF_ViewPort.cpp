#include "editor/view/LAF_ViewPort.h"

namespace velmora
{
void LAF_ViewPort::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int y, int width, int,
                                  bool, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    // A thumb as wide as the track means nothing scrolls, so it never lights up.
    const bool active = (isMouseOver || isMouseDown) && thumbSize < width;
    g.setColour (active ? juce::Colour (0xff9d8df1) : juce::Colour (0xff373737));
    g.fillRoundedRectangle ((float) thumbStart, (float) (y + 3), (float) thumbSize, 8.0f, 3.0f);
}
} // namespace velmora
