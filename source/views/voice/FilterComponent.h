#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/Button_ComboBoxChange.h"
#include "ui/LAF_ComboBox.h"
#include "ui/ParameterControl.h"
#include "ui/SliderWithLabel.h"

namespace velmora
{
/** The filter section row: the filter-type box with its up/down arrows, the bypass (power)
    button over the box's left end, and the "Cutoff", "Reso" and "Amount" knobs.

    Usage: default-construct, give it 70-pixel-high bounds. The editor binds parameterControls()
    (the box to FILTER_TYPE, item IDs index + 1; the bypass to FILTER_POWER; the knobs to
    FILTER_FREQ, FILTER_RES, FILTER_ENVAMT, captioned by their rows) and sets the onClick of
    previousTypeButton (previous type, "LPF 6" wraps to "Ladder 48") and nextTypeButton (next
    type, wrapping back to "LPF 6"). Destroy those attachments before the panel. */
class FilterComponent : public juce::Component
{
public:
    FilterComponent();
    ~FilterComponent() override;

    void resized() override;

    /** The box, the bypass and the knobs with their parameters, in the order they are bound. */
    ParameterControls parameterControls();

    juce::ComboBox typeBox { "Filter Type" };
    Button_ComboBoxChange previousTypeButton { 1 };
    Button_ComboBoxChange nextTypeButton { 0 };
    SliderWithLabel cutoffKnob { Param::filterFreq }, resonanceKnob { Param::filterRes }, amountKnob { Param::filterEnvAmt };
    LAF_ComboBox typeBoxLookAndFeel;
    juce::ShapeButton bypassButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
} // namespace velmora
