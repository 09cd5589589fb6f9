#include "ui/LAF_ComboBox.h"

#include "ui/Palette.h"
#include "ui/TranslucentMenu.h"

namespace velmora
{
LAF_ComboBox::LAF_ComboBox()
{
    translucentMenu::applyColours (*this);
}

juce::Font LAF_ComboBox::boxFont() const
{
    return juce::Font ((float) fontHeight, fontStyle);
}

void LAF_ComboBox::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    g.fillAll (juce::Colour (palette::darkBackground));
}

void LAF_ComboBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // 25 extra pixels each side keep the text clear of the bypass/save icon on the left and
    // the arrow buttons on the right.
    label.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    label.setBounds (28, 3, juce::jmax (0, box.getWidth() - 56), juce::jmax (0, box.getHeight() - 6));
    label.setJustificationType (juce::Justification::centred);
    label.setFont (boxFont());
}

void LAF_ComboBox::drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label& label)
{
    label.setFont (boxFont());
    label.setText ("empty", juce::dontSendNotification);
}

void LAF_ComboBox::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    translucentMenu::paintBackground (g, width, height);
}

void LAF_ComboBox::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                      bool, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                      const juce::String& text, const juce::String&,
                                      const juce::Drawable*, const juce::Colour*)
{
    g.setColour (juce::Colour (palette::text));
    g.setFont ((float) fontHeight);

    translucentMenu::paintItem (g, area, isActive, isHighlighted, isTicked, text);
    // A category of the main preset browser opens its presets beside the list.
    if (hasSubMenu)
    {
        g.setColour (juce::Colour (palette::text));
        translucentMenu::paintSubMenuArrow (g, area);
    }
}

void LAF_ComboBox::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    // The menu's width then comes from its minimum width and target component, not the texts.
    idealWidth = translucentMenu::idealItemWidth;
    idealHeight = translucentMenu::idealItemHeight;
}
} // namespace velmora
