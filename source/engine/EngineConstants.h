#pragma once

#include <array>

#include "parameters/ParameterLimits.h"
#include "units/Units.h"

namespace velmora
{
/** Voices rendered together: one per lane of the lane kernels' vectors (LaneKernels). */
inline constexpr int numLanes = 4;

/** The oscillator and its anti-alias lowpass run at this many times the device rate; the voice
    keeps every oversamplingFactor-th sample. */
inline constexpr int oversamplingFactor = 16;

/** The most voices one render call groups into lane batches: an EnsembleSynthesiser holds at
    most this many ("VOICES" at its largest), and they render in batches of numLanes. */
inline constexpr int maxRenderedVoices = maxVoices;

/** Anti-alias lane groups (of numLanes chains each) one call of the oscillator kernel runs
    together: a note takes one chain, or two when it is stereo. */
inline constexpr int maxLaneGroups = maxRenderedVoices / numLanes;

/** One value per lane. */
template <typename T>
using PerLane = std::array<T, numLanes>;

/** The shortest stretch the synthesiser renders between two MIDI events: a block is split at every
    event, so each takes effect at the sample it was sent for, wherever the host's blocks fall (the
    framework's synthesiser otherwise handles events closer than its minimum early, at the start of
    the stretch they fall in). */
inline constexpr int midiSubBlockSamples = 1;
} // namespace velmora
