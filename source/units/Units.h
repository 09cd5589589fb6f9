#pragma once

#include <cmath>

/** The units the instrument's numbers are in and the conversions between them, defined once for
    the engine, the parameter table and the value texts. Each conversion is the arithmetic the
    instrument has always done, to the bit (single or double precision as written). */
namespace velmora
{
/** One semitone as a frequency ratio, as the cutoff, the pitch bend and the cutoff's text compute
    it: 1.059463, 2^(1/12) cut after six decimals. The difference is kept on purpose (the
    instrument's sound rests on it); a note's own pitch uses the exact 2^((note - 69) / 12). */
inline constexpr double semitoneRatio = 1.059463;

/** "FILTER_FREQ" counts semitones above 1 Hz. Its range, as 32-bit floats: 20 Hz and 22 000 Hz.
    filterFreqMax is also how far the filter envelope sweeps the cutoff at full depth. */
inline constexpr float filterFreqMin = 51.8632f;
inline constexpr float filterFreqMax = 173.10281f;
/** The cutoff a voice's filter runs at is kept within these, whatever the envelope adds. */
inline constexpr float cutoffHertzMin = 20.0f, cutoffHertzMax = 22000.0f;

/** Semitones above 1 Hz as hertz, in single precision (the filter's cutoff and its text). */
inline float semitonesToHertz (float semitones) noexcept
{
    return std::pow ((float) semitoneRatio, semitones);
}

/** Hertz as semitones above 1 Hz (a typed cutoff); the inverse of semitonesToHertz. */
inline double hertzToSemitones (double hertz) noexcept
{
    return std::log (hertz) / std::log (semitoneRatio);
}

/** A level in decibels at or below which the output is silent ("MASTER_VOLUME"). */
inline constexpr float silenceDb = -100.0f;

/** Decibels as a gain, in single precision; silenceDb and below mute. */
inline float decibelsToGain (float decibels) noexcept
{
    return decibels > silenceDb ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

/** The pitch wheel's centre position (of 0 .. 16383) and one position's share of its half range
    (1 / 8192, as a float). */
inline constexpr int pitchWheelCentre = 8192;
inline constexpr float pitchWheelStep = 1.0f / 8192.0f;

/** A wheel position as a bend in [-1, 1), computed in single precision. */
inline double pitchWheelToBend (int position) noexcept
{
    return (double) ((float) (position - pitchWheelCentre) * pitchWheelStep);
}

inline constexpr double centsPerOctave = 1200.0;

/** Concert pitch: the note number of A above middle C and its frequency. */
inline constexpr int concertPitchNote = 69;
inline constexpr double concertPitchHertz = 440.0;
inline constexpr double semitonesPerOctave = 12.0;
inline constexpr double centsPerSemitone = 100.0;

/** A note number's frequency in equal temperament, exactly 2^((note - 69) / 12) times 440 Hz. */
inline double noteToHertz (int note) noexcept
{
    return concertPitchHertz * std::pow (2.0, (double) (note - concertPitchNote) / semitonesPerOctave);
}
} // namespace velmora
