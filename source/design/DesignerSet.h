#pragma once

#include "design/ArcPhaseDesigner.h"
#include "design/ChirpPhaseDesigner.h"
#include "design/CurveSlot.h"
#include "design/SineDesigner.h"
#include "design/WaveSource.h"

namespace velmora
{
/** The three waveform designers, reachable by their source number ("OSC_SELECT" 0..2) and their
    curves by the state's curve slots. Message thread only; each designer writes its output frame
    under the lock given here. */
class DesignerSet
{
public:
    static constexpr int numDesigners = 3;

    explicit DesignerSet (const juce::CriticalSection& outputLock);

    /** source: arcPhaseSource, chirpPhaseSource or sineSource (clamped to those). */
    Designer& get (int source) noexcept;
    const Designer& get (int source) const noexcept;

    ArcPhaseDesigner& getArcPhase() noexcept { return arcPhase; }
    ChirpPhaseDesigner& getChirpPhase() noexcept { return chirpPhase; }
    const ChirpPhaseDesigner& getChirpPhase() const noexcept { return chirpPhase; }
    SineDesigner& getSine() noexcept { return sine; }

    /** The designer a stored curve belongs to, and which of its curves it is. */
    static int sourceOf (CurveSlot slot) noexcept;
    static int curveIndexOf (CurveSlot slot) noexcept;
    DesignerCurve& getCurve (CurveSlot slot) noexcept { return get (sourceOf (slot)).getCurve (curveIndexOf (slot)); }
    const DesignerCurve& getCurve (CurveSlot slot) const noexcept { return get (sourceOf (slot)).getCurve (curveIndexOf (slot)); }

private:
    ArcPhaseDesigner arcPhase;
    ChirpPhaseDesigner chirpPhase;
    SineDesigner sine;
};
} // namespace velmora
