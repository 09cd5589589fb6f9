#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/LAF_Button_A.h"

namespace velmora
{
/** Look-and-feel of an on/off text button: the face of the view buttons (dark fill, grey outline on
    hover, accent outline when on) with the source buttons' power icon left of the label, grey while
    off and accent while on.

    Usage: owned by the editor and assigned to a TextButton that toggles on click (bound with a
    ButtonParameterAttachment); detach before destroying it. */
class LAF_Button_Switch : public LAF_Button_A
{
public:
    LAF_Button_Switch();

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Where the icon sits in a button of the given size: a square at the left, vertically centred. */
    static juce::Rectangle<float> iconArea (juce::Rectangle<int> buttonBounds);

    static constexpr float iconSize = 14.0f;
    static constexpr float iconInset = 8.0f;
    static constexpr float labelGap = 6.0f;
    static constexpr float fontHeight = 15.0f;

private:
    juce::Path icon;
};
} // namespace velmora
