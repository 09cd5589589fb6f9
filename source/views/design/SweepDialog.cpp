/*
 * Asks for a frame count, a knob's end value and whether to replace or append, and hands the
 * answer to a callback. The OK button and the Return key lead to accept, which checks the fields
 * and keeps the dialog open with a message when one is wrong. Cancel and Escape lead to close,
 * which hides the dialog and tells the owner. A successful accept also ends in close, after
 * onAccept has run.
 */
#include "views/design/SweepDialog.h"

#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
namespace
{
constexpr int margin = 14, rowHeight = 24, labelWidth = 170, fieldWidth = 80, buttonWidth = 90;
constexpr int radioGroup = 1;

/** A number in a field, or nothing when the text is not one. */
std::optional<double> numberIn (const juce::TextEditor& field)
{
    // getDoubleValue gives 0 for text such as "abc", so empty text and foreign characters are
    // refused before it is called. The e lets exponents through: "1e3" reads as 1000.
    const auto text = field.getText().trim();
    if (text.isEmpty() || ! text.containsOnly ("0123456789.-+eE"))
        return std::nullopt;
    return text.getDoubleValue();
}

/** A knob value as the dialog shows it: its digits up to the thousandth, no trailing zeros. */
juce::String valueText (double value)
{
    // For example, 0.12345 becomes 123.45, rounds to 123 and shows as 0.123.
    return juce::String (std::round (value * 1000.0) / 1000.0);
}
} // namespace

SweepDialog::SweepDialog (const juce::String& knobName, float currentValue, float defaultEnd, float minimumEnd, float maximumEnd,
                          int minimumFrames, int maximumFrames)
    : minEnd (minimumEnd), maxEnd (maximumEnd), minFrames (minimumFrames), maxFrames (maximumFrames)
{
    setSize (width, height);
    setWantsKeyboardFocus (true);

    title.setText ("Sweep to Wavetable", juce::dontSendNotification);
    title.setFont (juce::Font (17.0f, juce::Font::bold));
    framesLabel.setText ("Frames (" + juce::String (minFrames) + " to " + juce::String (maxFrames) + ")", juce::dontSendNotification);
    endLabel.setText (knobName + " from " + valueText (currentValue) + " to", juce::dontSendNotification);
    endField.setTooltip ("Where the knob ends, " + valueText (minEnd) + " to " + valueText (maxEnd)
                         + "; it moves evenly in its own scale from frame to frame");
    problem.setColour (juce::Label::textColourId, juce::Colour (palette::readout));
    for (auto* label : { &title, &framesLabel, &endLabel, &problem })
    {
        if (label != &problem)
            label->setColour (juce::Label::textColourId, juce::Colour (palette::text));
        addAndMakeVisible (*label);
    }

    framesField.setText (juce::String (defaultFrames), false);
    // Four digits at most, with no sign or point. The end field has no such limit because its
    // value may need them.
    framesField.setInputRestrictions (4, "0123456789");
    endField.setText (valueText (defaultEnd), false);
    for (auto* field : { &framesField, &endField })
    {
        field->setJustification (juce::Justification::centred);
        // A focused text editor consumes Return and Escape itself, so the dialog's own keyPressed
        // would not see them.
        field->onReturnKey = [this] { accept(); };
        field->onEscapeKey = [this] { close(); };
        addAndMakeVisible (*field);
    }

    for (auto* radio : { &replaceButton, &appendButton })
    {
        radio->setRadioGroupId (radioGroup);
        radio->setClickingTogglesState (true);
        radio->setColour (juce::ToggleButton::textColourId, juce::Colour (palette::text));
        radio->setColour (juce::ToggleButton::tickColourId, juce::Colour (palette::accent));
        addAndMakeVisible (*radio);
    }
    // The group needs one button on from the start. readChoice looks only at the append button and
    // takes its off state as replace.
    replaceButton.setToggleState (true, juce::dontSendNotification);
    replaceButton.setTooltip ("The sweep's frames become the whole bank");
    appendButton.setTooltip ("The sweep's frames follow the bank's last frame (a bank holds at most 128)");

    okButton.onClick = [this] { accept(); };
    cancelButton.onClick = [this] { close(); };
    for (auto* button : { &okButton, &cancelButton })
    {
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*button);
    }
}

// Checks the frames first and stops at the first wrong field, so one message shows at a time.
std::optional<SweepDialog::Choice> SweepDialog::readChoice()
{
    const auto frames = numberIn (framesField);
    // The empty test must stay first, as the others dereference the value. 64.5 is refused because
    // its floor is 64; what passes converts to int without loss.
    if (! frames || *frames < minFrames || *frames > maxFrames || *frames != std::floor (*frames))
    {
        problem.setText ("Frames: a whole number from " + juce::String (minFrames) + " to " + juce::String (maxFrames),
                         juce::dontSendNotification);
        return std::nullopt;
    }
    const auto end = numberIn (endField);
    // Both limits are allowed values. Comparisons with a NaN are false, so the range tests alone
    // would let one through.
    if (! end || ! std::isfinite (*end) || *end < minEnd || *end > maxEnd)
    {
        problem.setText ("End value: from " + valueText (minEnd) + " to " + valueText (maxEnd), juce::dontSendNotification);
        return std::nullopt;
    }
    // Clears the message left by an earlier failed attempt.
    problem.setText ({}, juce::dontSendNotification);
    return Choice { (int) *frames, (float) *end, appendButton.getToggleState() };
}

void SweepDialog::accept()
{
    const auto choice = readChoice();
    if (! choice)
        return;
    // The dialog is still used after this call, so the handler must not delete it.
    if (onAccept != nullptr)
        onAccept (*choice);
    close();
}

void SweepDialog::close()
{
    // Runs after cancelling and accepting alike, so onClose alone does not tell the owner which
    // happened.
    setVisible (false);
    if (onClose != nullptr)
        onClose();
}

bool SweepDialog::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        accept();
        return true;
    }
    // Returning false lets the key travel on to the parent component.
    return false;
}

void SweepDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::panelBackground));
    g.setColour (juce::Colour (palette::accent).withAlpha (0.6f));
    g.drawRect (getLocalBounds(), 1);
}

void SweepDialog::resized()
{
    auto area = getLocalBounds().reduced (margin);
    title.setBounds (area.removeFromTop (rowHeight + 4));
    // Each call cuts the next 24-pixel row and a 6-pixel gap off the top of the remaining area, so
    // the order of the calls is the order on screen.
    const auto row = [&area]
    {
        auto r = area.removeFromTop (rowHeight);
        area.removeFromTop (6);
        return r;
    };
    auto frames = row();
    framesLabel.setBounds (frames.removeFromLeft (labelWidth));
    framesField.setBounds (frames.removeFromLeft (fieldWidth));
    auto end = row();
    endLabel.setBounds (end.removeFromLeft (labelWidth));
    endField.setBounds (end.removeFromLeft (fieldWidth));
    auto mode = row();
    replaceButton.setBounds (mode.removeFromLeft (mode.getWidth() / 2));
    appendButton.setBounds (mode);
    problem.setBounds (row());
    // Filled from the right: Cancel takes the last 90 pixels, then a gap of 8, then OK, whose left
    // edge lies 188 pixels from the area's right edge.
    auto buttons = area.removeFromBottom (rowHeight);
    cancelButton.setBounds (buttons.removeFromRight (buttonWidth));
    buttons.removeFromRight (8);
    okButton.setBounds (buttons.removeFromRight (buttonWidth));
}
} // namespace velmora
