#include "ui/LAF_Tooltip.h"

#include "ui/Palette.h"

namespace velmora
{
LAF_Tooltip::LAF_Tooltip()
{
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (palette::darkBackground));
    setColour (juce::TooltipWindow::outlineColourId, juce::Colour (palette::midGrey));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (palette::text));
}

void LAF_Tooltip::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, juce::Font (fontHeight, juce::Font::bold), findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, maximumLineWidth);
    layout.draw (g, juce::Rectangle<float> ((float) width, (float) height));
}
} // namespace velmora
