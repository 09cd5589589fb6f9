#include "ui/LAF_Slider_ValueText.h"
#include "ui/Palette.h"

namespace velmora
{
juce::Label* LAF_Slider_ValueText::createSliderTextBox (juce::Slider&)
{
    // The slider takes ownership and, for the bar styles, stretches it over the whole control.
    auto* label = new juce::Label();
    label->setColour (juce::Label::textColourId, juce::Colour (palette::text));
    label->setFont (juce::Font ((float) fontHeight, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    return label;
}
} // namespace velmora
