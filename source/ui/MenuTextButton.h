#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** A text button that opens a menu: drawn as its look-and-feel draws any text button, plus a small
    downward triangle at its right end (grey, the accent while hovered or pressed), so it reads as a
    menu. The owner opens the menu from onClick. */
class MenuTextButton : public juce::TextButton
{
public:
    explicit MenuTextButton (const juce::String& text) : juce::TextButton (text) {}

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuTextButton)
};
} // namespace velmora
