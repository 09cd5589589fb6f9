// The curve editor's point markers drawn from cached images: each copy must land where the
// ellipse it stands for would be painted, at whole and fractional centres and at the zoom scales,
// with at most anti-aliasing differences at the edge.
#include <gtest/gtest.h>

#include "views/design/MarkerStamp.h"

#include <cstdlib>

namespace velmora::testing
{
namespace
{
struct Difference
{
    int largest = 0;  ///< Largest channel difference, levels.
    int changed = 0;  ///< Pixels differing by more than two levels.
};

Difference compareImages (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int most = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                         std::abs (p.getBlue() - q.getBlue()) });
            d.largest = std::max (d.largest, most);
            d.changed += most > 2 ? 1 : 0;
        }
    return d;
}
} // namespace

TEST (MarkerStamp, CopiesLandWhereTheEllipseWouldBePainted)
{
    const juce::Colour background (0xff191919), colour (0xffff3e42);
    struct Case { float scale; float x, y; float thickness; };
    const Case cases[] {
        { 1.0f, 20.0f, 20.0f, 0.0f }, { 1.0f, 20.0f, 20.0f, 1.5f },       // whole pixels
        { 1.0f, 20.5f, 19.25f, 0.0f }, { 1.0f, 20.5f, 19.25f, 1.5f },     // fine drags
        { 1.0f, 17.31f, 23.77f, 1.5f },                                   // between sixteenths
        { 1.5f, 21.0f, 18.0f, 0.0f }, { 1.5f, 21.0f, 18.0f, 1.5f },       // zooms
        { 2.0f, 20.25f, 20.0f, 1.5f }, { 0.5f, 20.0f, 21.0f, 1.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " x " + juce::String (c.x) + " y " + juce::String (c.y) + " thickness " + juce::String (c.thickness));
        const float diameter = c.thickness > 0.0f ? 20.0f : 8.0f;
        const int size = (int) std::ceil (45.0f * c.scale);
        juce::Image direct (juce::Image::RGB, size, size, true, juce::SoftwareImageType());
        juce::Image stamped (juce::Image::RGB, size, size, true, juce::SoftwareImageType());
        const auto area = juce::Rectangle<float> (diameter, diameter).withCentre ({ c.x, c.y });
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.fillAll (background);
            g.setColour (colour);
            if (c.thickness > 0.0f)
                g.drawEllipse (area, c.thickness);
            else
                g.fillEllipse (area);
        }
        MarkerStamp stamp (diameter, c.thickness, colour);
        for (int paint = 0; paint < 2; ++paint) // the second paint copies the cached image
        {
            juce::Graphics g (stamped);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.fillAll (background);
            stamp.draw (g, { c.x, c.y });
        }
        const auto d = compareImages (direct, stamped);
        // An edge off by a pixel differs by a hundred levels or more along the whole rim.
        EXPECT_LE (d.largest, 24);
        EXPECT_LE (d.changed, (int) (6.0f * c.scale * diameter));
    }
}
} // namespace velmora::testing
