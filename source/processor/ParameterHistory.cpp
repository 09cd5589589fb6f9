/*
 * Listens to the parameters' gestures and records one that ends on another value as a transaction
 * of the undo history. The start value waits in gestureStart from the beginning of a gesture to
 * its end. Undo and redo come back through apply(), which sends a gesture of its own, so the
 * applying flag keeps that from being recorded again.
 */
#include "processor/ParameterHistory.h"

#include "processor/ParameterEditAction.h"

namespace velmora
{
ParameterHistory::ParameterHistory (juce::UndoManager& undoHistory, const Parameters& hostParameters,
                                    std::function<void (Param)> onApplied)
    : history (undoHistory), parameters (hostParameters), applied (std::move (onApplied))
{
    for (const auto& spec : parameterTable)
    {
        auto* parameter = parameters[(size_t) spec.param];
        // The listener is told the processor's index of a parameter: host order, as Param.
        jassert (parameter != nullptr && parameter->getParameterIndex() == (int) spec.param);
        if (parameter != nullptr && ! spec.viewOnly)
            parameter->addListener (this);
    }
}

ParameterHistory::~ParameterHistory()
{
    for (auto* parameter : parameters)
        if (parameter != nullptr)
            parameter->removeListener (this);
}

void ParameterHistory::forgetGestures() noexcept
{
    // The end of a gesture still under way then finds no start value and returns.
    gestureStart.fill (std::nullopt);
}

void ParameterHistory::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // Gestures come from the editor's controls, on the message thread; a host never sends them.
    if (applying || ! juce::isPositiveAndBelow (parameterIndex, numParameters)
        || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    auto& start = gestureStart[(size_t) parameterIndex];
    const float value = parameters[(size_t) parameterIndex]->getValue();
    if (gestureIsStarting)
    {
        if (! start.has_value()) // a gesture within a gesture belongs to the outer one
            start = value;
        return;
    }
    if (! start.has_value())
        return;

    // Copied before the reset, as start refers to the stored slot.
    const float before = *start;
    start.reset();
    // A drag from 0.5 to 0.7 and back to 0.5 leaves no step.
    if (value == before)
        return;

    // Without this the edit would join the previous transaction and be undone with it.
    history.beginNewTransaction();
    history.perform (new ParameterEditAction (parameterIndex, before, value,
                                              [this] (int index, float normalised) { apply (index, normalised); }));
}

void ParameterHistory::setAsPartOfStep (Param p, float rawValue)
{
    const int index = (int) p;
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;
    auto& parameter = *parameters[(size_t) index];
    const float before = parameter.getValue();
    apply (index, parameter.convertTo0to1 (rawValue));
    // Read back, since the parameter may have snapped the value: the step must hold what it took.
    const float after = parameter.getValue();
    if (after == before)
        return;
    // No new transaction: the step joins the one under way.
    history.perform (new ParameterEditAction (index, before, after, [this] (int i, float normalised) { apply (i, normalised); }));
}

void ParameterHistory::apply (int parameterIndex, float normalisedValue)
{
    auto& parameter = *parameters[(size_t) parameterIndex];
    // Set before the gesture begins, as its listener call arrives while this function runs.
    const juce::ScopedValueSetter<bool> notRecorded (applying, true);
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
    if (applied != nullptr)
        applied ((Param) parameterIndex);
}
} // namespace velmora
