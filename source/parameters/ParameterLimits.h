#pragma once

/** The counts the parameter table's ranges are made of, which the engine sizes itself by. */
namespace velmora
{
/** "FILTER_TYPE": eight slopes (6 to 48 dB per octave) of each family, the one-pole cascade, the
    state-variable cascade and the ladder, in that order. */
inline constexpr int filterTypesPerFamily = 8;
inline constexpr int numFilterTypes = 3 * filterTypesPerFamily;

/** "VOICES": notes that sound at once, defaultVoices at first, up to maxVoices. */
inline constexpr int defaultVoices = 4;
inline constexpr int maxVoices = 16;

/** "UNISON": oscillators one note plays, up to maxUnison. */
inline constexpr int maxUnison = 8;
} // namespace velmora
