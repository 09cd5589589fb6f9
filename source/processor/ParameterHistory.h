#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <optional>

#include "parameters/ParameterTable.h"

namespace velmora
{
/** Turns the editor's parameter edits into steps of the processor's undo history, in turn with the
    curve and bank edits: a gesture (beginChangeGesture .. endChangeGesture, which the controls send
    around a drag, a wheel run, a click or a typed value) that leaves a parameter at another value is
    one step, recorded when the gesture ends. Not recorded: changes without a gesture (host
    automation, a restored state or preset, the history's own steps), view-only parameters
    (ParameterSpec::viewOnly) and gestures on any thread but the message thread.

    Lives as long as the parameters and the history it is given; message thread only (but for the
    listener calls it ignores). */
class ParameterHistory : private juce::AudioProcessorParameter::Listener
{
public:
    using Parameters = std::array<juce::RangedAudioParameter*, numParameters>;

    /** parameters: every parameter of the table, in host order (each index its Param). applied:
        runs after a step of the history set a parameter, with that parameter. */
    ParameterHistory (juce::UndoManager& history, const Parameters& parameters, std::function<void (Param)> applied);
    ~ParameterHistory() override;

    /** Forgets the gestures under way: after the history has started anew, they record nothing. */
    void forgetGestures() noexcept;

    /** Sets parameter p to rawValue (snapped to its range) as a control would, and adds the change
        to the history's current transaction instead of a step of its own: an edit the caller began
        with beginNewTransaction (and perhaps other steps) is then undone as a whole. Nothing is
        recorded when the value does not change. Message thread. */
    void setAsPartOfStep (Param p, float rawValue);

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    /** Sets a parameter as a control would (one gesture), without recording it. */
    void apply (int parameterIndex, float normalisedValue);

    juce::UndoManager& history;
    const Parameters& parameters;
    const std::function<void (Param)> applied;
    /** The value each parameter had when its gesture began, while one is under way. */
    std::array<std::optional<float>, numParameters> gestureStart {};
    bool applying = false;

    JUCE_DECLARE_NON_COPYABLE (ParameterHistory)
};
} // namespace velmora
