#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora
{
/** A run of wheel turns over a slider as one gesture: the first turn begins it and it ends half a
    second after the last (or at once on a press, or when the pointer leaves), so a host and the
    undo history see the run as one edit, as they see a drag. The slider's value changes inside it
    without gestures of their own.

    Usage: a member of the slider; its mouseWheelMove calls turn() with the new value, its mouseDown
    and mouseExit call end(). Message thread only. */
class WheelRun : private juce::Timer
{
public:
    explicit WheelRun (juce::Slider& slider) : slider (slider) {}
    ~WheelRun() override { end(); }

    /** Sets the slider to value within the run's gesture (which this turn begins if none is open). */
    void turn (double value);
    /** Ends the run's gesture, if one is open. */
    void end();

    bool isRunning() const noexcept { return gesture != nullptr; }

    /** A wheel event over the slider, taken as the framework's sliders take it (frameworkStep),
        within the run's gesture. False, changing nothing, when the slider takes no wheel now
        (disabled, wheel off, a button held, an empty range): the caller passes the event on. */
    bool turnAsTheFrameworkDoes (const juce::MouseEvent&, const juce::MouseWheelDetails&);

    /** False for an event seen already: a child (a slider's value label) passes its wheel events on
        to the slider as well, which would otherwise take each twice. */
    bool isNewEvent (const juce::MouseEvent& e) noexcept;

    /** Whether the slider takes a wheel event now. */
    static bool takesWheel (const juce::Slider& slider, const juce::MouseEvent& e) noexcept;
    /** A wheel event's movement: the larger of its deltas, the sign as the framework's sliders
        read it. */
    static float amountOf (const juce::MouseWheelDetails& wheel) noexcept;

    /** The value one wheel movement of `amount` (the larger of the event's deltas, sign as the
        framework gives it) takes the slider to from `value`, as the framework's sliders step: 15 %
        of the range per unit of amount, at least one step of the slider's interval. */
    static double frameworkStep (juce::Slider& slider, double value, double amount);

    /** How long after the last turn the gesture ends. */
    static constexpr int runEndsAfterMs = 500;

private:
    void timerCallback() override { end(); }

    juce::Slider& slider;
    std::unique_ptr<juce::Slider::ScopedDragNotification> gesture;
    juce::Time lastEventTime;

    JUCE_DECLARE_NON_COPYABLE (WheelRun)
};
} // namespace velmora
