#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmora
{
/** Writes a file so that it is either replaced completely or left as it was: the content goes
    to a hidden temporary file beside the target, which is renamed over the target only when
    every byte (and the flush) succeeded. Returns false, leaving no temporary file, otherwise. */
bool writeFileSafely (const juce::File& target, const std::function<bool (juce::FileOutputStream&)>& writeContent);

/** writeFileSafely for a block of bytes. */
bool writeFileSafely (const juce::File& target, const void* data, size_t numBytes);
} // namespace velmora
