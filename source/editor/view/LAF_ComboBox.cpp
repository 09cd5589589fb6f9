#include "editor/view/LAF_ComboBox.h"

namespace velmora
{
LAF_ComboBox::LAF_ComboBox()
{
    // A transparent menu colour makes the framework open a non-opaque menu window, so the
    // translucent background drawn below shows what lies under the menu.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::textColourId, juce::Colour (0xffa0a0a0));
}

juce::Font LAF_ComboBox::boxFont() const
{
    return juce::Font ((float) fontHeight, fontStyle);
}

void LAF_ComboBox::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    g.fillAll (juce::Colour (0xff191919));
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
    g.fillAll (juce::Colour (0xd9161616));
    g.setColour (juce::Colour (0xff464646));
    g.drawRect (juce::Rectangle<float> ((float) width, (float) height), 1.5f);
}

void LAF_ComboBox::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                      bool, bool isActive, bool isHighlighted, bool isTicked, bool,
                                      const juce::String& text, const juce::String&,
                                      const juce::Drawable*, const juce::Colour*)
{
    g.setColour (juce::Colour (0xffa0a0a0));
    g.setFont ((float) fontHeight);

    const juce::Rectangle<int> r (area.getX() + 10, area.getY() + 1,
                                  juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 2));

    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (0xff484848));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
        g.setColour (juce::Colour (0xffd2d2d2));
    }

    if (isTicked)
    {
        g.setColour (juce::Colour (0xffbebebe));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
        g.setColour (juce::Colour (0xff161616));
    }

    g.drawFittedText (text, area.getX() + 20, area.getY(), area.getWidth() - 40, area.getHeight(),
                      juce::Justification::left, 1);
}

void LAF_ComboBox::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    // The menu's width then comes from its minimum width and target component, not the texts.
    idealWidth = 50;
    idealHeight = 30;
}
} // namespace velmora
