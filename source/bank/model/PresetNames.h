#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** The preset name of a file: its file name up to (not including) the last ".", unless that
    would leave nothing (no "." at all, or the only "." leads the name), then the whole name.
    "Bright.velmora" -> "Bright", "a.b.vlmarc" -> "a.b", ".vlmarc" -> ".vlmarc". */
juce::String presetNameForFile (const juce::File& file);

/** The same rule on a bare file name (text after the last path separator). */
juce::String presetNameForFileName (const juce::String& fileName);
} // namespace velmora
