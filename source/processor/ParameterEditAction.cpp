/*
 * Replays a parameter edit through the callback it was given, holding the two values but no
 * reference to the parameter itself.
 */
#include "processor/ParameterEditAction.h"

namespace velmora
{
ParameterEditAction::ParameterEditAction (int parameterIndex, float valueBefore, float valueAfter,
                                          std::function<void (int, float)> applyValue)
    : index (parameterIndex), before (valueBefore), after (valueAfter), apply (std::move (applyValue))
{
}

bool ParameterEditAction::perform()
{
    // The edit was made before the step was recorded.
    if (alreadyDone)
    {
        // Cleared once, so that a redo after an undo does apply the value.
        alreadyDone = false;
        return true;
    }
    apply (index, after);
    return true;
}

bool ParameterEditAction::undo()
{
    apply (index, before);
    return true;
}
} // namespace velmora
