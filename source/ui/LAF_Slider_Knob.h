#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the rotary knobs: a grey disc with a light outline and a rounded pointer.

    Usage: owned by each SliderWithLabel::CustomKnob and detached in its destructor. */
class LAF_Slider_Knob : public juce::LookAndFeel_V4
{
public:
    LAF_Slider_Knob() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    /** Where the disc lies in a knob's area: a 5-pixel margin on each side leaves room for the
        3-pixel outline, the radius 4 pixels inside the remaining square's half. */
    static juce::Rectangle<float> discArea (juce::Rectangle<int> area) noexcept;
};
} // namespace velmora
