#pragma once

#include <array>
#include <cstdint>

#include "engine/LfoShapes.h"
#include "engine/VoiceParameters.h"

namespace velmora
{
/** One route of the modulation matrix as read for a render call. */
/** Where the host's transport stands at the start of a block (its play head, read once per block). */
struct TransportInfo
{
    /** Beats per minute, kept within minTempo .. maxTempo. */
    double bpm = 120.0;
    /** Whether the transport plays and the song position (in quarter notes) is known. */
    bool playing = false;
    double ppqPosition = 0.0;
};

/** What the voices' modulation shares: the routes, the macros, the player's controllers (mod wheel,
    channel pressure), the tempo and the song position, the "Free" LFOs (one phase for all notes),
    the drawn LFO shapes, and the control grid.

    The control grid: modulation is evaluated every controlInterval samples of the stream (counted
    from prepare), and the synthesiser splits its render calls there while any route is live, so a
    render is the same whatever the host's block size. Between grid points the voices move their
    destinations linearly (ramp) towards the values evaluated at the last grid point.

    Audio thread, but for construction, prepare() and setCurve(). */
class ModulationContext
{
public:
    static constexpr int controlInterval = 32;
    static constexpr double minTempo = 20.0, maxTempo = 999.0, defaultTempo = 120.0;
    /** The LFOs' rate, whatever modulation asks: 0.001 .. 200 Hz. */
    static constexpr double minLfoRate = 0.001, maxLfoRate = 200.0;

    explicit ModulationContext (const VoiceParameters& parameters) noexcept;

    /** Starts the stream over at sample 0 (grid, Free LFOs, note seeds, controllers). */
    void prepare (double sampleRate) noexcept;
    double getSampleRate() const noexcept { return sampleRate; }

    /** The transport at the start of the next block (tempo limited to minTempo .. maxTempo; a
        missing or invalid tempo keeps the last one). Call before the block renders. */
    void setTransport (TransportInfo transport) noexcept;
    const TransportInfo& getTransport() const noexcept { return transport; }

    /** Reads the routes and macros; true when a route is live (a source, a destination and an
        amount other than 0). Once per render call. */
    bool readRoutes() noexcept;
    bool isActive() const noexcept { return active; }
    const std::array<ModRoute, numModulationSlots>& getRoutes() const noexcept { return routes; }

    /** The stream position (samples since prepare) and the grid. */
    std::int64_t getPosition() const noexcept { return position; }
    void advance (int numSamples) noexcept { position += numSamples; }
    int offsetInCell() const noexcept { return (int) (position % controlInterval); }
    int samplesToNextGridPoint() const noexcept { return controlInterval - offsetInCell(); }

    /** At a grid point: moves the Free LFOs to the stream position. */
    void tick() noexcept;

    /** A Free LFO's value (-1 .. 1) at the last grid point. */
    float freeLfoValue (int lfo) const noexcept { return freeLfos[(size_t) lfo].value; }
    /** Where in its cycle (0 .. 1) a Free LFO was at the last grid point. */
    double freeLfoPhase (int lfo) const noexcept { return freeLfos[(size_t) lfo].inCycle; }
    /** An LFO's rate in hertz before modulation: its "Rate", or the cycle its note value lasts at
        the current tempo while synced. */
    double baseLfoRate (int lfo) const noexcept;
    /** The song position in quarter notes at a stream position of this block (valid while the
        transport plays). */
    double quartersAt (std::int64_t streamPosition) const noexcept;

    /** The controllers, from the synthesiser's MIDI: mod wheel (CC 1 with CC 33 as its fine part)
        and channel pressure, each 0 .. 1. */
    void controllerMoved (int controller, int value) noexcept;
    void channelPressureChanged (int value) noexcept { channelPressure = (float) value / 127.0f; }
    void pitchWheelMoved (int wheelPosition) noexcept;
    float getModWheel() const noexcept { return modWheel; }
    float getChannelPressure() const noexcept { return channelPressure; }
    float getMacro (int macro) const noexcept { return macros[(size_t) macro]; }

    /** A new note's random seed: the notes are numbered from prepare, so a render reproduces. */
    std::uint32_t takeNoteSeed() noexcept { return noteCount++; }

    /** The drawn shape an LFO's "Curve" plays: a copy of lfoCurvePoints values 0 .. 1 (until one
        is set, a ramp from 0 to 1). Set under the lock the audio callback holds. */
    void setCurve (int lfo, const float* table) noexcept;
    const float* getCurve (int lfo) const noexcept { return curves[(size_t) lfo].data(); }

    const VoiceParameters& getParameters() const noexcept { return parameters; }

private:
    struct FreeLfo
    {
        double phase = 0.0;
        /** The rate the phase ran at since the last grid point. */
        double rate = 0.0;
        std::int64_t lastPosition = 0;
        bool started = false;
        LfoRandomPair random;
        float value = 0.0f;
        double inCycle = 0.0;
    };

    /** The global part of the routes to a Free LFO's rate (sources every note shares). */
    double freeRateFactor (int lfo) const noexcept;
    float globalSource (ModSource s) const noexcept;

    const VoiceParameters parameters;
    double sampleRate = 48000.0;
    TransportInfo transport;
    std::int64_t blockStart = 0;
    std::int64_t position = 0;
    bool active = false;
    std::array<ModRoute, numModulationSlots> routes {};
    std::array<float, numMacros> macros {};
    std::array<FreeLfo, numLfos> freeLfos {};
    std::array<std::array<float, lfoCurvePoints>, numLfos> curves {};
    int wheelCoarse = 0, wheelFine = -1;
    float modWheel = 0.0f, channelPressure = 0.0f, pitchBend = 0.0f;
    std::uint32_t noteCount = 0;
};
} // namespace velmora
