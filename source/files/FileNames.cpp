/*
 * Strips the last extension from a name; the juce::File overload hands its bare file name to the
 * string one.
 */
#include "files/FileNames.h"

namespace velmora
{
juce::String nameWithoutExtension (const juce::String& fileName)
{
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

juce::String nameWithoutExtension (const juce::File& file)
{
    return nameWithoutExtension (file.getFileName());
}
} // namespace velmora
