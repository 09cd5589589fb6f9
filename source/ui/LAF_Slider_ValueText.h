#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the small drag-to-change number fields: the slider's value label is a
    centred, non-editable grey text of height `fontHeight`.

    Usage: owned by each ValueSlider, which sets fontHeight = 14 and assigns it with
    setLookAndFeel before the label is created; the slider detaches it before destruction. */
class LAF_Slider_ValueText : public juce::LookAndFeel_V4
{
public:
    LAF_Slider_ValueText() = default;

    juce::Label* createSliderTextBox (juce::Slider&) override;

    int fontHeight = 14;
};
} // namespace velmora
