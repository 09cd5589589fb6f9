#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "parameters/ModulationChoices.h"

namespace velmora
{
/** One cycle of an LFO's shape on a dark ground, with a dot where the newest note's LFO is. For
    "Curve" it draws only the ground and the dot: the curve editor lies over it as its child (the dot
    is painted over the editor). The random shapes show a cycle between two example values.

    Usage: setShape and setPhase from the owner's refresh; setCurve gives the drawn values the dot
    follows for "Curve". Message thread. */
class LfoShapeDisplay : public juce::Component
{
public:
    LfoShapeDisplay();

    void setShape (LfoShape shape);
    LfoShape getShape() const noexcept { return shape; }
    /** 0 .. 1, or negative for no dot. */
    void setPhase (float phase);
    float getPhase() const noexcept { return phase; }
    /** The drawn values (lfoCurvePoints of them, 0 .. 1; must outlive the display). */
    void setCurve (const float* values) noexcept { curve = values; }

    /** The shape's value (-1 .. 1) at a phase, as drawn. */
    float valueAt (double phase) const noexcept;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    static constexpr float dotSize = 8.0f;

private:
    juce::Point<float> pointAt (double phase) const noexcept;

    LfoShape shape = LfoShape::sine;
    float phase = -1.0f;
    const float* curve = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoShapeDisplay)
};
} // namespace velmora
