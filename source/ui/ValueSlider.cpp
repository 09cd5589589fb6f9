#include "ui/Palette.h"
#include "ui/ValueSlider.h"

#include <cmath>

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

void ValueSlider::setTooltip (const juce::String& newTooltip)
{
    juce::Slider::setTooltip (newTooltip);
    // The value label covers the field and takes the pointer: the tooltip window asks it.
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setTooltip (newTooltip);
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
    wheelRun.end();
    juce::Slider::mouseExit (e);
    repaint();
}

bool ValueSlider::isWholeNumbers() const noexcept
{
    return getInterval() >= 1.0;
}

void ValueSlider::mouseDown (const juce::MouseEvent& e)
{
    wheelRun.end();
    pressOpenedEntry = ValueEntry::isOpeningClick (e);
    if (pressOpenedEntry)
    {
        entry.show();
        return;
    }

    // Alt-click (back to the default) and the rest stay the framework's.
    if (dragStyle == DragStyle::linear && e.mods.isLeftButtonDown() && ! e.mods.isAltDown() && isEnabled()
        && getMaximum() > getMinimum())
    {
        beginLinearDrag (e);
        return;
    }
    juce::Slider::mouseDown (e);
}

void ValueSlider::beginLinearDrag (const juce::MouseEvent& e)
{
    // The position is kept unsnapped, so a slow drag over a whole-number range still gets there.
    linearGesture = std::make_unique<juce::Slider::ScopedDragNotification> (*this);
    linearPosition = valueToProportionOfLength (getValue());
    lastDragY = e.position.y;
}

void ValueSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (pressOpenedEntry || ! isEnabled() || isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (linearGesture != nullptr)
    {
        const double moved = (double) (lastDragY - e.position.y) / linearDragPixels;
        lastDragY = e.position.y;
        linearPosition = juce::jlimit (0.0, 1.0, linearPosition + moved * (e.mods.isShiftDown() ? fineDragFactor : 1.0));
        setValue (proportionOfLengthToValue (linearPosition), juce::sendNotificationSync);
    }
    else
    {
        juce::Slider::mouseDrag (e);
    }
    // A hidden, unbounded pointer lets a long drag continue past the screen edge.
    e.source.enableUnboundedMouseMovement (true);
}

void ValueSlider::mouseUp (const juce::MouseEvent& e)
{
    if (pressOpenedEntry)
        return; // (kept until the next press: a double-click event follows the release)

    if (linearGesture != nullptr)
        linearGesture.reset();
    else
        juce::Slider::mouseUp (e);
    // The framework normally ends unbounded movement itself; ending it here as well keeps the
    // pointer from staying hidden when the slider was disabled mid-drag.
    e.source.enableUnboundedMouseMovement (false);
    juce::MouseInputSource source (e.source); // a handle; moving the pointer needs a non-const one
    source.setScreenPosition (e.getMouseDownScreenPosition().toFloat());
}

void ValueSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (pressOpenedEntry)
        return;
    juce::Slider::mouseDoubleClick (e);
    // A linear drag that goes on after the double-click starts from the default.
    linearPosition = valueToProportionOfLength (getValue());
}

void ValueSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (dragStyle == DragStyle::velocity)
    {
        if (! wheelRun.turnAsTheFrameworkDoes (e, wheel))
            juce::Component::mouseWheelMove (e, wheel);
        return;
    }
    // The value label passes its wheel events on to the field too.
    if (! wheelRun.isNewEvent (e))
        return;
    if (! WheelRun::takesWheel (*this, e))
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }

    // Whole notches: one per event of a notched wheel, or smooth scrolling summed until it makes one.
    const float amount = WheelRun::amountOf (wheel);
    int notches = 0;
    if (! wheel.isSmooth)
    {
        notches = amount > 0.0f ? 1 : amount < 0.0f ? -1 : 0;
    }
    else
    {
        wheelRemainder += amount;
        notches = (int) (wheelRemainder / wheelNotch);
        wheelRemainder -= (float) notches * wheelNotch;
    }
    const double range = getMaximum() - getMinimum();
    const double step = isWholeNumbers() ? getInterval() : range * (e.mods.isShiftDown() ? fineWheelStepFraction : wheelStepFraction);
    const double value = getValue();
    const double target = juce::jlimit (getMinimum(), getMaximum(), value + notches * step);
    if (target != value)
        wheelRun.turn (target);
}
} // namespace velmora
