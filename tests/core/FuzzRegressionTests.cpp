// Replays the fuzzer's seed corpus and every input it once crashed on (kept in
// tests/data/fuzz-regressions): each must load, keep the processor's promises, save and play.
#include <gtest/gtest.h>

#include "../fuzz/FuzzInput.h"

namespace
{
void replayFolder (const juce::File& folder, int minimumFiles)
{
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    EXPECT_GE (files.size(), minimumFiles) << folder.getFullPathName();
    for (const auto& file : files)
    {
        if (file.getFileName() == "README")
            continue;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_TRUE (velmora::fuzz::applyInput (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize()))
            << file.getFileName();
    }
}
} // namespace

TEST (FuzzRegressions, SeedCorpusLoadsCleanly)
{
    replayFolder (juce::File (VELMORA_TEST_DATA_DIR).getSiblingFile ("fuzz").getChildFile ("seeds"), 7);
}

TEST (FuzzRegressions, KeptCrashInputsLoadCleanly)
{
    replayFolder (juce::File (VELMORA_TEST_DATA_DIR).getChildFile ("fuzz-regressions"), 1);
}
