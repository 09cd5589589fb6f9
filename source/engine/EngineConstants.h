#pragma once

namespace velmora
{
/** Voices of the synthesiser: notes that sound at once. */
inline constexpr int numVoices = 4;

/** Filter types of a voice's filter section: eight slopes (6 to 48 dB per octave) of each of the
    one-pole cascade, the state-variable cascade and the ladder, in that order. */
inline constexpr int numFilterTypes = 24;

/** The cutoff range as 32-bit floats: 20 Hz and 22 000 Hz as semitones above 1 Hz. filterFreqMax
    is also how far the filter envelope sweeps the cutoff at full depth. */
inline constexpr float filterFreqMin = 51.8632f;
inline constexpr float filterFreqMax = 173.10281f;

/** Semitone ratio used wherever a pitch in semitones becomes a frequency ratio. */
inline constexpr double semitoneRatio = 1.059463;
} // namespace velmora
