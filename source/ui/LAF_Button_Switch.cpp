#include "ui/LAF_Button_Switch.h"

#include "ui/EditorArtwork.h"
#include "ui/Palette.h"

namespace velmora
{
LAF_Button_Switch::LAF_Button_Switch() : icon (artwork::powerIconPath())
{
}

juce::Rectangle<float> LAF_Button_Switch::iconArea (juce::Rectangle<int> buttonBounds)
{
    return { iconInset, ((float) buttonBounds.getHeight() - iconSize) / 2.0f, iconSize, iconSize };
}

void LAF_Button_Switch::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // The source buttons' colours: grey while off, half accent under the mouse, accent while on.
    auto iconColour = juce::Colour (palette::controlGrey);
    if (highlighted || down)
        iconColour = juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80);
    if (button.getToggleState())
        iconColour = juce::Colour (palette::accent);

    const auto area = iconArea (button.getLocalBounds());
    g.setColour (iconColour);
    g.fillPath (icon, icon.getTransformToScaleToFit (area, true));

    // The label sinks 2 pixels while pressed, as on the view buttons.
    auto textArea = button.getLocalBounds().withTrimmedLeft ((int) (area.getRight() + labelGap));
    if (down)
        textArea = textArea.translated (0, 2);

    g.setColour (juce::Colour (palette::text));
    g.setFont (fontHeight);
    g.drawText (button.getButtonText(), textArea, juce::Justification::centredLeft, true);
}
} // namespace velmora
