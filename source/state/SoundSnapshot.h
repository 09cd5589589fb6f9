#pragma once

#include <array>
#include <vector>

#include "design/CurveSlot.h"
#include "design/LfoCurveSet.h"
#include "design/MsegPoint.h"
#include "engine/WaveFrame.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** What defines the instrument's sound, as a preset left it: the stored parameters that are no view
    setting, the designers' rates, the four designer curves' points, the three LFO curves' points,
    and the bank's frames and current index. StateCodec takes one of the live parts or decodes one
    from a state block, and tells whether the live parts still match it. */
struct SoundSnapshot
{
    /** Whether parameter p belongs to the sound (compared): stored by the state and not a view
        setting, or a designer's rate (which travels with its curve). */
    static constexpr bool compares (Param p) noexcept
    {
        const auto& spec = specOf (p);
        if (spec.viewOnly)
            return false;
        if (spec.storedAt >= 0)
            return true;
        for (const auto rate : designerRateParams)
            if (rate == p)
                return true;
        return false;
    }

    /** The raw value of each compared parameter (by Param). A decoded snapshot also accepts the
        value as the state stores it (`stored`), in case the parameter kept it without snapping. */
    std::array<float, numParameters> values {};
    std::array<float, numParameters> stored {};
    std::array<std::vector<MsegPoint>, numCurveSlots> curves;
    std::array<std::vector<MsegPoint>, numLfos> lfoCurves;
    std::vector<WaveFrame> frames;
    int index = 0;
};
} // namespace velmora
