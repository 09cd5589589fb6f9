/*
 * Paints a text button in two steps, the background first and the label over it. The background is
 * layered by state, so a later fill hides what an earlier state drew. Variants change only the
 * toggled fill and the font choice, through the protected constructor.
 */
#include "ui/LAF_Button_A.h"
#include "ui/Palette.h"

namespace velmora
{
void LAF_Button_A::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                         bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds();
    const bool on = button.getToggleState();

    if (! on)
    {
        g.fillAll (juce::Colour (palette::panelBackground));
        if (highlighted)
        {
            g.setColour (juce::Colour (palette::buttonHover));
            g.drawRect (bounds, 1);
        }
    }

    if (down)
        g.fillAll (juce::Colour (palette::buttonFace));

    // Comes last so that "on" wins: a toggled button looks the same whether or not it is hovered
    // or pressed.
    if (on)
    {
        g.fillAll (toggledFill);
        g.setColour (juce::Colour (palette::accent));
        g.drawRect (bounds, 1);
    }
}

void LAF_Button_A::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // Growing the box downwards (and symmetrically sideways) moves the centred text 2 pixels
    // lower while pressed, which reads as the label being pushed in.
    auto area = juce::Rectangle<int> (button.getWidth(), button.getHeight());
    // Grows evenly on all sides, so hovering alone leaves the text centre where it was.
    if (highlighted)
        area = { -2, -2, area.getWidth() + 4, area.getHeight() + 4 };
    // The top stays put while the height grows by 4, which lowers the centre by 2: a hovered box
    // 30 high spans -2 to 32 (centre 15), and pressed -2 to 36 (centre 17).
    if (down)
        area = { area.getX() - 2, area.getY(), area.getWidth() + 4, area.getHeight() + 4 };

    g.setColour (juce::Colour (palette::text));
    if (fixedLabelFont)
        g.setFont (16.0f);
    g.drawText (button.getButtonText(), area, juce::Justification::centred, true);
}
} // namespace velmora
