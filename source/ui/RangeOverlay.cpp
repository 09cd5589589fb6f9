/*
 * Marks a span of values on top of a slider. setSpan converts the values to proportions of the
 * slider's length and keeps them in shown; paint turns those into angles or pixels. A resize
 * therefore needs only new bounds, but after a change of the slider's range setSpan must be called
 * again.
 */
#include "ui/RangeOverlay.h"

#include "ui/LAF_Slider_Knob.h"
#include "ui/Palette.h"

namespace velmora
{
// The slider must outlive this overlay, whose destructor still uses it.
RangeOverlay::RangeOverlay (juce::Slider& s) : slider (s)
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
    slider.addChildComponent (this);
    setBounds (slider.getLocalBounds());
}

RangeOverlay::~RangeOverlay()
{
    slider.removeChildComponent (this);
}

void RangeOverlay::parentSizeChanged()
{
    setBounds (slider.getLocalBounds());
}

void RangeOverlay::setSpan (std::optional<juce::Range<double>> span)
{
    std::optional<juce::Range<double>> proportions;
    // A slider without any range has no proportions to show, so the overlay hides as it does for
    // an empty span.
    if (span && slider.getMaximum() > slider.getMinimum())
    {
        const auto proportion = [this] (double v)
        {
            // Values outside the range stop at its ends: on a linear 0 to 100 slider, 20 to 150
            // gives 0.2 to 1.
            return juce::jlimit (0.0, 1.0, slider.valueToProportionOfLength (juce::jlimit (slider.getMinimum(), slider.getMaximum(), v)));
        };
        const double a = proportion (span->getStart()), b = proportion (span->getEnd());
        proportions = juce::Range<double> (juce::jmin (a, b), juce::jmax (a, b));
    }

    // An owner may refresh often; an unchanged span costs no repaint.
    if (proportions == shown)
        return;
    shown = proportions;
    setVisible (shown.has_value());
    repaint();
}

void RangeOverlay::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    g.setColour (juce::Colour (palette::accent));
    const auto bounds = getLocalBounds().toFloat();
    if (slider.isRotary())
    {
        const auto disc = LAF_Slider_Knob::discArea (getLocalBounds());
        const auto centre = disc.getCentre();
        const float radius = disc.getWidth() * 0.5f + arcGap;
        const auto rotary = slider.getRotaryParameters();
        const auto angle = [&rotary] (double p)
        {
            return rotary.startAngleRadians + (float) p * (rotary.endAngleRadians - rotary.startAngleRadians);
        };
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, angle (shown->getStart()), angle (shown->getEnd()), true);
        g.strokePath (arc, juce::PathStrokeType (arcThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return;
    }

    const float left = bounds.getWidth() * (float) shown->getStart();
    // A span of zero length still shows: at 0.25 of 200 pixels the bar runs from 50 to 51.
    const float right = juce::jmax (left + 1.0f, bounds.getWidth() * (float) shown->getEnd());
    g.fillRect (juce::Rectangle<float> (left, bounds.getBottom() - barHeight, right - left, barHeight));
}
} // namespace velmora
