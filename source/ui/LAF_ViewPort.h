#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the horizontal scroll bars (slot strip, value-table view): only a thin
    rounded thumb, accent-coloured while hovered or dragged if there is anything to scroll.

    Usage: owned by the editor or panel; assign to the viewport's horizontal scroll bar
    (viewport.getHorizontalScrollBar().setLookAndFeel (&laf)) and detach before destruction. */
class LAF_ViewPort : public juce::LookAndFeel_V4
{
public:
    LAF_ViewPort() = default;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
};
} // namespace velmora
