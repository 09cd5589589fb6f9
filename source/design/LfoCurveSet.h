#pragma once

#include <array>
#include <vector>

#include "design/DesignerCurve.h"
#include "parameters/ModulationChoices.h"

namespace velmora
{
/** The LFOs' drawn shapes (what an LFO plays with its shape at "Curve"): one curve per LFO, edited
    in the curve editor like the designers' curves, its 1024 published values (0 .. 1, one per
    column) being one cycle of the LFO. A fresh curve is the default ramp, from the bottom at the
    cycle's start to the top at its end. Message thread only; the instrument hands the published
    values to its voices. */
class LfoCurveSet
{
public:
    /** The default shape: a start point at the bottom and an end point at the top. */
    static std::vector<MsegPoint> defaultPoints();

    /** Every curve at the default, published. */
    LfoCurveSet();

    /** lfo: 0 .. numLfos - 1 (clamped to it). */
    DesignerCurve& getCurve (int lfo) noexcept;
    const DesignerCurve& getCurve (int lfo) const noexcept;

    /** Whether the curve's points are the default's. */
    bool isDefault (int lfo) const;

    /** Rasterises a curve's points into its published values (after the points were replaced
        from outside: a state, a preset, an undo step). */
    void publish (int lfo);

private:
    std::array<DesignerCurve, numLfos> curves;
};
} // namespace velmora
