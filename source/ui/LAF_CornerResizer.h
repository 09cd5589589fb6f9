#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel that hides the window's resize corner while keeping it usable.

    Usage: owned by the editor wrapper and assigned to its resizable corner component; the
    wrapper removes it from the corner before destroying it. */
class LAF_CornerResizer : public juce::LookAndFeel_V4
{
public:
    LAF_CornerResizer() = default;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
};
} // namespace velmora
