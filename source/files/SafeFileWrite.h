#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmora
{
/** A hidden sibling of a target file whose name ends in ".part", so a leftover after a crash is
    never taken for a preset or a WAV file by a folder scan. Deleted on destruction unless
    putInPlace() moved it over the target. */
class PartFile
{
public:
    explicit PartFile (const juce::File& target);
    ~PartFile();

    const juce::File& getFile() const noexcept { return file; }
    /** Renames the part file over the target (one rename() on POSIX). */
    bool putInPlace();

private:
    juce::File target, file;
    bool renamed = false;

    JUCE_DECLARE_NON_COPYABLE (PartFile)
};

/** Writes a file so that it is either replaced completely or left as it was: the content goes
    to a hidden temporary file beside the target, which is renamed over the target only when
    every byte (and the flush) succeeded. Returns false, leaving no temporary file, otherwise. */
bool writeFileSafely (const juce::File& target, const std::function<bool (juce::FileOutputStream&)>& writeContent);

/** writeFileSafely for a block of bytes. */
bool writeFileSafely (const juce::File& target, const void* data, size_t numBytes);
} // namespace velmora
