/*
 * Keeps the modulation state that all voices share and moves the Free LFOs along the sample
 * stream. setTransport has to come before a block renders, because song positions are counted from
 * the stream position it notes. readRoutes then refreshes routes and macros, which tick relies on
 * at grid points: it sets each LFO's rate from baseLfoRate and freeRateFactor, and the latter
 * reads controllers, macros and LFO values through globalSource. Between prepares, only advance
 * moves the position.
 */
#include "engine/ModulationContext.h"

#include "units/Units.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
ModulationContext::ModulationContext (const VoiceParameters& p) noexcept : parameters (p)
{
    for (auto& curve : curves)
        for (size_t i = 0; i < curve.size(); ++i)
            curve[i] = (float) i / (float) (lfoCurvePoints - 1);
}

// An LFO number out of range or a null table leaves the curves as they are. The table must hold
// lfoCurvePoints values.
void ModulationContext::setCurve (int lfo, const float* table) noexcept
{
    if (lfo >= 0 && lfo < numLfos && table != nullptr)
        std::copy (table, table + lfoCurvePoints, curves[(size_t) lfo].begin());
}

// The tempo and the drawn curves survive this call.
void ModulationContext::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    position = blockStart = 0;
    freeLfos = {};
    wheelCoarse = 0;
    wheelFine = -1;
    modWheel = channelPressure = 0.0f;
    pitchBend = 0.0f;
    noteCount = 0;
}

void ModulationContext::setTransport (TransportInfo t) noexcept
{
    const double bpm = std::isfinite (t.bpm) && t.bpm > 0.0 ? std::clamp (t.bpm, minTempo, maxTempo) : transport.bpm;
    transport.bpm = bpm;
    // A song position that is not finite counts as stopped, which keeps it out of the LFO phases.
    transport.playing = t.playing && std::isfinite (t.ppqPosition);
    transport.ppqPosition = transport.playing ? t.ppqPosition : 0.0;
    blockStart = position;
}

bool ModulationContext::readRoutes() noexcept
{
    active = false;
    for (size_t k = 0; k < routes.size(); ++k)
    {
        const auto& p = routeParams[k];
        routes[k] = ModRoute::fromValues (parameters.read (p.source), parameters.read (p.amount), parameters.read (p.destination),
                                          parameters.read (p.via));
        active = active || routes[k].isLive();
    }
    // While no route is live the macros are not read, and getMacro keeps returning the last
    // values.
    if (active)
        for (size_t m = 0; m < macros.size(); ++m)
            macros[m] = std::clamp (parameters.read (macroParams[m]), 0.0f, 1.0f);
    return active;
}

double ModulationContext::baseLfoRate (int lfo) const noexcept
{
    const auto& p = lfoParams[(size_t) lfo];
    if (parameters.read (p.sync) != 0.0f)
    {
        const int division = std::clamp ((int) parameters.read (p.division), 0, numNoteDivisions - 1);
        // At 120 BPM two quarters pass per second, so a division lasting half a quarter gives 2 /
        // 0.5 = 4 Hz.
        return transport.bpm / 60.0 / noteDivisionQuarters[(size_t) division];
    }
    return (double) parameters.read (p.rate);
}

double ModulationContext::quartersAt (std::int64_t streamPosition) const noexcept
{
    // At 120 BPM and 48000 Hz, 24000 samples past the block start add 0.5 * 120 / 60 = 1 quarter.
    return transport.ppqPosition + (double) (streamPosition - blockStart) / sampleRate * transport.bpm / 60.0;
}

float ModulationContext::globalSource (ModSource s) const noexcept
{
    switch (s)
    {
        case ModSource::lfo1:
        case ModSource::lfo2:
        case ModSource::lfo3:
        {
            const int lfo = (int) s - (int) ModSource::lfo1;
            // An LFO in another mode counts as 0 here, because tick skips it and leaves its old
            // value in place.
            return (LfoMode) (int) parameters.read (lfoParams[(size_t) lfo].mode) == LfoMode::free ? freeLfos[(size_t) lfo].value : 0.0f;
        }
        case ModSource::modWheel: return modWheel;
        case ModSource::aftertouch: return channelPressure;
        case ModSource::pitchBend: return pitchBend;
        case ModSource::macro1:
        case ModSource::macro2:
        case ModSource::macro3:
        case ModSource::macro4: return macros[(size_t) ((int) s - (int) ModSource::macro1)];
        // These sources differ from note to note, so they have no single value that an LFO shared
        // by all notes could follow.
        case ModSource::none:
        case ModSource::ampEnvelope:
        case ModSource::filterEnvelope:
        case ModSource::velocity:
        case ModSource::key:
        case ModSource::random:
        case ModSource::count:
        default: return 0.0f;
    }
}

double ModulationContext::freeRateFactor (int lfo) const noexcept
{
    const auto destination = (ModDestination) ((int) ModDestination::lfo1Rate + lfo);
    float sum = 0.0f;
    // A per-note source, as source or as via, makes its product 0. The sum is limited only at the
    // end, so opposing routes can cancel: 0.8 + 0.6 - 0.5 gives 0.9, not 0.5.
    for (const auto& r : routes)
        if (r.destination == destination && r.source != ModSource::none)
            sum += r.amount * globalSource (r.source) * (r.via == ModSource::none ? 1.0f : globalSource (r.via));
    return lfoRateFactor (std::clamp (sum, -1.0f, 1.0f));
}

void ModulationContext::tick() noexcept
{
    for (int n = 0; n < numLfos; ++n)
    {
        const auto& p = lfoParams[(size_t) n];
        auto& lfo = freeLfos[(size_t) n];
        if ((LfoMode) (int) parameters.read (p.mode) != LfoMode::free)
        {
            // Makes the LFO begin at its phase parameter again when it returns to Free mode.
            lfo.started = false;
            continue;
        }

        const double start = (double) std::clamp (parameters.read (p.phase), 0.0f, 1.0f);
        const bool synced = parameters.read (p.sync) != 0.0f;
        if (synced && transport.playing)
        {
            // Locked to the song: the same position gives the same phase, through loops and jumps.
            const int division = std::clamp ((int) parameters.read (p.division), 0, numNoteDivisions - 1);
            lfo.phase = start + quartersAt (position) / noteDivisionQuarters[(size_t) division];
        }
        else if (! lfo.started)
        {
            lfo.phase = start;
        }
        else
        {
            // Advances by the rate stored at the previous grid point, which applied to the samples
            // since then. A synced LFO also runs this way while the transport is stopped.
            lfo.phase += lfo.rate * (double) (position - lfo.lastPosition) / sampleRate;
        }
        lfo.started = true;
        lfo.lastPosition = position;
        // The LFOs update in number order, so a route from a lower-numbered LFO sees its value at
        // this grid point, while one from the LFO itself or a higher-numbered one sees the value
        // from the last tick.
        lfo.rate = std::clamp (baseLfoRate (n) * freeRateFactor (n), minLfoRate, maxLfoRate);

        const double cycle = std::floor (lfo.phase);
        // A song position before zero gives a negative cycle, and converting a negative
        // floating-point value straight to unsigned is undefined, hence the signed step between.
        const auto cycleIndex = (std::uint32_t) (std::int64_t) cycle;
        // A cycle's end value has the same seed as the next cycle's start value, so Smooth Random
        // joins up without a jump. Mixing in n gives each LFO its own sequence.
        lfo.random = { ModRandom::seeded (cycleIndex * 0x9e3779b1u ^ (std::uint32_t) n).next(),
                       ModRandom::seeded ((cycleIndex + 1) * 0x9e3779b1u ^ (std::uint32_t) n).next() };
        const auto shape = (LfoShape) std::clamp ((int) parameters.read (p.shape), 0, (int) LfoShape::count - 1);
        lfo.inCycle = lfo.phase - cycle;
        lfo.value = lfoShapeValue (shape, lfo.inCycle, lfo.random, curves[(size_t) n].data());
    }
}

void ModulationContext::controllerMoved (int controller, int value) noexcept
{
    constexpr int modWheelCoarse = 1, modWheelFine = 33;
    if (controller == modWheelCoarse)
    {
        wheelCoarse = std::clamp (value, 0, 127);
        // A coarse move drops the fine part, so a wheel that sends only CC 1 still reaches 127 /
        // 127 = 1.
        wheelFine = -1;
        modWheel = (float) wheelCoarse / 127.0f;
    }
    else if (controller == modWheelFine)
    {
        wheelFine = std::clamp (value, 0, 127);
        // With both parts the scale has 14 bits: 127 * 128 + 127 = 16383 gives 1.
        modWheel = (float) (wheelCoarse * 128 + wheelFine) / 16383.0f;
    }
}

void ModulationContext::pitchWheelMoved (int wheelPosition) noexcept
{
    pitchBend = std::clamp ((float) pitchWheelToBend (wheelPosition), -1.0f, 1.0f);
}
} // namespace velmora
