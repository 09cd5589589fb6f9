/*
 * Turns a failed preset status into the title and text of its message box, translated at the time
 * of the call.
 */
#include "state/PresetResult.h"

namespace velmora
{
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
        // This failure has a title but no text, so an empty text alone does not mean success.
        case PresetStatus::unreadable:  return {};
        case PresetStatus::undecodable: return juce::translate ("error.");
        case PresetStatus::writeFailed: return juce::translate ("failed... ");
        case PresetStatus::ok:          break;
    }
    return {};
}
} // namespace velmora
