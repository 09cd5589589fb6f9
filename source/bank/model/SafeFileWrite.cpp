#include "bank/model/SafeFileWrite.h"

namespace velmora
{
namespace
{
/** A hidden sibling of the target whose name ends in ".part", so a leftover after a crash is
    never taken for a preset or a WAV file by a folder scan. Removed unless renamed. */
struct PartFile
{
    explicit PartFile (const juce::File& target)
        : file (target.getParentDirectory().getNonexistentChildFile ("." + target.getFileName(), ".part", false)) {}
    ~PartFile() { if (! renamed) file.deleteFile(); }

    juce::File file;
    bool renamed = false;
};
} // namespace

bool writeFileSafely (const juce::File& target, const std::function<bool (juce::FileOutputStream&)>& writeContent)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    PartFile part (target);
    {
        juce::FileOutputStream out (part.file);
        if (! out.openedOk())
            return false;
        if (! writeContent (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // On POSIX this is one rename(), which replaces the target atomically.
    part.renamed = part.file.replaceFileIn (target);
    return part.renamed;
}

bool writeFileSafely (const juce::File& target, const void* data, size_t numBytes)
{
    return writeFileSafely (target, [&] (juce::FileOutputStream& out) { return out.write (data, numBytes); });
}
} // namespace velmora
