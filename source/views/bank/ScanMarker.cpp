/*
 * Draws a vertical marker across the slot icons at a position polled from a callback. Each poll
 * turns the position and the current icon count into an x, compares it with the x last requested
 * for painting, and invalidates only the old and new strips. An x of -1 stands for no marker
 * throughout.
 */
#include "views/bank/ScanMarker.h"

#include "ui/EditorLayout.h"
#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
namespace
{
    namespace layout = editorLayout;

    constexpr float lineWidth = 2.0f;
    constexpr float headWidth = 8.0f;
    constexpr float headHeight = 5.0f;
} // namespace

ScanMarker::ScanMarker (std::function<int()> iconCount)
    : numIcons (std::move (iconCount))
{
    setInterceptsMouseClicks (false, false);
}

ScanMarker::~ScanMarker()
{
    stopTimer();
}

void ScanMarker::setPositionSource (std::function<float()> source)
{
    positionSource = std::move (source);
    if (positionSource != nullptr)
        startTimer (pollMs);
    else
        stopTimer();
    // Runs after the source is replaced, so clearing it erases a visible marker at once although
    // polling has stopped.
    update();
}

void ScanMarker::update()
{
    const float read = positionSource != nullptr ? positionSource() : -1.0f;
    // NaN never compares equal to itself, so it is replaced before it can be stored.
    position = std::isnan (read) ? -1.0f : read;

    // Only the strips the marker leaves and enters are repainted; the icons count as well, since
    // adding or removing one moves the marker at an unchanged position.
    const float x = markerXFor (position);
    if (x == paintedX)
        return;

    if (paintedX >= 0.0f)
        repaint (markerArea (paintedX));
    if (x >= 0.0f)
        repaint (markerArea (x));
    paintedX = x;
}

float ScanMarker::getMarkerX() const noexcept
{
    return markerXFor (position);
}

float ScanMarker::markerXFor (float p) const noexcept
{
    const int icons = numIcons != nullptr ? numIcons() : 0;
    // The negated comparison rejects NaN as well as negative positions.
    if (! (p >= 0.0f) || icons <= 0)
        return -1.0f;

    const float firstCentre = (float) layout::iconMargin + (float) layout::iconSize / 2.0f;
    const float span = (float) (layout::iconPitch * (icons - 1));
    // With five icons, position 0.5 lies two pitches right of the first centre; with one icon the
    // span is 0 and every position gives that centre.
    return firstCentre + juce::jmin (p, 1.0f) * span;
}

juce::Rectangle<int> ScanMarker::markerArea (float x) const
{
    // One pixel beyond the head on either side leaves room for antialiased edges: x 100 covers 95
    // to 105.
    return juce::Rectangle<float> (x - headWidth / 2.0f - 1.0f, 0.0f, headWidth + 2.0f, (float) getHeight()).getSmallestIntegerContainer();
}

void ScanMarker::paint (juce::Graphics& g)
{
    const float x = markerXFor (position);
    if (x < 0.0f)
        return;

    const float top = (float) layout::iconMargin;
    const float bottom = (float) (layout::iconMargin + layout::iconSize);
    const float halfHead = headWidth / 2.0f;

    juce::Path marker;
    marker.addRectangle (x - lineWidth / 2.0f, top, lineWidth, bottom - top);
    // The tip reaches one pixel into the line, so head and line join without a gap.
    marker.addTriangle (x - halfHead, top - headHeight + 1.0f, x + halfHead, top - headHeight + 1.0f, x, top + 1.0f);
    marker.addTriangle (x - halfHead, bottom + headHeight - 1.0f, x + halfHead, bottom + headHeight - 1.0f, x, bottom - 1.0f);

    g.setColour (juce::Colour (palette::scanMarker));
    g.fillPath (marker);
}
} // namespace velmora
