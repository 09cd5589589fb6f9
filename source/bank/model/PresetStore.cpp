// Preset files: one folder per kind under the user's documents folder, listed by extension,
// loaded by list index and saved into a file the caller's dialog chose. Failures come back as
// a PresetResult; the views turn them into message boxes.
#include "engine/PluginProcessor.h"

#include "bank/model/JsonValues.h"
#include "bank/model/PresetNames.h"
#include "bank/model/SafeFileWrite.h"
#include "design/model/ArcPhaseDesigner.h"
#include "design/model/ChirpPhaseDesigner.h"
#include "design/model/CurveRasteriser.h"
#include "design/model/CurveSlot.h"
#include "design/model/SineDesigner.h"

#include <nlohmann/json.hpp>

namespace velmora
{
namespace
{
using nlohmann::json;

/** Larger than any real preset (a full bank is about 1.6 MB); a bigger file is treated as
    unreadable instead of being loaded into memory. */
constexpr juce::int64 maxPresetFileBytes = 64 * 1024 * 1024;

bool validKind (int kind) { return juce::isPositiveAndBelow (kind, (int) presetKindFolders.size()); }

juce::String VelmoraAudioProcessor::* nameMemberForKind (int kind)
{
    switch (kind)
    {
        case 0: return &VelmoraAudioProcessor::mainPresetName;
        case 1: return &VelmoraAudioProcessor::arcPresetName;
        case 2: return &VelmoraAudioProcessor::chirpPresetName;
        case 3: return &VelmoraAudioProcessor::sinPresetName;
        default: return nullptr;
    }
}

/** Republishes the curve of `code` and recomputes its designer's frame, so a loaded designer
    preset sounds at once, with or without an editor open. */
void recalculateDesigner (VelmoraAudioProcessor& p, int code)
{
    const auto render = [&p] (size_t slot) { CurveRasteriser::render (*p.curvePointLists[slot], p.factorialTable, p.curveValues[slot]); };
    switch (code)
    {
        case 1: render (arcCurveSlot); ArcPhaseDesigner().recalculate (p); break;
        case 2: render (chirpCurveSlot); ChirpPhaseDesigner().recalculate (p); break;
        case 4:
        case 5: render (sinePitchCurveSlot); render (sineAmpCurveSlot); SineDesigner().recalculate (p); break;
        default: break;
    }
}

json parseBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return json (json::value_t::discarded);

    const auto* begin = static_cast<const char*> (data);
    const auto* nul = static_cast<const char*> (std::memchr (begin, 0, (size_t) sizeInBytes));
    try
    {
        return json::parse (begin, nul != nullptr ? nul : begin + sizeInBytes, nullptr, false);
    }
    catch (...)
    {
        return json (json::value_t::discarded);
    }
}
} // namespace

juce::File VelmoraAudioProcessor::getPresetFolder (int kind) const
{
    if (! validKind (kind))
        return {};

    auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (folder == juce::File())
        return {};

    for (const auto& level : { juce::String (companyName), getName(), juce::String ("Presets"),
                                      juce::String (presetKindFolders[(size_t) kind]) })
    {
        folder = folder.getChildFile (level);
        if (! folder.isDirectory())
            folder.createDirectory(); // failures show later, when reading or writing fails
    }
    return folder;
}

juce::StringArray VelmoraAudioProcessor::getPresetList (int kind) const
{
    juce::StringArray names;
    const auto folder = getPresetFolder (kind);
    if (folder == juce::File())
        return names;

    // Hidden files count too: a preset may be called ".vlmarc". Scan order, no sorting.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, presetWildcards[(size_t) kind], juce::File::FollowSymlinks::no))
        names.add (presetNameForFile (file));
    return names;
}

PresetResult VelmoraAudioProcessor::loadPreset (int kind, int itemIndex)
{
    const auto folder = getPresetFolder (kind);
    if (folder == juce::File())
        return { PresetStatus::unreadable, 0 };

    const auto name = getPresetList (kind)[itemIndex]; // empty when out of range
    const auto file = folder.getChildFile (name + presetExtensions[(size_t) kind]);

    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || file.getSize() > maxPresetFileBytes || ! file.loadFileAsData (bytes))
        return { PresetStatus::unreadable, 0 };

    const auto* data = bytes.getData();
    const int size = (int) bytes.getSize();

    if (kind == 0)
    {
        // A main preset is a state block; its failures are silent, like the host's restore.
        setStateInformation (data, size);
        return {};
    }

    this->*nameMemberForKind (kind) = name;

    int failures = 0;
    if (kind == 3)
    {
        // The two Sine curves are decoded independently: one may load while the other fails.
        failures += setDesignerState (data, size, 4) ? 0 : 1;
        failures += setDesignerState (data, size, 5) ? 0 : 1;
    }
    else
    {
        failures += setDesignerState (data, size, kind) ? 0 : 1;
    }

    return { failures > 0 ? PresetStatus::undecodable : PresetStatus::ok, failures };
}

void VelmoraAudioProcessor::getDesignerState (juce::MemoryBlock& destData, int kind) const
{
    if (kind < 1 || kind > 3)
        return;

    json document = json::object();
    if (kind == 3)
    {
        writeCurveJson (document, 4);
        writeCurveJson (document, 5);
    }
    else
    {
        writeCurveJson (document, kind);
    }

    const std::string text = document.dump (-1, ' ', false, json::error_handler_t::replace);
    destData.append (text.data(), text.size());
    const char terminator = 0;
    destData.append (&terminator, 1);
}

bool VelmoraAudioProcessor::setDesignerState (const void* data, int sizeInBytes, int code)
{
    const auto document = parseBlock (data, sizeInBytes);
    if (document.is_discarded())
        return false;

    bool read = false;
    try
    {
        read = readCurveJson (document, code);
    }
    catch (...)
    {
        read = false;
    }

    recalculateDesigner (*this, code);
    return read;
}

PresetResult VelmoraAudioProcessor::savePreset (int kind, const juce::File& file)
{
    const auto member = nameMemberForKind (kind);
    if (member == nullptr || file == juce::File())
        return { PresetStatus::writeFailed, 0 };

    // The name is taken first, so a main preset carries it inside its own state block.
    this->*member = presetNameForFile (file);

    juce::MemoryBlock data;
    if (kind == 0)
        getStateInformation (data);
    else
        getDesignerState (data, kind);

    if (! writeFileSafely (file, data.getData(), data.getSize()))
        return { PresetStatus::writeFailed, 0 };
    return {};
}
} // namespace velmora
