/*
 * Writes a part file beside the target and then moves it over the target, so a failure while
 * writing leaves the old target untouched. PartFile deletes the part file unless the move
 * succeeded.
 */
#include "files/SafeFileWrite.h"

namespace velmora
{
PartFile::PartFile (const juce::File& targetFile)
    : target (targetFile),
      file (targetFile.getParentDirectory().getNonexistentChildFile ("." + targetFile.getFileName(), ".part", false))
{
}

PartFile::~PartFile()
{
    if (! renamed)
        file.deleteFile();
}

bool PartFile::putInPlace()
{
    renamed = file.replaceFileIn (target);
    return renamed;
}

bool writeFileSafely (const juce::File& target, const std::function<bool (juce::FileOutputStream&)>& writeContent)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    PartFile part (target);
    {
        // The inner scope closes the stream before the move below.
        juce::FileOutputStream out (part.getFile());
        if (! out.openedOk())
            return false;
        if (! writeContent (out))
            return false;
        // Flushing first lets errors from buffered data show in the status.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    return part.putInPlace();
}

bool writeFileSafely (const juce::File& target, const void* data, size_t numBytes)
{
    return writeFileSafely (target, [&] (juce::FileOutputStream& out) { return out.write (data, numBytes); });
}
} // namespace velmora
