#include "bank/model/PresetNames.h"

#include "bank/model/PresetResult.h"

namespace velmora
{
juce::String presetNameForFileName (const juce::String& fileName)
{
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

juce::String presetNameForFile (const juce::File& file)
{
    return presetNameForFileName (file.getFileName());
}

juce::String presetMessageTitle (PresetStatus status)
{
    switch (status)
    {
        case PresetStatus::unreadable:  return juce::translate ("Preset error");
        case PresetStatus::undecodable: return juce::translate ("Error");
        case PresetStatus::writeFailed: return juce::translate ("replace");
        case PresetStatus::ok:          break;
    }
    return {};
}

juce::String presetMessageText (PresetStatus status)
{
    switch (status)
    {
        case PresetStatus::unreadable:  return {};
        case PresetStatus::undecodable: return juce::translate ("error.");
        case PresetStatus::writeFailed: return juce::translate ("failed... ");
        case PresetStatus::ok:          break;
    }
    return {};
}
} // namespace velmora
