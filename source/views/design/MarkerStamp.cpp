#include "views/design/MarkerStamp.h"

#include <cmath>

namespace velmora
{
MarkerStamp::MarkerStamp (float diameterToUse, float thickness, juce::Colour colourToUse)
    : diameter (diameterToUse),
      outlineThickness (thickness),
      colour (colourToUse),
      // Half the outline plus one pixel for anti-aliasing and one for the sub-pixel offset.
      margin (std::ceil (thickness * 0.5f) + 2.0f)
{
}

const juce::Image& MarkerStamp::imageFor (int phaseX, int phaseY)
{
    auto& image = images[(size_t) (phaseX * phases + phaseY)];
    if (image.isValid())
        return image;

    // The circle's centre sits at (half + phase) physical pixels from the image's corner.
    const int pixels = (int) std::ceil ((diameter + 2.0f * margin) * renderedScale) + 1;
    const float half = std::floor ((diameter * 0.5f + margin) * renderedScale);
    image = juce::Image (juce::Image::ARGB, pixels, pixels, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (colour);
    const auto centre = juce::Point<float> (half + (float) phaseX / phases, half + (float) phaseY / phases);
    const float d = diameter * renderedScale;
    const auto circle = juce::Rectangle<float> (d, d).withCentre (centre);
    if (outlineThickness > 0.0f)
        g.drawEllipse (circle, outlineThickness * renderedScale);
    else
        g.fillEllipse (circle);
    return image;
}

void MarkerStamp::draw (juce::Graphics& g, juce::Point<float> centre)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale <= 0.0f)
        return;
    if (scale != renderedScale)
    {
        images.fill ({});
        renderedScale = scale;
    }

    // The centre in physical pixels (relative to the component's origin): whole pixels, and the
    // sixteenths the image is rendered for.
    const float x = centre.x * scale, y = centre.y * scale;
    const float wholeX = std::floor (x), wholeY = std::floor (y);
    int phaseX = (int) std::lround ((x - wholeX) * phases), phaseY = (int) std::lround ((y - wholeY) * phases);
    const float carryX = phaseX == phases ? 1.0f : 0.0f, carryY = phaseY == phases ? 1.0f : 0.0f;
    phaseX %= phases;
    phaseY %= phases;
    const auto& image = imageFor (phaseX, phaseY);

    const float half = std::floor ((diameter * 0.5f + margin) * scale);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image, juce::AffineTransform::translation (wholeX + carryX - half, wholeY + carryY - half).scaled (1.0f / scale));
}
} // namespace velmora
