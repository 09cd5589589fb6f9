#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace velmora
{
/** One undo step of a parameter: its normalised value (0..1) before and after an edit made in the
    editor (a drag, a wheel run, a click, a typed value). It is made after the edit, so the first
    perform() (the history's own call when the step is recorded) changes nothing; later ones set the
    value after again, undo() the value before, each through `apply` (the owner sets the parameter
    as a control would). Message thread only. */
class ParameterEditAction : public juce::UndoableAction
{
public:
    /** parameterIndex: the parameter's index among the processor's (host order). */
    ParameterEditAction (int parameterIndex, float valueBefore, float valueAfter,
                         std::function<void (int parameterIndex, float normalisedValue)> apply);

    bool perform() override;
    bool undo() override;
    /** One unit (the history counts kilobytes; a step holds a few bytes). */
    int getSizeInUnits() override { return 1; }

    int getParameterIndex() const noexcept { return index; }
    float getValueBefore() const noexcept { return before; }
    float getValueAfter() const noexcept { return after; }

private:
    const int index;
    const float before, after;
    const std::function<void (int, float)> apply;
    bool alreadyDone = true;
};
} // namespace velmora
