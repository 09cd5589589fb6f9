#pragma once

#include <array>
#include <cstdint>

#include "engine/LfoShapes.h"
#include "engine/ModulationContext.h"

namespace velmora
{
/** The modulation of one note: its three LFOs (phases, cycles, random values, delay and fade),
    its own sources (envelopes, velocity, key, polyphonic pressure, pitch bend, a random value drawn
    at note-on) and, per destination, the sum of the routes reaching it, limited to -1 .. 1.

    Evaluated at the note's start and at every grid point of the ModulationContext; between grid
    points a destination moves linearly from the last evaluation's value to this one's (ramp). The
    destination units are the voice's (a sum of 1 is 24 semitones of pitch, and so on). Audio
    thread only; allocates nothing. */
class VoiceModulation
{
public:
    /** What the note reads from its voice at an evaluation: both envelopes' levels (0 .. 1) and the
        pitch bend (-1 .. 1). */
    struct LiveSources
    {
        float ampEnvelope = 0.0f, filterEnvelope = 0.0f, pitchBend = 0.0f;
    };

    /** A note starts at the context's stream position: LFOs at their start phases, the note's
        random value drawn from seed, and a first evaluation (no ramp into it). */
    void start (const ModulationContext& context, std::uint32_t seed, float velocity, int noteNumber,
                const LiveSources& live) noexcept;

    /** Polyphonic pressure for this note (0 .. 1); a note without it follows channel pressure. */
    void setPolyPressure (float pressure) noexcept { polyPressure = pressure; }

    /** Evaluates at the context's stream position (a grid point): LFOs advanced, sources read,
        routes summed. */
    void update (const ModulationContext& context, const LiveSources& live) noexcept;

    /** Whether a live route reaches the destination (as of the last evaluation). */
    bool reaches (ModDestination d) const noexcept { return routed[(size_t) d]; }
    /** The destination's sum at the last evaluation (-1 .. 1). */
    float target (ModDestination d) const noexcept { return to[(size_t) d]; }
    /** The destination's value at a sample `offset` samples after the last grid point: from the
        previous evaluation's value towards the last one's, reached at the next grid point. */
    float ramp (ModDestination d, int offset) const noexcept
    {
        const auto i = (size_t) d;
        return from[i] + (to[i] - from[i]) * (float) (offset + 1) * (1.0f / (float) ModulationContext::controlInterval);
    }

    /** A source's value at the last evaluation (the editor's live read-outs). */
    float sourceValue (ModSource s) const noexcept { return sources[(size_t) s]; }
    /** Where in its cycle (0 .. 1) LFO n was at the last evaluation (the editor's shape display). */
    float lfoPhase (int n) const noexcept { return phases[(size_t) n]; }

private:
    struct Lfo
    {
        double phase = 0.0;
        /** Cycles run since note-on (One Shot stops at 1). */
        double progress = 0.0;
        double rate = 1.0;
    };

    void evaluate (const ModulationContext& context, const LiveSources& live) noexcept;
    float lfoValue (const ModulationContext& context, int n, double noteSeconds) noexcept;

    std::array<Lfo, numLfos> lfos {};
    std::array<float, numModSources> sources {};
    std::array<float, numLfos> phases {};
    std::array<float, numModDestinations> from {}, to {};
    std::array<bool, numModDestinations> routed {};
    std::int64_t startPosition = 0, lastPosition = 0;
    std::uint32_t seed = 0;
    float velocity = 0.0f, key = 0.0f, random = 0.0f, polyPressure = -1.0f;
};
} // namespace velmora
