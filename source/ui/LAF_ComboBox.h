#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the choice boxes (preset boxes, filter type) and of their pop-up lists:
    a flat dark box with centred text between the arrow buttons, and a translucent menu whose
    ticked entry is a light rounded bar.

    Usage: owned by the component that holds the box; set fontHeight / fontStyle before
    assigning it with box.setLookAndFeel (&laf), and detach (setLookAndFeel (nullptr)) in that
    component's destructor. The box must have a non-empty "text when nothing selected" for the
    "empty" text to appear. */
class LAF_ComboBox : public juce::LookAndFeel_V4
{
public:
    LAF_ComboBox();

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    int fontHeight = 20;
    int fontStyle = juce::Font::bold;

private:
    juce::Font boxFont() const;
};
} // namespace velmora
