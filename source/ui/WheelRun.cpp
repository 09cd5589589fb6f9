/*
 * Turns wheel events into slider changes that share one drag notification. An event is first
 * checked for being a repeat, then for whether the slider accepts it, and its movement becomes a
 * target value that turn() applies if it differs from the current one. The held notification
 * object is what marks a run as open, and the timer or end() releases it.
 */
#include "ui/WheelRun.h"

#include <cmath>

namespace velmora
{
void WheelRun::turn (double value)
{
    if (gesture == nullptr)
        gesture = std::make_unique<juce::Slider::ScopedDragNotification> (slider);
    // Starting a running timer restarts its countdown, so turns at 0 and 400 ms end the run at
    // about 900 ms.
    startTimer (runEndsAfterMs);
    slider.setValue (value, juce::sendNotificationSync);
}

void WheelRun::end()
{
    stopTimer();
    gesture.reset();
}

bool WheelRun::takesWheel (const juce::Slider& s, const juce::MouseEvent& e) noexcept
{
    return s.isScrollWheelEnabled() && s.isEnabled() && ! e.mods.isAnyMouseButtonDown() && s.getMaximum() > s.getMinimum();
}

float WheelRun::amountOf (const juce::MouseWheelDetails& wheel) noexcept
{
    return (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
}

bool WheelRun::isNewEvent (const juce::MouseEvent& e) noexcept
{
    if (e.eventTime == lastEventTime)
        return false;
    lastEventTime = e.eventTime;
    return true;
}

bool WheelRun::turnAsTheFrameworkDoes (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A repeat is reported as handled, so the caller does not pass it on.
    if (! isNewEvent (e))
        return true;
    if (! takesWheel (slider, e))
        return false;
    const double value = slider.getValue();
    const double target = frameworkStep (slider, value, amountOf (wheel));
    if (target != value)
        turn (target);
    return true;
}

double WheelRun::frameworkStep (juce::Slider& slider, double value, double amount)
{
    // The framework's own wheel response (juce::Slider::mouseWheelMove), so a slider that takes
    // over the wheel for the gesture moves exactly as before.
    constexpr double proportionPerUnit = 0.15;
    const double position = slider.valueToProportionOfLength (value);
    const double target = juce::jlimit (0.0, 1.0, position + amount * proportionPerUnit);
    const double delta = slider.proportionOfLengthToValue (target) - value;
    if (delta == 0.0)
        return value;
    const double interval = slider.getInterval();
    // On a linear 0 to 10 slider at 5 with interval 1, an amount of 0.1 gives a delta of 0.15,
    // raised here to 1 so the value reaches 6 instead of snapping back to 5.
    return value + juce::jmax (interval, std::abs (delta)) * (delta < 0.0 ? -1.0 : 1.0);
}
} // namespace velmora
