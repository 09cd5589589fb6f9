/*
 * Locates preset files by kind and list index, loads their raw bytes and keeps one current name
 * per kind. getList scans the folder that getFolder provides, and read scans again to turn an
 * index into a name and then a path. readMainPresetFile takes a path directly instead, and is the
 * one reader here that also checks the content.
 */
#include "state/PresetStore.h"

#include "state/ProductIdentity.h"

#include "files/FileNames.h"
#include "files/SafeFileWrite.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace velmora
{
namespace
{
bool validKind (int kind) { return juce::isPositiveAndBelow (kind, (int) numPresetKinds); }
}

juce::File PresetStore::getFolder (int kind) const
{
    // The kind indexes the folder table below, so it must be 0 to 3.
    if (! validKind (kind))
        return {};

    auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (folder == juce::File())
        return {};

    // Missing levels are created even for a caller that only lists or reads; kind 1 ends in
    // "Presets/ArcPhase Presets".
    for (const auto* level : { companyName, productName, "Presets", presetKindFolders[(size_t) kind] })
    {
        folder = folder.getChildFile (level);
        if (! folder.isDirectory())
            folder.createDirectory(); // failures show later, when reading or writing fails
    }
    return folder;
}

juce::StringArray PresetStore::getList (int kind) const
{
    juce::StringArray list;
    const auto folder = getFolder (kind);
    if (folder == juce::File())
        return list;

    // Hidden files count too: a preset may be called ".vlmarc". Scan order, no sorting.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, presetWildcards[(size_t) kind], juce::File::FollowSymlinks::no))
        list.add (nameWithoutExtension (file));
    return list;
}

std::optional<PresetStore::File> PresetStore::read (int kind, int itemIndex) const
{
    const auto folder = getFolder (kind);
    if (folder == juce::File())
        return std::nullopt;

    File preset;
    // The index applies to the folder as it is now: files added or removed since the caller's list
    // was made can shift it.
    preset.name = getList (kind)[itemIndex]; // empty when out of range
    const auto file = folder.getChildFile (preset.name + presetExtensions[(size_t) kind]);

    // The size is tested before loading, so an oversized file never reaches memory.
    if (! file.existsAsFile() || file.getSize() > maxFileBytes || ! file.loadFileAsData (preset.bytes))
        return std::nullopt;
    return preset;
}

bool PresetStore::write (const juce::File& file, const juce::MemoryBlock& bytes)
{
    return file != juce::File() && writeFileSafely (file, bytes.getData(), bytes.getSize());
}

const juce::String& PresetStore::getName (int kind) const noexcept
{
    // A reference has to refer to some entry, so an unknown kind is clamped: -1 gives the main
    // preset's name, 9 the Sine one. setName ignores such a kind instead.
    return names[(size_t) juce::jlimit (0, (int) numPresetKinds - 1, kind)];
}

void PresetStore::setName (int kind, const juce::String& name)
{
    if (validKind (kind))
        names[(size_t) kind] = name;
}
juce::String PresetStore::readMainPresetFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    const auto quoted = "\"" + file.getFullPathName() + "\"";
    if (! file.existsAsFile())
        return "The preset " + quoted + " does not exist.";
    if (file.getSize() > maxFileBytes)
        return "The preset " + quoted + " is too large (over 64 MB).";
    if (! file.loadFileAsData (bytes))
        return "The preset " + quoted + " cannot be read.";

    // The instrument restores a damaged state silently; a file that is not a state at all is
    // worth telling the user about.
    const auto* begin = static_cast<const char*> (bytes.getData());
    // A state block ends its JSON text with a 0 byte, so parsing stops there; bytes still keeps
    // the whole file.
    const auto* nul = static_cast<const char*> (std::memchr (begin, 0, bytes.getSize()));
    const auto* end = nul != nullptr ? nul : begin + bytes.getSize();
    // With exceptions off, malformed text gives a discarded value, tested next.
    const auto document = nlohmann::json::parse (begin, end, nullptr, false);
    if (document.is_discarded() || ! document.is_object() || ! document.contains ("setting"))
        return "The file " + quoted + " is not a Velmora main preset.";
    return {};
}
} // namespace velmora
