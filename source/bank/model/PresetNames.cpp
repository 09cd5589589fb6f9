/*
 * Strips a file down to its bare name, cutting at the last dot only when that dot's index exceeds
 * 0.
 */
#include "bank/model/PresetNames.h"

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
} // namespace velmora
