#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the small "+" and "-" frame buttons: like LAF_Button_A, but a toggled-on
    button is filled lighter and the label keeps the context's current font.

    Usage: owned by the main editor and assigned to the two frame buttons; detach before
    destroying it. */
class LAF_Button_B : public juce::LookAndFeel_V4
{
public:
    LAF_Button_B() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
} // namespace velmora
