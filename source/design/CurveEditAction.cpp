/*
 * Holds whole copies of a curve's point list from before and after an edit, so undo and redo both
 * come down to show() putting one copy back and then calling the owner.
 */
#include "design/CurveEditAction.h"

namespace velmora
{
namespace
{
constexpr size_t bytesPerUnit = 1024;
} // namespace

CurveEditAction::CurveEditAction (DesignerCurve& target, std::vector<MsegPoint> pointsBefore, std::function<void()> onApplied)
    : curve (target), before (std::move (pointsBefore)), after (target.points), applied (std::move (onApplied))
{
}

bool CurveEditAction::perform()
{
    // The edit was made before the step was recorded.
    if (alreadyDone)
    {
        alreadyDone = false;
        return true;
    }
    show (after);
    return true;
}

bool CurveEditAction::undo()
{
    show (before);
    return true;
}

void CurveEditAction::show (const std::vector<MsegPoint>& points)
{
    curve.points = points;
    if (applied != nullptr)
        applied();
}

int CurveEditAction::getSizeInUnits()
{
    // The division rounds down, so 1500 bytes count as 1; jmax lifts anything under 1024 bytes to
    // 1.
    const auto bytes = (before.size() + after.size()) * sizeof (MsegPoint) + sizeof (*this);
    return juce::jmax (1, (int) (bytes / bytesPerUnit));
}
} // namespace velmora
