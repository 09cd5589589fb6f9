/*
 * Connects a control to its parameter by testing the control's run-time type, creating the JUCE
 * attachment that fits and then setting the tooltip and text for that kind. Attachments of
 * different classes sit in one list behind a common base, so a single loop can drop them.
 */
#include "editor/ParameterBindings.h"

#include "text/ValueFormatText.h"
#include "ui/ControlHints.h"
#include "ui/CurveSlider.h"
#include "ui/SliderWithLabel.h"
#include "ui/ValueSlider.h"

namespace velmora
{
ParameterBindings::ParameterBindings (ParameterOf p)
    : parameterOf (std::move (p))
{
}

ParameterBindings::~ParameterBindings()
{
    clear();
}

void ParameterBindings::clear()
{
    // Popped one at a time from the back, because a vector's own clear() promises no order of
    // destruction.
    while (! attachments.empty())
        attachments.pop_back();
}

bool ParameterBindings::isBound (Param p) const noexcept
{
    for (const auto& [param, attachment] : attachments)
        if (param == p)
            return true;
    return false;
}

template <typename FrameworkAttachment, typename Control>
void ParameterBindings::attach (Param p, Control& control)
{
    struct Holder : Attachment
    {
        // The nullptr stands where an UndoManager could go, so these attachments record no undo
        // steps.
        Holder (juce::RangedAudioParameter& parameter, Control& c) : attachment (parameter, c, nullptr) {}
        FrameworkAttachment attachment;
    };
    attachments.emplace_back (p, std::make_unique<Holder> (parameterOf (p), control));
}

void ParameterBindings::bind (const ParameterControls& controls)
{
    for (const auto& c : controls)
        bind (c.param, *c.control);
}

void ParameterBindings::bind (Param p, juce::Component& control)
{
    const auto& spec = specOf (p);
    const auto tip = [&spec] (const char* how) { return controlHints::tooltip (spec.help, how); };

    // The order of these tests matters: the special sliders are juce::Sliders too, so testing for
    // the plain slider first would claim them and skip their own tooltips and text.
    if (auto* curve = dynamic_cast<CurveSlider*> (&control))
    {
        attach<juce::SliderParameterAttachment> (p, *curve);
        curve->setTooltip (tip (controlHints::curveSquare));
        // The preview follows the amount the attachment just set.
        curve->updatePreview();
    }
    else if (auto* knob = dynamic_cast<SliderWithLabel::CustomKnob*> (&control))
    {
        attach<juce::SliderParameterAttachment> (p, *knob);
        knob->setTooltip (tip (controlHints::knob));
    }
    else if (auto* box = dynamic_cast<ValueSlider*> (&control))
    {
        attach<juce::SliderParameterAttachment> (p, *box);
        box->setTooltip (tip (box->getDragStyle() == ValueSlider::DragStyle::linear ? controlHints::fineValueBox : controlHints::valueBox));
        if (spec.format != ValueFormat::plain)
        {
            // The row's text rather than the parameter's plain number; typed values read the same way.
            const auto format = spec.format;
            // Set after attach(), because the slider attachment installs text functions of its own
            // that would replace these. The format is captured by value, as the functions outlive
            // this call, and updateText() redraws the value already shown.
            box->textFromValueFunction = [format] (double value) { return formatValue (format, value); };
            box->valueFromTextFunction = [format] (const juce::String& text) { return parseValue (format, text); };
            box->updateText();
        }
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (&control))
    {
        attach<juce::SliderParameterAttachment> (p, *slider);
        slider->setTooltip (tip (controlHints::fader));
    }
    else if (auto* comboBox = dynamic_cast<juce::ComboBox*> (&control))
    {
        attach<juce::ComboBoxParameterAttachment> (p, *comboBox);
        comboBox->setTooltip (tip (controlHints::choice));
    }
    else if (auto* button = dynamic_cast<juce::Button*> (&control))
    {
        attach<juce::ButtonParameterAttachment> (p, *button);
        button->setTooltip (tip (controlHints::toggle));
    }
    else
    {
        jassertfalse; // no control of a kind a parameter can be bound to
    }
}
} // namespace velmora
