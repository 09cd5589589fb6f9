#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** A small up or down arrow button that steps a choice box to its previous (up) or next
    (down) entry. It draws a dark square with a grey triangle that lights up in the accent
    while hovered or pressed.

    Usage: construct with isUp = 1 (previous entry) or 0 (next entry), place it over the right
    end of the box, and set onClick to step the box's parameter (wrapping at both ends). */
class Button_ComboBoxChange : public juce::Button
{
public:
    explicit Button_ComboBoxChange (int isUp);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void resized() override;

    const int isUp;

private:
    float width = 0.0f, height = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Button_ComboBoxChange)
};
} // namespace velmora
