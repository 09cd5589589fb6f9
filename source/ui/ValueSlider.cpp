#include "ui/Palette.h"
#include "ui/ValueSlider.h"

namespace velmora
{
ValueSlider::ValueSlider (int w, int h)
    : juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow),
      width (w), height (h)
{
    textLookAndFeel.fontHeight = 14;

    // Assigning the look-and-feel recreates the value label through createSliderTextBox.
    setSliderStyle (juce::Slider::LinearBarVertical);
    setLookAndFeel (&textLookAndFeel);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (palette::text));
    setTextBoxIsEditable (false);

    setVelocityBasedMode (true);
    setVelocityModeParameters (0.5, 1, 0.09, false);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setNumDecimalPlacesToDisplay (0);
    setSize (width, height);
}

ValueSlider::~ValueSlider()
{
    setLookAndFeel (nullptr);
}

void ValueSlider::paint (juce::Graphics& g)
{
    // The framework's bar drawing is skipped on purpose: only the flat field and, on hover, the
    // drag hint are drawn; the value label child paints the number on top.
    g.fillAll (backgroundColour);

    if (! hovered)
        return;

    const float w = (float) getWidth();
    const float midY = (float) getHeight() / 2.0f;

    juce::Path arrows;
    arrows.addTriangle (w - 3.0f, midY - 1.0f, w - 9.0f, midY - 1.0f, w - 6.0f, midY - 5.0f);
    arrows.addTriangle (w - 3.0f, midY + 2.0f, w - 9.0f, midY + 2.0f, w - 6.0f, midY + 6.0f);

    g.setColour (juce::Colour (0x66a0a0a0));
    g.fillPath (arrows);
}

void ValueSlider::mouseEnter (const juce::MouseEvent& e)
{
    hovered = true;
    juce::Slider::mouseEnter (e);
    repaint();
}

void ValueSlider::mouseExit (const juce::MouseEvent& e)
{
    hovered = false;
    juce::Slider::mouseExit (e);
    repaint();
}

void ValueSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
}

void ValueSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || isCurrentlyBlockedByAnotherModalComponent())
        return;

    juce::Slider::mouseDrag (e);
    // A hidden, unbounded pointer lets a long drag continue past the screen edge.
    e.source.enableUnboundedMouseMovement (true);
}

void ValueSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    // The framework normally ends unbounded movement itself; ending it here as well keeps the
    // pointer from staying hidden when the slider was disabled mid-drag.
    e.source.enableUnboundedMouseMovement (false);
    juce::MouseInputSource source (e.source); // a handle; moving the pointer needs a non-const one
    source.setScreenPosition (e.getMouseDownScreenPosition().toFloat());
}
} // namespace velmora
