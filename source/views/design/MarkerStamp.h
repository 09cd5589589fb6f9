#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{
/** A circle marker (a filled disc or a ring) rendered into small images at the pixel scale it is
    drawn at, then copied wherever it is needed: far cheaper than filling or stroking an ellipse
    path per marker per paint. There is one image per sixteenth of a physical pixel of the centre's
    position, rendered on first use, so a copy lands on whole physical pixels and shows what
    fillEllipse or drawEllipse paint (centres between sixteenths move by less than a thirty-second
    of a pixel; blending rounds to within a level or two). Message thread only. */
class MarkerStamp
{
public:
    /** diameter: the circle's, in logical pixels; outlineThickness: the ring's line width, or 0
        for a filled disc. */
    MarkerStamp (float diameter, float outlineThickness, juce::Colour colour);

    /** Paints the marker centred on centre (logical pixels of g). Sets g's opacity to 1. */
    void draw (juce::Graphics& g, juce::Point<float> centre);

private:
    /** Sub-pixel positions of a centre an image is rendered for, per physical pixel and axis. */
    static constexpr int phases = 16;

    const juce::Image& imageFor (int phaseX, int phaseY);

    const float diameter;
    const float outlineThickness;
    const juce::Colour colour;
    /** Transparent space around the circle and its outline in the images, logical pixels. */
    const float margin;
    /** The images of the scale below, by phase (x * phases + y). */
    std::array<juce::Image, phases * phases> images;
    float renderedScale = 0.0f;
};
} // namespace velmora
