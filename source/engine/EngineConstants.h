#pragma once

#include <array>

namespace velmora
{
/** Voices that take notes by default ("VOICES" at its default): notes that sound at once. */
inline constexpr int numVoices = 4;

/** Voices rendered together: one per lane of the lane kernels' vectors (LaneKernels). */
inline constexpr int numLanes = 4;

/** The oscillator and its anti-alias lowpass run at this many times the device rate; the voice
    keeps every oversamplingFactor-th sample. */
inline constexpr int oversamplingFactor = 16;

/** The most voices one render call groups into lane batches: an EnsembleSynthesiser holds at
    most this many, and they render in batches of numLanes. */
inline constexpr int maxRenderedVoices = 16;

/** Oscillators one note plays at most ("UNISON"). */
inline constexpr int maxUnison = 8;

/** Anti-alias lane groups (of numLanes chains each) one call of the oscillator kernel runs
    together: a note takes one chain, or two when it is stereo. */
inline constexpr int maxLaneGroups = maxRenderedVoices / numLanes;

/** One value per lane. */
template <typename T>
using PerLane = std::array<T, numLanes>;

/** Filter types of a voice's filter section: eight slopes (6 to 48 dB per octave) of each family,
    the one-pole cascade, the state-variable cascade and the ladder, in that order. */
inline constexpr int filterTypesPerFamily = 8;
inline constexpr int numFilterTypes = 3 * filterTypesPerFamily;

/** The cutoff range as 32-bit floats: 20 Hz and 22 000 Hz as semitones above 1 Hz. filterFreqMax
    is also how far the filter envelope sweeps the cutoff at full depth. */
inline constexpr float filterFreqMin = 51.8632f;
inline constexpr float filterFreqMax = 173.10281f;

/** The shortest stretch the synthesiser renders between two MIDI events: a block is split at every
    event, so each takes effect at the sample it was sent for, wherever the host's blocks fall (the
    framework's synthesiser otherwise handles events closer than its minimum early, at the start of
    the stretch they fall in). */
inline constexpr int midiSubBlockSamples = 1;

/** Semitone ratio used wherever a pitch in semitones becomes a frequency ratio. */
inline constexpr double semitoneRatio = 1.059463;
} // namespace velmora
