#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

#include "design/DesignerCurve.h"

namespace velmora
{
/** One undo step of a designer curve: its points before and after an edit (a whole drag, a click,
    a wheel step, a menu action). It is made after the edit, so the first perform() (the history's
    own call when the step is recorded) changes nothing; later ones put the points back, and so
    does undo(), each followed by `applied` (the owner republishes the curve's values and
    recomputes its designer). Message thread only. */
class CurveEditAction : public juce::UndoableAction
{
public:
    /** The curve now holds the points after the edit. */
    CurveEditAction (DesignerCurve& curve, std::vector<MsegPoint> pointsBefore, std::function<void()> applied);

    bool perform() override;
    bool undo() override;
    /** Kilobytes held (at least 1). */
    int getSizeInUnits() override;

    const std::vector<MsegPoint>& getPointsBefore() const noexcept { return before; }
    const std::vector<MsegPoint>& getPointsAfter() const noexcept { return after; }

private:
    void show (const std::vector<MsegPoint>& points);

    DesignerCurve& curve;
    const std::vector<MsegPoint> before, after;
    const std::function<void()> applied;
    bool alreadyDone = true;
};
} // namespace velmora
