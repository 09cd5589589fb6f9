#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the master-volume slider: only a downward accent triangle marks the value;
    no track is drawn because the level meter lies right under the slider.

    Usage: owned by the main editor and assigned to its horizontal master-volume slider. */
class LAF_Slider_MasterVol : public juce::LookAndFeel_V4
{
public:
    LAF_Slider_MasterVol() = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
};
} // namespace velmora
