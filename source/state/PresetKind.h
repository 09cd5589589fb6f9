#pragma once

#include <array>

namespace velmora
{
/** Preset kinds: whole-instrument presets and one kind per designer (kind = source + 1). */
enum PresetKind : int
{
    mainPresetKind = 0,
    arcPresetKind = 1,
    chirpPresetKind = 2,
    sinePresetKind = 3,
    numPresetKinds = 4
};

/** The designer (source 0..2) of a designer preset kind (1..3). */
inline constexpr int sourceOfPresetKind (int kind) noexcept { return kind - arcPresetKind; }

/** Per preset kind: its folder under "Presets", its file extension and the matching wildcard. */
inline constexpr std::array<const char*, numPresetKinds> presetKindFolders { "Main Presets", "ArcPhase Presets", "ChirpPhase Presets", "SinePhase Presets" };
inline constexpr std::array<const char*, numPresetKinds> presetExtensions { ".velmora", ".vlmarc", ".vlmchi", ".vlmsin" };
inline constexpr std::array<const char*, numPresetKinds> presetWildcards { "*.velmora", "*.vlmarc", "*.vlmchi", "*.vlmsin" };
} // namespace velmora
