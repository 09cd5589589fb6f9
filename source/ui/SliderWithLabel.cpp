#include "ui/SliderWithLabel.h"

#include "text/ValueFormatText.h"

#include <cmath>

namespace velmora
{
SliderWithLabel::SliderWithLabel (const juce::String& captionName)
    : name (captionName), knob (*this)
{
    knob.setSize (45, 45);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    setSize (105, 55);
    addAndMakeVisible (knob);
    addAndMakeVisible (caption);
    caption.setText (name, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setFont (juce::Font (16.0f, juce::Font::bold));
    caption.setColour (juce::Label::textColourId, juce::Colour (captionColour));
}

SliderWithLabel::SliderWithLabel (Param p)
    : SliderWithLabel (juce::String (specOf (p).labelText()))
{
    const auto format = specOf (p).format;
    knob.display.mode = readoutModeOf (format);
    if (format == ValueFormat::hertz || format == ValueFormat::decibels || format == ValueFormat::milliseconds)
    {
        knob.textOf = [format] (double value) { return formatValue (format, value); };
        knob.valueOf = [this, format] (const juce::String& text) { return parseValue (format, text, knob.getValue()); };
    }
}

void SliderWithLabel::resized()
{
    // The knob is centred in the upper part and deliberately pokes 5 pixels above the
    // component; the caption sits 2 pixels below the knob's 45-pixel height (centre y 47).
    // Fixed positions keep a repeated layout identical to the first one.
    knob.setSize (45, 45);
    caption.setSize (105, 20);
    knob.setCentrePosition (52, 17);
    caption.setCentrePosition (52, 45 + 2);
}

//==================================================================================================
SliderWithLabel::CustomKnob::CustomKnob (SliderWithLabel& o)
    : owner (o)
{
    setLookAndFeel (&knobLookAndFeel);
    // The field holds the read-out's text and reads its units.
    entry.textOf = [this] (double value) { return textOf != nullptr ? textOf (value) : display.toText (value); };
    entry.valueOf = [this] (const juce::String& text) { return valueOf != nullptr ? valueOf (text) : display.fromText (text); };
}

void SliderWithLabel::CustomKnob::setTooltip (const juce::String& newTooltip)
{
    juce::Slider::setTooltip (newTooltip);
    owner.caption.setTooltip (newTooltip);
}

SliderWithLabel::CustomKnob::~CustomKnob()
{
    setLookAndFeel (nullptr);
}

void SliderWithLabel::CustomKnob::showValue()
{
    owner.caption.setColour (juce::Label::textColourId, juce::Colour (readoutColour));
    owner.caption.setText (textOf != nullptr ? textOf (getValue()) : display.toText (getValue()), juce::dontSendNotification);
}

void SliderWithLabel::CustomKnob::mouseEnter (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    showValue();
    juce::Slider::mouseEnter (e);
}

void SliderWithLabel::CustomKnob::mouseExit (const juce::MouseEvent& e)
{
    wheelRun.end();
    setMouseCursor (juce::MouseCursor::NormalCursor);
    owner.caption.setColour (juce::Label::textColourId, juce::Colour (captionColour));
    owner.caption.setText (owner.name, juce::dontSendNotification);
    juce::Slider::mouseExit (e);
}

void SliderWithLabel::CustomKnob::mouseDown (const juce::MouseEvent& e)
{
    wheelRun.end();
    pressOpenedEntry = ValueEntry::isOpeningClick (e);
    if (pressOpenedEntry)
    {
        entry.show();
        return;
    }
    mouseDownScreenPosition = e.getScreenPosition();
    e.source.enableUnboundedMouseMovement (true);
    showValue();
    juce::Slider::mouseDown (e);
}

void SliderWithLabel::CustomKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (pressOpenedEntry)
        return;
    if (isEnabled() && ! isCurrentlyBlockedByAnotherModalComponent())
        juce::Slider::mouseDrag (e);
    // After the drag, so the read-out names the value just set rather than the previous one.
    showValue();
}

void SliderWithLabel::CustomKnob::mouseUp (const juce::MouseEvent& e)
{
    if (pressOpenedEntry)
        return; // (kept until the next press: a double-click event follows the release)
    e.source.enableUnboundedMouseMovement (false);
    juce::MouseInputSource source (e.source); // a handle; moving the pointer needs a non-const one
    source.setScreenPosition (mouseDownScreenPosition.toFloat());
    juce::Slider::mouseUp (e);
}

void SliderWithLabel::CustomKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The framework's step, within one gesture for the whole run.
    if (! wheelRun.turnAsTheFrameworkDoes (e, wheel))
        juce::Component::mouseWheelMove (e, wheel);
    showValue();
}

void SliderWithLabel::CustomKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! pressOpenedEntry)
        juce::Slider::mouseDoubleClick (e);
}
} // namespace velmora
