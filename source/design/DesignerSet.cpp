/*
 * Maps source numbers and curve slots onto three designers that share one output lock. A stored
 * slot is resolved in two steps, sourceOf() for the designer and curveIndexOf() for the curve
 * within it, so the two mappings must agree.
 */
#include "design/DesignerSet.h"

namespace velmora
{
DesignerSet::DesignerSet (const juce::CriticalSection& outputLock)
    : arcPhase (outputLock), chirpPhase (outputLock), sine (outputLock)
{
}

Designer& DesignerSet::get (int source) noexcept
{
    switch (source)
    {
        case chirpPhaseSource: return chirpPhase;
        case sineSource:       return sine;
        default:               return arcPhase;
    }
}

const Designer& DesignerSet::get (int source) const noexcept
{
    // The non-const overload only selects a member, and the result goes out as const again.
    return const_cast<DesignerSet&> (*this).get (source);
}

int DesignerSet::sourceOf (CurveSlot slot) noexcept
{
    switch (slot)
    {
        case chirpCurveSlot:     return chirpPhaseSource;
        case sinePitchCurveSlot:
        case sineAmpCurveSlot:   return sineSource;
        case arcCurveSlot:
        case numCurveSlots:
        default:                 return arcPhaseSource;
    }
}

int DesignerSet::curveIndexOf (CurveSlot slot) noexcept
{
    return slot == sineAmpCurveSlot ? SineDesigner::ampCurve : 0;
}
} // namespace velmora
