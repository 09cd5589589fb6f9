#include "ui/MenuTextButton.h"

#include "ui/Palette.h"

namespace velmora
{
namespace
{
/** The triangle's width and height and its distance from the right edge, in logical pixels. */
constexpr float triangleWidth = 7.0f, triangleHeight = 4.0f, triangleInset = 7.0f;
} // namespace

void MenuTextButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);

    const float right = (float) getWidth() - triangleInset;
    const float top = (float) getHeight() * 0.5f - triangleHeight * 0.5f;
    juce::Path triangle;
    triangle.addTriangle (right - triangleWidth, top, right, top, right - triangleWidth * 0.5f, top + triangleHeight);
    g.setColour (juce::Colour (highlighted || down ? palette::accent : palette::text));
    g.fillPath (triangle);
}
} // namespace velmora
