#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** The name a file is shown and saved under (a preset's name, the base of an exported frame's
    file name): its file name up to (not including) the last ".", unless that would leave nothing
    (no "." at all, or the only "." leads the name), then the whole name.
    "Bright.velmora" -> "Bright", "a.b.vlmarc" -> "a.b", ".vlmarc" -> ".vlmarc". */
juce::String nameWithoutExtension (const juce::File& file);

/** The same rule on a bare file name (text after the last path separator). */
juce::String nameWithoutExtension (const juce::String& fileName);
} // namespace velmora
