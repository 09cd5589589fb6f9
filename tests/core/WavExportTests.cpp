// WAV export: the exact bytes of one frame, clipping, the numbered series of a bank, and that a
// target is replaced whole or not at all.
#include <gtest/gtest.h>

#include "files/WavExport.h"

#include <cmath>
#include <cstring>

using namespace velmora;

namespace
{
// Gives each test its own folder and deletes it on scope exit, which also covers the early return
// of a failed ASSERT.
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    // Initialised before the constructor body runs, so the path is already chosen when
    // createDirectory is called.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("velmora-wav", "", false);
};

// A failed read isn't reported; the block then stays empty. The layout tests therefore assert the
// size before they look at any offset.
juce::MemoryBlock load (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// These readers don't check bounds: the block must reach past the last byte asked for.
uint32_t le32 (const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }
uint16_t le16 (const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + at); }
std::string tag (const juce::MemoryBlock& b, size_t at) { return std::string (static_cast<const char*> (b.getData()) + at, 4); }
// Mono 24-bit samples take three bytes each, with the sign extended to int. Index 2047 starts at
// 104 + 6141 = 6245, the last three bytes of a 6248-byte file.
int sample24 (const juce::MemoryBlock& b, int index) { return juce::ByteOrder::littleEndian24Bit (static_cast<const char*> (b.getData()) + 104 + 3 * index); }

constexpr size_t dataStart = 104;

/** What JUCE's writer stores: the sample clipped to -1..+1, scaled to 32 bits (2^31 - 1) and
    rounded, then its top 24 bits. So +1.5 gives 0x7fffff and -1.5 gives -0x800000. */
int writerValue (float sample)
{
    // Computed in double because a float can't hold 2147483647 exactly. 0.5 gives 1073741823.5,
    // which rounds to 1073741824 and after the shift is 0x400000.
    const double scaled = std::round (juce::jlimit (-1.0, 1.0, (double) sample) * 2147483647.0);
    // The shift rounds down, also for negative values: -2147483647 becomes -8388608, which is how
    // -1.0 reaches -0x800000.
    return (int) scaled >> 8;
}
} // namespace

TEST (WavExport, ZeroFrameGivesTheExactMono24BitLayout)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("zero.wav");
    ASSERT_TRUE (exportWaveform (WaveFrame {}, file));

    const auto b = load (file);
    // 104 header bytes plus 2048 samples of 3 bytes (6144).
    ASSERT_EQ (b.getSize(), 6248u);
    EXPECT_EQ (tag (b, 0), "RIFF");
    // The RIFF size leaves out its own eight header bytes: 6248 - 8.
    EXPECT_EQ (le32 (b, 4), 6240u);
    EXPECT_EQ (tag (b, 8), "WAVE");
    EXPECT_EQ (tag (b, 12), "JUNK");
    // The 52 bytes of padding fill offsets 20 to 71, so the fmt chunk starts at 72.
    EXPECT_EQ (le32 (b, 16), 52u);
    EXPECT_EQ (tag (b, 72), "fmt ");
    EXPECT_EQ (le32 (b, 76), 16u);
    EXPECT_EQ (le16 (b, 80), 1u);        // PCM
    EXPECT_EQ (le16 (b, 82), 1u);        // mono
    EXPECT_EQ (le32 (b, 84), 44100u);
    // 44100 samples per second times the block of 3 bytes.
    EXPECT_EQ (le32 (b, 88), 132300u);   // byte rate
    EXPECT_EQ (le16 (b, 92), 3u);        // block align
    EXPECT_EQ (le16 (b, 94), 24u);
    EXPECT_EQ (tag (b, 96), "data");
    EXPECT_EQ (le32 (b, 100), 6144u);

    const auto* bytes = static_cast<const uint8_t*> (b.getData());
    for (size_t i = 20; i < 72; ++i)
        ASSERT_EQ (bytes[i], 0) << "JUNK payload";
    for (size_t i = dataStart; i < b.getSize(); ++i)
        ASSERT_EQ (bytes[i], 0) << "sample byte " << i;
}

TEST (WavExport, SamplesAreScaledAndClippedByTheWriter)
{
    TempFolder temp;
    WaveFrame frame {};
    frame[0] = 1.5f;
    frame[1] = -1.5f;
    frame[2] = 0.5f;
    frame[3] = 1.0f;
    // The last sample of the frame, to show that the data runs to the end.
    frame[2047] = -0.25f;
    const auto file = temp.folder.getChildFile ("clip.wav");
    ASSERT_TRUE (exportWaveform (frame, file));

    const auto b = load (file);
    ASSERT_EQ (b.getSize(), 6248u);
    EXPECT_EQ (sample24 (b, 0), 0x7fffff);
    EXPECT_EQ (sample24 (b, 1), -0x800000);
    EXPECT_EQ (sample24 (b, 2), 0x400000);
    EXPECT_EQ (sample24 (b, 3), 0x7fffff);
    EXPECT_EQ (sample24 (b, 2047), -0x200000);
}

TEST (WavExport, ReplacesAnExistingFileWholeAndRefusesImpossibleTargets)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("old.wav");
    // The old file is much longer than the new one, so any tail left behind would show in the
    // size.
    ASSERT_TRUE (file.replaceWithData (std::string (50000, 'x').data(), 50000));
    ASSERT_TRUE (exportWaveform (WaveFrame {}, file));
    EXPECT_EQ (file.getSize(), 6248);
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";

    EXPECT_FALSE (exportWaveform (WaveFrame {}, juce::File()));
    // The parent folder doesn't exist, and the export must fail instead of creating it.
    EXPECT_FALSE (exportWaveform (WaveFrame {}, temp.folder.getChildFile ("missing/x.wav")));
    EXPECT_FALSE (exportWaveform (WaveFrame {}, temp.folder)) << "a folder is not a file";
}

TEST (WavExport, SeriesNamesReadAsThreeDigits)
{
    // Only names are worked out here; nothing at this path is read or written.
    const juce::File chosen ("/some/where/Table.wav");
    const std::pair<int, const char*> cases[] {
        { 1, "Table 001.wav" }, { 9, "Table 009.wav" }, { 10, "Table 010.wav" }, { 99, "Table 099.wav" },
        { 100, "Table 100.wav" }, { 128, "Table 128.wav" },
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ (seriesFileFor (chosen, number), juce::File ("/some/where").getChildFile (name));
    // Only the last extension is taken off, so the dot inside a.b stays; a name without an
    // extension gets .wav.
    EXPECT_EQ (seriesFileFor (juce::File ("/x/a.b.wav"), 3).getFileName(), "a.b 003.wav");
    EXPECT_EQ (seriesFileFor (juce::File ("/x/Plain"), 12).getFileName(), "Plain 012.wav");
}

TEST (WavExport, ExportAllWritesTheNumberedSeriesAndNotTheChosenFile)
{
    TempFolder temp;
    std::vector<WaveFrame> frames (12);
    // Each frame gets its own first sample, so a file can be matched to its frame: number 007 is
    // index 6, with 0.07.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i][0] = 0.01f * (float) (i + 1);

    const auto chosen = temp.folder.getChildFile ("Table.wav");
    EXPECT_EQ (exportAllWaveforms (frames, chosen), 12);
    EXPECT_FALSE (chosen.exists());
    EXPECT_TRUE (temp.folder.getChildFile ("Table 001.wav").existsAsFile());
    EXPECT_TRUE (temp.folder.getChildFile ("Table 012.wav").existsAsFile());
    EXPECT_FALSE (temp.folder.getChildFile ("Table 013.wav").exists());
    EXPECT_EQ (sample24 (load (temp.folder.getChildFile ("Table 007.wav")), 0), writerValue (0.07f));

    std::vector<WaveFrame> full (128);
    EXPECT_EQ (exportAllWaveforms (full, chosen), 128);
    EXPECT_TRUE (temp.folder.getChildFile ("Table 100.wav").existsAsFile());
    EXPECT_TRUE (temp.folder.getChildFile ("Table 128.wav").existsAsFile());
    // The first series of 12 used the same names and was overwritten, so the folder holds 128
    // files and not 140.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 128);
}
