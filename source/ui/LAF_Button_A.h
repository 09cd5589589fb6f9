#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/Palette.h"

namespace velmora
{
/** Look-and-feel of the view buttons: dark fill, grey outline on hover, accent outline when
    selected; the label sinks 2 pixels while pressed.

    Usage: owned by the main editor (or a designer panel) and assigned to its TextButtons;
    detach (setLookAndFeel (nullptr)) before destroying it. */
class LAF_Button_A : public juce::LookAndFeel_V4
{
public:
    LAF_Button_A() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

protected:
    /** For variants: the fill of a toggled-on button and whether the label uses a 16 px font
        (otherwise the context's current font). */
    LAF_Button_A (juce::Colour toggledFillToUse, bool fixedLabelFontToUse)
        : toggledFill (toggledFillToUse), fixedLabelFont (fixedLabelFontToUse) {}

private:
    juce::Colour toggledFill { palette::panelBackground };
    bool fixedLabelFont = true;
};
} // namespace velmora
