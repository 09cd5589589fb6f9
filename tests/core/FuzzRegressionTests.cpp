// Replays the fuzzers' seed corpora and every input they once crashed on (kept in
// tests/data/fuzz-regressions and tests/data/fuzz-regressions-wavetable): a state must load, keep
// the processor's promises, save and play; a wavetable file must be refused or read as promised.
#include <gtest/gtest.h>

#include "../fuzz/FuzzInput.h"
#include "../fuzz/WavetableFuzzInput.h"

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

// The wavetable reader's seeds and kept inputs: each is refused with a sentence or read into frames
// that keep the reader's promises (tests/fuzz/WavetableFuzzInput.h).
TEST (FuzzRegressions, WavetableSeedsAndKeptInputsKeepTheReadersPromises)
{
    for (const auto& [folder, minimum] : { std::pair { juce::File (VELMORA_TEST_DATA_DIR).getSiblingFile ("fuzz").getChildFile ("wavetable-seeds"), 7 },
                                           std::pair { juce::File (VELMORA_TEST_DATA_DIR).getChildFile ("fuzz-regressions-wavetable"), 5 } })
    {
        const auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
        EXPECT_GE (files.size(), minimum) << folder.getFullPathName();
        for (const auto& file : files)
        {
            if (file.getFileName() == "README")
                continue;
            juce::MemoryBlock bytes;
            ASSERT_TRUE (file.loadFileAsData (bytes));
            EXPECT_TRUE (velmora::fuzz::applyWavetableInput (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize()))
                << file.getFileName();
        }
    }
}
