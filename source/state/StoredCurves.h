#pragma once

#include <array>

#include "design/CurveSlot.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** What identifies a designer curve in the stored state: its code, its JSON key and the rate
    parameter stored next to it under "setting". Indexed by CurveSlot. */
struct CurveInfo
{
    int code;
    const char* key;
    Param rate;
};

inline constexpr std::array<CurveInfo, numCurveSlots> curveInfos { {
    { 1, "MSEG_ARC", Param::arcPhaseHz },
    { 2, "MSEG_CHIRP", Param::chirpPhaseHz },
    { 4, "MSEG_SinePhasePitch", Param::sineStartHz },
    { 5, "MSEG_SinePhaseAmp", Param::sineStartHz },
} };

/** The JSON keys of the LFOs' drawn shapes, stored only when they differ from the default ramp. */
inline constexpr std::array<const char*, numLfos> lfoCurveKeys { "MSEG_LFO1", "MSEG_LFO2", "MSEG_LFO3" };
} // namespace velmora
