// Replays the fuzzers' seed corpora, their minimised corpora (the inputs a long run found that reach
// code the seeds do not) and every input they once crashed on (kept in tests/data/fuzz-regressions
// and tests/data/fuzz-regressions-wavetable): a state must load, keep
// the processor's promises, save and play; a wavetable file must be refused with a sentence or read
// into frames that keep the reader's promises.
#include <gtest/gtest.h>

#include "../fuzz/FuzzInput.h"
#include "../fuzz/WavetableFuzzInput.h"

namespace
{
using ApplyInput = bool (*) (const uint8_t*, size_t);

void replayFolder (const juce::File& folder, int minimumFiles, ApplyInput apply)
{
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    EXPECT_GE (files.size(), minimumFiles) << folder.getFullPathName();
    for (const auto& file : files)
    {
        if (file.getFileName() == "README")
            continue;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_TRUE (apply (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize())) << file.getFileName();
    }
}

const juce::File dataFolder (VELMORA_TEST_DATA_DIR);
const juce::File fuzzFolder = dataFolder.getSiblingFile ("fuzz");
} // namespace

TEST (FuzzRegressions, SeedCorpusLoadsCleanly)
{
    replayFolder (fuzzFolder.getChildFile ("seeds"), 7, velmora::fuzz::applyInput);
}

TEST (FuzzRegressions, KeptCrashInputsLoadCleanly)
{
    replayFolder (dataFolder.getChildFile ("fuzz-regressions"), 1, velmora::fuzz::applyInput);
}

TEST (FuzzRegressions, WavetableSeedsAndKeptInputsKeepTheReadersPromises)
{
    replayFolder (fuzzFolder.getChildFile ("wavetable-seeds"), 7, velmora::fuzz::applyWavetableInput);
    replayFolder (dataFolder.getChildFile ("fuzz-regressions-wavetable"), 5, velmora::fuzz::applyWavetableInput);
}

TEST (FuzzRegressions, MinimisedCorporaKeepThePromises)
{
    replayFolder (fuzzFolder.getChildFile ("state-corpus"), 100, velmora::fuzz::applyInput);
    replayFolder (fuzzFolder.getChildFile ("wavetable-corpus"), 100, velmora::fuzz::applyWavetableInput);
}
