#pragma once

#include <functional>
#include <vector>

#include "design/LfoCurveSet.h"
#include "parameters/ModulationChoices.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** What the Modulation view works on, handed in by the editor. */
struct ModulationPanelModel
{
    /** The LFOs' drawn shapes (their curve editors edit them in place). */
    LfoCurveSet& curves;
    /** After a curve editor changed curve lfo's published values: the voices take them. */
    std::function<void (int lfo)> curveChanged;
    /** Records a finished edit of curve lfo (which now holds the points after it) for undo. */
    std::function<void (int lfo, std::vector<MsegPoint> before)> curveEdited;
    /** Where in its cycle (0 .. 1) LFO lfo of the newest note is, or -1 (no note follows a route). */
    std::function<float (int lfo)> lfoPhase;
    /** A source's live value, or NaN when there is none to show. */
    std::function<float (ModSource)> sourceValue;
    /** A parameter's value in its own units. */
    std::function<float (Param)> parameterValue;
};
} // namespace velmora
