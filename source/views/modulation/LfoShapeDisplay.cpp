/*
 * Draws one cycle of an LFO shape and a dot at the current phase. Line and dot both get their
 * position from pointAt(), so the dot sits on the drawn line. The setters repaint only on a
 * visible change, which keeps steady polling by the owner cheap.
 */
#include "views/modulation/LfoShapeDisplay.h"

#include "engine/LfoShapes.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
/** The example values the random shapes show a cycle of. */
constexpr LfoRandomPair examplePair { -0.5f, 0.6f };
} // namespace

LfoShapeDisplay::LfoShapeDisplay()
{
    // Holds because paint() fills the whole area first.
    setOpaque (true);
}

void LfoShapeDisplay::setShape (LfoShape newShape)
{
    if (newShape == shape)
        return;
    shape = newShape;
    repaint();
}

void LfoShapeDisplay::setPhase (float newPhase)
{
    // Any two negative phases look the same: no dot.
    if (newPhase < 0.0f && phase < 0.0f)
        return;
    if (newPhase == phase)
        return;
    phase = newPhase;
    repaint();
}

float LfoShapeDisplay::valueAt (double p) const noexcept
{
    return lfoShapeValue (shape, p, examplePair, curve);
}

juce::Point<float> LfoShapeDisplay::pointAt (double p) const noexcept
{
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    // Value 1 is the top and -1 the bottom: 190 high, they lie at y 2 and 188.
    return { area.getX() + (float) p * area.getWidth(), area.getCentreY() - 0.5f * area.getHeight() * valueAt (p) };
}

void LfoShapeDisplay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::tableBackground));
    g.setColour (juce::Colour (palette::midGrey));
    g.drawHorizontalLine (getHeight() / 2, 0.0f, (float) getWidth());

    if (shape == LfoShape::curve)
        return; // the curve editor draws it

    juce::Path path;
    // Two steps per pixel; the minimum avoids dividing by zero at width 0.
    const int steps = juce::jmax (2, getWidth() * 2);
    path.startNewSubPath (pointAt (0.0));
    for (int i = 1; i <= steps; ++i)
        path.lineTo (pointAt ((double) i / steps));
    g.setColour (juce::Colour (palette::accent));
    g.strokePath (path, juce::PathStrokeType (1.5f));
}

// Runs after the children are painted, which puts the dot above the curve editor.
void LfoShapeDisplay::paintOverChildren (juce::Graphics& g)
{
    if (phase < 0.0f)
        return;
    const auto centre = pointAt ((double) phase);
    g.setColour (juce::Colour (palette::scanMarker));
    g.fillEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (centre));
}
} // namespace velmora
