/*
 * Works out how far modulation can move a parameter, as spans from lowest to highest value.
 * sourceSpan gives the reach of one source, routeSweep combines the live routes to one destination
 * into a span of their sum, and sweptValues turns that span into parameter units around a given
 * value. The results come from the ends of the ranges, not from the momentary state of any source.
 */
#include "parameters/ModulationRanges.h"

#include <algorithm>

namespace velmora
{
ValueSpan sourceSpan (ModSource source) noexcept
{
    switch (source)
    {
        // The neutral factor: as a via it leaves the source's span unchanged. As a main source it
        // does not get here from routeSweep, because isLive rejects such routes.
        case ModSource::none:
            return { 1.0f, 1.0f };
        case ModSource::lfo1:
        case ModSource::lfo2:
        case ModSource::lfo3:
        case ModSource::key:
        case ModSource::pitchBend:
        case ModSource::random:
            return { -1.0f, 1.0f };
        case ModSource::ampEnvelope:
        case ModSource::filterEnvelope:
        case ModSource::velocity:
        case ModSource::modWheel:
        case ModSource::aftertouch:
        case ModSource::macro1:
        case ModSource::macro2:
        case ModSource::macro3:
        case ModSource::macro4:
        case ModSource::count:
        default:
            return { 0.0f, 1.0f };
    }
}

std::optional<ValueSpan> routeSweep (const std::array<ModRoute, numModulationSlots>& routes, ModDestination d) noexcept
{
    bool reached = false;
    ValueSpan sum;
    for (const auto& r : routes)
    {
        if (! r.isLive() || r.destination != d)
            continue;
        reached = true;
        // The product of two spans spans the products of their ends; the amount scales (and, when
        // negative, flips) it.
        const auto a = sourceSpan (r.source), b = sourceSpan (r.via);
        // All four products are needed because a negative end can reverse the order. An LFO
        // (-1..1) via velocity (0..1) gives 0, -1, 0 and 1, so the span is -1..1.
        const float ends[] { a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi };
        const float lo = r.amount * *std::min_element (std::begin (ends), std::end (ends));
        const float hi = r.amount * *std::max_element (std::begin (ends), std::end (ends));
        // A negative amount leaves lo above hi, so they are sorted again: velocity at -0.5 gives 0
        // and -0.5, adding -0.5 to sum.lo and 0 to sum.hi. Adding ends treats the routes as
        // independent, even when they share a source.
        sum.lo += std::min (lo, hi);
        sum.hi += std::max (lo, hi);
    }
    // Keeps "no route" apart from a span of 0 to 0.
    if (! reached)
        return std::nullopt;
    // The limit applies to the total, not to each route: 0..0.8 and 0..0.7 add up to 0..1.5 and
    // give 0..1.
    return ValueSpan { std::clamp (sum.lo, -1.0f, 1.0f), std::clamp (sum.hi, -1.0f, 1.0f) };
}

std::optional<Param> destinationParameter (ModDestination d) noexcept
{
    switch (d)
    {
        case ModDestination::position:        return Param::wtPosition;
        case ModDestination::cutoff:          return Param::filterFreq;
        case ModDestination::resonance:       return Param::filterRes;
        case ModDestination::filterEnvAmount: return Param::filterEnvAmt;
        case ModDestination::detune:          return Param::unisonDetune;
        case ModDestination::width:           return Param::unisonWidth;
        case ModDestination::none:
        case ModDestination::pitch:
        case ModDestination::fine:
        case ModDestination::level:
        case ModDestination::pan:
        case ModDestination::lfo1Rate:
        case ModDestination::lfo2Rate:
        case ModDestination::lfo3Rate:
        case ModDestination::count:
        default:
            return std::nullopt;
    }
}

ValueSpan sweptValues (ModDestination d, float value, ValueSpan sweep) noexcept
{
    // Without a parameter there is no range to limit to, so the value comes back as a span of no
    // width.
    const auto param = destinationParameter (d);
    if (! param)
        return { value, value };

    const auto& spec = specOf (*param);
    const auto limit = [&spec] (float v) { return std::clamp (v, spec.min, spec.max); };
    // The cutoff parameter is a pitch (semitones above 1 Hz), so its routes add semitones too.
    const float unit = d == ModDestination::detune ? detuneRouteCents : d == ModDestination::cutoff ? cutoffRouteSemitones : 1.0f;
    // A cutoff of 60 swept by -0.5..0.5 runs from 30 to 90 before limiting. The unit is positive,
    // so lo stays at or below hi.
    return { limit (value + unit * sweep.lo), limit (value + unit * sweep.hi) };
}
} // namespace velmora
