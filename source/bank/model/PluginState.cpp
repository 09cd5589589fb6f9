// The plug-in state: one pretty-printed JSON document plus a 0 byte, written for the host and
// for main presets, and read back member by member. A decoding failure stops the restore where
// it happens and keeps what was applied before it; the bank and currentWave stay valid always.
#include "engine/PluginProcessor.h"

#include "bank/model/JsonValues.h"

#include <nlohmann/json.hpp>

namespace velmora
{
namespace
{
using nlohmann::json;
namespace jv = jsonvalues;

// Matches the member order of the processor; the names are read in this order on restore.
struct NameSlot { const char* key; juce::String VelmoraAudioProcessor::* member; };
constexpr NameSlot nameSlots[] {
    { "main_presetname", &VelmoraAudioProcessor::mainPresetName },
    { "arc_presetname", &VelmoraAudioProcessor::arcPresetName },
    { "chirp_presetname", &VelmoraAudioProcessor::chirpPresetName },
    { "sin_presetname", &VelmoraAudioProcessor::sinPresetName },
};

void writeDebugCopy (const juce::String& path, const std::string& text)
{
    // A developer aid: every failure is ignored, and only a full path is accepted so that a
    // relative setting never lands somewhere unexpected.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
    {
        out.write (text.data(), text.size());
        out.writeByte (0);
    }
}

bool setParameterFromJson (juce::AudioProcessorValueTreeState& apvts, const json& setting, const char* id)
{
    const auto* stored = jv::member (setting, id);
    if (stored == nullptr)
        return false;

    const auto value = jv::floatValue (*stored);
    if (! value)
        return false;

    // Through the value tree, so attachments and listeners follow the change.
    if (apvts.getParameter (id) != nullptr)
        apvts.getParameterAsValue (id).setValue (*value);
    return true;
}
} // namespace

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    json document = json::object();

    auto& setting = document["setting"];
    setting = json::object();
    for (const auto* id : settingParameterIds)
        setting[id] = (double) getRawParameter (id);

    for (const int code : curveKinds)
        writeCurveJson (document, code);

    writeWavetableJson (document);

    auto& names = document["preset_name"];
    names = json::object();
    for (const auto& slot : nameSlots)
        names[slot.key] = (this->*slot.member).toStdString();

    // `replace` only matters for text that is not valid UTF-8, which dump would otherwise throw on.
    const std::string text = document.dump (4, ' ', false, json::error_handler_t::replace);

    destData.append (text.data(), text.size());
    const char terminator = 0;
    destData.append (&terminator, 1);

    writeDebugCopy (stateDebugCopyPath, text);
}

void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    json document;
    if (data != nullptr && sizeInBytes > 0)
    {
        const auto* begin = static_cast<const char*> (data);
        const auto* nul = static_cast<const char*> (std::memchr (begin, 0, (size_t) sizeInBytes));
        const auto* end = nul != nullptr ? nul : begin + sizeInBytes;

        try
        {
            document = json::parse (begin, end, nullptr, false);
        }
        catch (...)
        {
            document = json (json::value_t::discarded);
        }
    }

    if (document.is_discarded() || document.is_null())
        return;

    const auto restore = [&]
    {
        const auto* setting = jv::member (document, "setting");
        if (setting == nullptr)
            return;

        for (const auto* id : settingParameterIds)
            if (! setParameterFromJson (apvts, *setting, id))
                return;

        for (const int code : curveKinds)
            if (! readCurveJson (document, code))
                return;

        if (! readWavetableJson (document))
            return;

        const auto* names = jv::member (document, "preset_name");
        if (names == nullptr)
            return;

        for (const auto& slot : nameSlots)
        {
            const auto* name = jv::stringMember (*names, slot.key);
            if (name == nullptr)
                return;
            this->*slot.member = juce::String::fromUTF8 (name->get_ref<const std::string&>().c_str());
        }
    };

    try
    {
        restore();
    }
    catch (...)
    {
        // Only running out of memory can get here; what was applied stays, as for any failure.
    }

    // Whatever happened above, the voices must not read through a stale pointer.
    updateCurrentWave();
}
} // namespace velmora
