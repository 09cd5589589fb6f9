#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "bank/WavetableBank.h"
#include "design/DesignerSet.h"
#include "design/LfoCurveSet.h"
#include "parameters/ParameterTable.h"
#include "state/PresetInfo.h"
#include "state/PresetKind.h"
#include "state/SoundSnapshot.h"
#include "state/StoredCurves.h"

#include <optional>

namespace velmora
{
/** The current preset name of each preset kind (empty until one is loaded or saved). */
using PresetNameList = std::array<juce::String, numPresetKinds>;

/** The instrument's stored form: the plug-in state (also the content of a main preset) and the
    designer preset blocks, as JSON text followed by one 0 byte, read and written against the parts
    that hold the data: the parameters, the bank, the designers and the preset names.

    The state holds "setting" (the stored parameters), the four curves with their rate parameters,
    the LFOs' drawn shapes that differ from the default ramp ("MSEG_LFO1" .. "MSEG_LFO3"; a missing
    one reads as the default, a malformed one is repaired and never stops the reading), "Wavetable" (the bank: encoded frames, count, index), "Waveform" (the designers' output frames)
    "preset_name" and, only when it holds something, "info" (the preset's category, description and
    what its controllers and macros do; a state without it restores an empty info). Writing is pretty-printed with sorted keys; a parameter stored only when
    changed (ParameterSpec::storedWhenChanged) is left out while it holds its default. Reading
    applies the document in that order (those parameters after the curves, as their defaults where
    they are missing) and stops silently at the first other member it cannot decode, keeping what
    it applied before; whatever the input, the bank and the curves keep their invariants and no size field
    decides an allocation. Message thread only. */
class StateCodec
{
public:
    StateCodec (juce::AudioProcessorValueTreeState& parameters, WavetableBank& bank,
                DesignerSet& designers, LfoCurveSet& lfoCurves, PresetNameList& presetNames, PresetInfo& presetInfo);

    /** Appends the whole state. When debugCopyPath is an absolute path, the text is also
        written there. */
    void writeState (juce::MemoryBlock& destData) const;
    /** Restores as much of a state block as decodes (see above). The caller re-chooses the played
        frame afterwards ("OSC_SELECT" may have changed) and republishes the LFO curves. */
    void readState (const void* data, int sizeInBytes);

    /** Appends the compact designer block of preset kind 1..3 (its curves and rate parameter). */
    void writeDesignerBlock (juce::MemoryBlock& destData, int kind) const;
    /** Reads one curve of a designer block into its designer's point list (repaired into a valid
        curve whatever was read) and, when the curve decoded completely, its rate parameter. The
        caller republishes the curve and recalculates the designer. False when it cannot be
        decoded. */
    bool readDesignerCurve (const void* data, int sizeInBytes, CurveSlot slot);

    /** What the live parts sound like now (see SoundSnapshot). */
    SoundSnapshot captureSnapshot() const;
    /** What the live parts would sound like after restoring the block, decoded without touching
        them; nothing when the block does not decode completely. */
    std::optional<SoundSnapshot> decodeSnapshot (const void* data, int sizeInBytes) const;
    /** Whether the live parts still sound as the snapshot says: every compared parameter, curve
        point, frame and the index equal. Allocates nothing. */
    bool matchesSnapshot (const SoundSnapshot& snapshot) const;

    /** The "info" member a block carries (empty when it has none or does not parse). */
    static PresetInfo readInfo (const void* data, int sizeInBytes);
    /** Puts info into document as its "info" member (only the fields that hold something), or
        nothing when it is empty. */
    static void writeInfo (nlohmann::json& document, const PresetInfo& info);

    /** Developer setting: when not empty, every written state is also written to this file. */
    juce::String debugCopyPath;

private:
    void writeCurve (nlohmann::json& document, CurveSlot slot) const;
    bool readCurve (const nlohmann::json& document, CurveSlot slot);
    void writeLfoCurves (nlohmann::json& document) const;
    void readLfoCurves (const nlohmann::json& document);
    void writeFrames (nlohmann::json& document) const;
    bool readFrames (const nlohmann::json& document);
    float parameterValue (const char* id) const;
    /** The raw value a parameter holds at its default (what "stored when changed" compares with). */
    float heldDefault (Param p) const;
    void setParameter (const char* id, float value);

    juce::AudioProcessorValueTreeState& parameters;
    WavetableBank& bank;
    DesignerSet& designers;
    LfoCurveSet& lfoCurves;
    PresetNameList& names;
    PresetInfo& info;
};
} // namespace velmora
