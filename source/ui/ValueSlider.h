#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/LAF_Slider_ValueText.h"
#include "ui/Palette.h"

namespace velmora
{
/** A small numeric field changed by dragging up or down (frame number, zoom, transpose,
    bend range, designer rates). The value label covers the whole control; while hovered two
    faint arrows at the right edge hint that it can be dragged. During a drag the pointer is
    hidden and unbounded; on release it returns to where the press happened.

    Usage: construct with its size, then set range, suffix (setTextValueSuffix) and, if needed,
    backgroundColour; bind with juce::AudioProcessorValueTreeState::SliderAttachment (the text
    then comes from the parameter). Destroy the attachment before the slider. */
class ValueSlider : public juce::Slider
{
public:
    ValueSlider (int width, int height);
    ~ValueSlider() override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isHovered() const noexcept { return hovered; }

    LAF_Slider_ValueText textLookAndFeel;
    int width, height;
    juce::Colour backgroundColour { palette::buttonFace };

private:
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueSlider)
};
} // namespace velmora
