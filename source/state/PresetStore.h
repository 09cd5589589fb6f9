#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "state/StateCodec.h"

namespace velmora
{
/** Preset files: one folder per preset kind under the user's documents folder
    (Documents/Thistledown Reed/Velmora/Presets/<kind folder>), listed by extension in scan order,
    read by list index and written into a file the caller's dialog chose, plus the current preset
    name of each kind. What a file holds is the StateCodec's business; this class only finds,
    reads and writes files. Message thread only. */
class PresetStore
{
public:
    /** A preset file's name and content. */
    struct File
    {
        juce::String name;
        juce::MemoryBlock bytes;
    };

    /** The kind's folder, created if missing; an invalid File when the kind is unknown or there is
        no documents folder. */
    juce::File getFolder (int kind) const;

    /** Names of the kind's preset files, in scan order (hidden files count too). */
    juce::StringArray getList (int kind) const;

    /** Reads entry itemIndex of a fresh list. Nothing when the kind is unknown, the entry does not
        exist, or the file is unreadable or larger than any real preset. */
    std::optional<File> read (int kind, int itemIndex) const;

    /** Writes bytes into file through a temporary file that replaces it only when complete. */
    static bool write (const juce::File& file, const juce::MemoryBlock& bytes);

    /** Reads a main preset file named on a command line into bytes. Empty on success, else one
        sentence: the file does not exist, is larger than maxFileBytes, cannot be read, or is not
        a main preset at all (no JSON object with "setting" before its 0 byte). */
    static juce::String readMainPresetFile (const juce::File& file, juce::MemoryBlock& bytes);

    /** The current preset name of each kind, stored with the state. */
    PresetNameList& getNames() noexcept { return names; }
    const juce::String& getName (int kind) const noexcept;
    void setName (int kind, const juce::String& name);

    /** Larger than any real preset (a full bank is about 1.6 MB); a bigger file is treated as
        unreadable instead of being loaded into memory. */
    static constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;

private:
    PresetNameList names;
};
} // namespace velmora
