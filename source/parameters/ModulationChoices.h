#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

/** The choices of the modulation parameters (the LFOs' shapes, note values and modes, the routes'
    sources and destinations), in index order: the value of a choice parameter is its index here.
    The names are the texts hosts and the editor show. */
namespace velmora
{
inline constexpr int numLfos = 3;
inline constexpr int numMacros = 4;
inline constexpr int numModulationSlots = 8;

enum class LfoShape : int
{
    sine, triangle, sawUp, sawDown, square, sampleAndHold, smoothRandom, curve, count
};
inline constexpr std::array<const char*, (std::size_t) LfoShape::count> lfoShapeNames {
    "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Sample & Hold", "Smooth Random", "Curve"
};

/** Note values, each as its length in quarter notes. */
inline constexpr int numNoteDivisions = 19;
inline constexpr std::array<const char*, numNoteDivisions> noteDivisionNames {
    "8/1", "4/1", "2/1", "1/1", "1/2", "1/2 D", "1/2 T", "1/4", "1/4 D", "1/4 T",
    "1/8", "1/8 D", "1/8 T", "1/16", "1/16 D", "1/16 T", "1/32", "1/32 T", "1/64"
};
inline constexpr std::array<double, numNoteDivisions> noteDivisionQuarters {
    32.0, 16.0, 8.0, 4.0, 2.0, 3.0, 4.0 / 3.0, 1.0, 1.5, 2.0 / 3.0,
    0.5, 0.75, 1.0 / 3.0, 0.25, 0.375, 1.0 / 6.0, 0.125, 1.0 / 12.0, 0.0625
};
/** "1/4", the LFOs' default note value. */
inline constexpr int quarterNoteDivision = 7;
/** "1/8 D", the delay's default note value. */
inline constexpr int dottedEighthDivision = 11;

enum class LfoMode : int
{
    retrigger, free, oneShot, count
};
inline constexpr std::array<const char*, (std::size_t) LfoMode::count> lfoModeNames { "Retrigger", "Free", "One Shot" };

/** What a route reads. LFOs give -1..1, pitch bend and random -1..1, key (note - 60) / 60, the
    others 0..1. */
enum class ModSource : int
{
    none, lfo1, lfo2, lfo3, ampEnvelope, filterEnvelope, velocity, key, modWheel, aftertouch, pitchBend, random,
    macro1, macro2, macro3, macro4, count
};
inline constexpr int numModSources = (int) ModSource::count;
inline constexpr std::array<const char*, (std::size_t) numModSources> modSourceNames {
    "None", "LFO 1", "LFO 2", "LFO 3", "Amp Env", "Filter Env", "Velocity", "Key", "Mod Wheel", "Aftertouch",
    "Pitch Bend", "Random", "Macro 1", "Macro 2", "Macro 3", "Macro 4"
};

/** What a route moves. */
enum class ModDestination : int
{
    none, position, pitch, fine, cutoff, resonance, filterEnvAmount, level, pan, detune, width, lfo1Rate, lfo2Rate,
    lfo3Rate, count
};
inline constexpr int numModDestinations = (int) ModDestination::count;
inline constexpr std::array<const char*, (std::size_t) numModDestinations> modDestinationNames {
    "None", "Position", "Pitch", "Fine", "Cutoff", "Resonance", "Filter Env Amount", "Level", "Pan", "Detune", "Width",
    "LFO 1 Rate", "LFO 2 Rate", "LFO 3 Rate"
};

/** How far a route's sum of 1 moves the destinations measured in semitones or cents. */
inline constexpr float pitchRouteSemitones = 24.0f, cutoffRouteSemitones = 60.0f;
inline constexpr float fineRouteCents = 100.0f, detuneRouteCents = 100.0f;
/** How far a route's sum of 1 moves an LFO's rate, in octaves. */
inline constexpr double lfoRateRouteOctaves = 4.0;

/** What an LFO's rate is multiplied by for the sum m (-1 .. 1) of the routes to it. */
inline double lfoRateFactor (float m) noexcept
{
    return m != 0.0f ? std::exp2 (lfoRateRouteOctaves * (double) m) : 1.0;
}

/** One slot of the modulation matrix, as read from its parameters: it adds amount x source x (via,
    or 1 when "None") to its destination. */
struct ModRoute
{
    ModSource source = ModSource::none, via = ModSource::none;
    ModDestination destination = ModDestination::none;
    float amount = 0.0f;

    /** A route from its parameters' raw values, each limited to its range. */
    static ModRoute fromValues (float sourceValue, float amountValue, float destinationValue, float viaValue) noexcept
    {
        const auto source = [] (float v) { return (ModSource) std::clamp ((int) v, 0, (int) ModSource::count - 1); };
        return { source (sourceValue), source (viaValue),
                 (ModDestination) std::clamp ((int) destinationValue, 0, (int) ModDestination::count - 1),
                 std::clamp (amountValue, -1.0f, 1.0f) };
    }

    /** Whether the route does anything: a source, a destination and an amount other than 0. */
    bool isLive() const noexcept { return source != ModSource::none && destination != ModDestination::none && amount != 0.0f; }
};
} // namespace velmora
