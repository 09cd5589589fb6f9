#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** What a preset operation did. Failures carry the message box the caller shows; the model
    itself never opens a window. */
enum class PresetStatus
{
    ok,
    unreadable,   ///< the file is missing or cannot be read: "Preset error", empty message
    undecodable,  ///< a designer preset that is not valid JSON or lacks curve data: "Error" / "error."
    writeFailed   ///< saving did not complete: "replace" / "failed... "
};

struct PresetResult
{
    PresetStatus status = PresetStatus::ok;

    /** How many "Error" boxes a designer load raises: a Sine preset decodes its two curves
        independently, so a broken file can fail twice. */
    int decodeFailures = 0;

    bool succeeded() const noexcept { return status == PresetStatus::ok; }
};

/** The message box title and text for a failed status, passed through juce::translate. */
juce::String presetMessageTitle (PresetStatus status);
juce::String presetMessageText (PresetStatus status);
} // namespace velmora
