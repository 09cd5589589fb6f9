#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "parameters/ParameterTable.h"
#include "text/ValueDispUtil.h"
#include "ui/LAF_Slider_Knob.h"
#include "ui/Palette.h"
#include "ui/ValueEntry.h"
#include "ui/WheelRun.h"

namespace velmora
{
/** A 105 x 55 rotary knob with a caption under it. The caption shows the knob's name and turns
    into a red value read-out (formatted by `knob.display`) while the pointer is over the knob
    or dragging it; a drag hides the pointer and puts it back where the press happened. A
    Ctrl-click (Cmd-click on a Mac) opens a field to type a value in the read-out's units ("250 ms",
    "2.2 kHz", "40 %"); a run of wheel turns is one gesture.

    Usage: construct with the caption name; the owner sets `knob.display.mode`
    (ValueDispUtil::time / frequency / percent), binds `knob` with
    juce::AudioProcessorValueTreeState::SliderAttachment, and only moves the component
    (setTopLeftPosition / setCentrePosition), never resizes it. */
class SliderWithLabel : public juce::Component
{
public:
    /** The knob itself; it writes its value into the owner's caption while touched. */
    class CustomKnob : public juce::Slider
    {
    public:
        explicit CustomKnob (SliderWithLabel& owner);
        ~CustomKnob() override;

        /** Caption in read-out colour with the formatted current value. */
        void showValue();

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        /** The knob's tooltip, shown over its caption too. */
        void setTooltip (const juce::String& newTooltip) override;

        ValueDispUtil display;
        /** The read-out's text and the typed value's reading, when the knob's values are not one of
            `display`'s kinds (empty: `display`'s). */
        std::function<juce::String (double)> textOf;
        std::function<double (const juce::String&)> valueOf;
        /** Typing a value (Ctrl-click), in the read-out's units. */
        ValueEntry entry { *this };

    private:
        SliderWithLabel& owner;
        LAF_Slider_Knob knobLookAndFeel;
        juce::Point<int> mouseDownScreenPosition;
        bool pressOpenedEntry = false;
        WheelRun wheelRun { *this };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomKnob)
    };

    explicit SliderWithLabel (const juce::String& name);
    /** The knob of parameter p: its row's label as the caption, its row's format as the read-out. */
    explicit SliderWithLabel (Param p);

    void resized() override;

    juce::Label caption;
    juce::String name;
    CustomKnob knob;

    static constexpr juce::uint32 captionColour = palette::text;
    static constexpr juce::uint32 readoutColour = palette::readout;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderWithLabel)
};
} // namespace velmora
