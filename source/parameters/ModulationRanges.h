#pragma once

#include <array>
#include <optional>

#include "parameters/ModulationChoices.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** The span of values something takes: lo <= hi. */
struct ValueSpan
{
    float lo = 0.0f, hi = 0.0f;
};

/** The values a source gives: -1 .. 1 for the LFOs, key, pitch bend and random, 0 .. 1 for the
    others ("None" as a via is 1). */
ValueSpan sourceSpan (ModSource source) noexcept;

/** What the live routes to destination d sweep together: the span of their sum (limited to
    -1 .. 1), or nothing when no live route reaches d. */
std::optional<ValueSpan> routeSweep (const std::array<ModRoute, numModulationSlots>& routes, ModDestination d) noexcept;

/** The parameter whose value a destination moves, for the destinations that have one of their own
    ("Position", "Cutoff", "Resonance", "Filter Env Amount", "Detune", "Width"). */
std::optional<Param> destinationParameter (ModDestination d) noexcept;

/** The values such a parameter runs through while its routes sweep `sweep` from `value`, in the
    parameter's units and limited to its range: a sum of 1 adds 60 semitones to the cutoff (a
    pitch), 100 cents to the detune, 1 to the others. */
ValueSpan sweptValues (ModDestination d, float value, ValueSpan sweep) noexcept;
} // namespace velmora
