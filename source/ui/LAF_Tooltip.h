#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the editor's tooltip window: a dark box with a grey frame and the label grey
    text, square-cornered so the window, which paints opaquely inside the editor, leaves no stale
    corners. The text is set in the framework's tooltip font size: its first line (what the control
    does) bold, the lines after it (how it is worked) plain and dimmer.

    Usage: owned by the editor and assigned to its TooltipWindow; detach before destroying it. */
class LAF_Tooltip : public juce::LookAndFeel_V4
{
public:
    LAF_Tooltip();

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    juce::Rectangle<int> getTooltipBounds (const juce::String& text, juce::Point<int> screenPos, juce::Rectangle<int> parentArea) override;

    /** The framework's tooltip font size, the widest line, and the opacity of the how-to lines. */
    static constexpr float fontHeight = 13.0f;
    static constexpr float maximumLineWidth = 400.0f;
    static constexpr float hintAlpha = 0.75f;

private:
    juce::TextLayout layoutTip (const juce::String& text) const;
};
} // namespace velmora
