/*
 * Draws a rotary knob as a filled disc, an outline and a pointer, all sized from the rectangle
 * discArea returns. Being static, discArea lets other code find the disc without painting.
 */
#include "ui/LAF_Slider_Knob.h"
#include "ui/Palette.h"

namespace velmora
{
juce::Rectangle<float> LAF_Slider_Knob::discArea (juce::Rectangle<int> area) noexcept
{
    const int w = juce::jmax (area.getWidth() - 10, 0);
    const int h = juce::jmax (area.getHeight() - 10, 0);
    const int cx = area.getX() + 5 + w / 2;
    const int cy = area.getY() + 5 + h / 2;
    // The smaller side decides, so the disc stays round: a 60 x 60 area leaves 50 x 50, giving a
    // radius of 25 - 4 = 21 around (30, 30).
    const float r = juce::jmin ((float) h * 0.5f, (float) w * 0.5f) - 4.0f;
    return juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre ({ (float) cx, (float) cy });
}

void LAF_Slider_Knob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float position, float startAngle, float endAngle,
                                        juce::Slider&)
{
    const auto disc = discArea ({ x, y, width, height });
    const float cx = disc.getCentreX(), cy = disc.getCentreY();
    const float r = disc.getWidth() * 0.5f;
    // Maps the 0 to 1 position linearly onto the angle range, in radians.
    const float angle = startAngle + position * (endAngle - startAngle);

    const juce::Colour grey (palette::text);

    g.setColour (juce::Colour (palette::controlGrey));
    g.fillEllipse (disc);
    g.setColour (grey);
    g.drawEllipse (disc, 3.0f);

    juce::Path pointer;
    // Built pointing straight up around the origin, from the rim inwards over 70% of the radius.
    // It must be rotated before it is moved, or it would swing around the component's corner
    // instead of the disc's centre.
    pointer.addRoundedRectangle (-2.0f, -r, 4.0f, r * 0.7f, 5.0f, 5.0f, true, true, true, true);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated ((float) cx, (float) cy));
    g.fillPath (pointer);
}
} // namespace velmora
