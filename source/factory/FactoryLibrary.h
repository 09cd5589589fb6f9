#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/WaveFrame.h"
#include "state/PresetInfo.h"

namespace velmora
{
/** The factory presets' categories, in menu order. */
inline constexpr std::array<const char*, 9> factoryCategories { "Init", "Bass", "Lead", "Keys", "Pluck",
                                                                 "Pad", "Sequence", "Texture", "FX" };

/** What the browser shows of a factory preset (its "info" member). */
struct FactoryPresetInfo
{
    juce::String name;          ///< unique within its category
    juce::String category;      ///< one of factoryCategories
    juce::String description;   ///< one line
    juce::String modWheel;      ///< what the mod wheel does ("" when nothing)
    juce::String aftertouch;    ///< what aftertouch does ("" when nothing)
    std::array<juce::String, PresetInfo::numMacroTexts> macros; ///< what each macro does ("" when nothing)

    /** The same texts as a preset's "info" (without the name). */
    PresetInfo toPresetInfo() const { return { category, description, modWheel, aftertouch, macros }; }
};

/** The factory presets and wavetables built into the binary: read-only, always there. The content
    is made at build time by tools/velmora-factory and embedded as one blob; a binary that never
    installs it sees an empty library. Listing is cheap (an index read once at install); a preset's
    or wavetable's payload is decompressed when it is read. Reading: any thread. */
class FactoryLibrary
{
public:
    /** The installed library (empty until installEmbedded ran). */
    static const FactoryLibrary& get();

    /** Takes the embedded blob (it must outlive the program, as a binary's own data does). Call
        once at start-up, before other threads read the library; later calls change nothing. A blob
        that does not decode leaves the library empty. */
    static void installEmbedded (const void* blob, size_t sizeInBytes);

    int getNumPresets() const noexcept;
    /** index 0 .. getNumPresets() - 1. Presets are ordered by category (factoryCategories order),
        then by name. */
    const FactoryPresetInfo& getPresetInfo (int index) const;
    /** The index of the preset of that category and name, or -1. */
    int findPreset (const juce::String& category, const juce::String& name) const;
    /** The index named "Factory/<Category>/<Name>", or -1. */
    int findPresetByPath (const juce::String& path) const;
    /** "Factory/<Category>/<Name>". */
    juce::String getPresetPath (int index) const;
    /** The preset as main-preset bytes (JSON text and one 0 byte), as a saved main preset holds
        them, with its "info" member; nothing when the index is out of range. */
    std::optional<juce::MemoryBlock> readPreset (int index) const;

    int getNumWavetables() const noexcept;
    juce::String getWavetableName (int index) const;
    int getWavetableFrameCount (int index) const;
    int findWavetable (const juce::String& name) const;
    /** The wavetable's frames; empty when the index is out of range. */
    std::vector<WaveFrame> readWavetable (int index) const;
    /** One line on how the wavetable was made ("" when the index is out of range). */
    juce::String getWavetableDescription (int index) const;
    /** The checksum of the frames as the generator made them (factoryBlob::checksum); 0 when the
        index is out of range. */
    uint64_t getWavetableChecksum (int index) const;

    /** Reads a blob's index into this library (payloads stay in the blob, which must outlive the
        library). False, and the library empty, when the blob does not decode. Before other threads
        read this library. */
    bool read (const void* blob, size_t sizeInBytes);

    FactoryLibrary();
    ~FactoryLibrary();

private:
    struct Content;
    std::unique_ptr<Content> content;

    JUCE_DECLARE_NON_COPYABLE (FactoryLibrary)
};

/** Installs the blob embedded in this binary (defined by the factory data library that the plug-in,
    the tools and the tests link; the generator itself links none). */
void installFactoryContent();
} // namespace velmora
