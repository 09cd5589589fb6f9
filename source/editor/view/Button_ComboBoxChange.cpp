/*
 * Draws a triangle button that points up or down as the constructor's flag says; resized() caches
 * the size as floats, and paintButton() places the triangle's corners from them.
 */
#include "editor/view/Button_ComboBoxChange.h"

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
    g.fillAll (juce::Colour (0xff191919));

    const float w = width, h = height;
    juce::Path triangle;
    // Only 1 points up; other values point down. At 30 by 30 the up triangle has corners (10, 20),
    // (20, 20) and (15, 10).
    if (isUp == 1)
        triangle.addTriangle (w / 3.0f, 2.0f * h / 3.0f, w - w / 3.0f, 2.0f * h / 3.0f, w / 2.0f, h / 3.0f);
    else
        triangle.addTriangle (w / 3.0f, h / 3.0f, w - w / 3.0f, h / 3.0f, w / 2.0f, 2.0f * h / 3.0f);

    if (down)
    {
        g.setColour (juce::Colour (0xff646464));
        g.drawRect (getLocalBounds(), 1);
    }

    g.setColour ((highlighted || down) ? juce::Colour (0xff9d8df1) : juce::Colour (0xff373737));
    g.fillPath (triangle);
}
} // namespace velmora
