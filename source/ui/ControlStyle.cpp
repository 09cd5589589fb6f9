/*
 * Gives a label its text, colour and alignment; the text is set without notifying the label's
 * listeners.
 */
#include "ui/ControlStyle.h"

#include "ui/Palette.h"

namespace velmora
{
void styleLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colour (palette::text));
    label.setJustificationType (juce::Justification::centredLeft);
}
} // namespace velmora
