/*
 * Draws a flat arrow button: resized keeps the size as floats and paintButton builds the triangle
 * from them in thirds, so the arrow scales with its bounds.
 */
#include "ui/Button_ComboBoxChange.h"
#include "ui/Palette.h"

namespace velmora
{
Button_ComboBoxChange::Button_ComboBoxChange (int up)
    : juce::Button ("arrow"), isUp (up)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void Button_ComboBoxChange::resized()
{
    width = (float) getWidth();
    height = (float) getHeight();
}

void Button_ComboBoxChange::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    g.fillAll (juce::Colour (palette::darkBackground));

    const float w = width, h = height;
    juce::Path triangle;
    // Only 1 points up, any other value down; at 15 x 15 the up arrow's base runs from (5, 10) to
    // (10, 10) and its tip is at (7.5, 5).
    if (isUp == 1)
        triangle.addTriangle (w / 3.0f, 2.0f * h / 3.0f, w - w / 3.0f, 2.0f * h / 3.0f, w / 2.0f, h / 3.0f);
    else
        triangle.addTriangle (w / 3.0f, h / 3.0f, w - w / 3.0f, h / 3.0f, w / 2.0f, 2.0f * h / 3.0f);

    if (down)
    {
        g.setColour (juce::Colour (palette::buttonHover));
        g.drawRect (getLocalBounds(), 1);
    }

    g.setColour ((highlighted || down) ? juce::Colour (palette::accent) : juce::Colour (palette::controlGrey));
    g.fillPath (triangle);
}
} // namespace velmora
