// Wavetable WAV files: writing and reading back, the frame-size rules, resampling of other cycle
// lengths, the 128-frame limit, the sample formats read, and every kind of bad file refused with one
// sentence. Files are built byte by byte (WavBuilder.h), not by the code under test.
#include <gtest/gtest.h>

#include "bank/WavetableBank.h"
#include "files/CycleResampler.h"
#include "files/WavetableFile.h"
#include "WavBuilder.h"

#include <cmath>
#include <filesystem>
#include <random>

using namespace velmora;
using namespace velmora::testing;

namespace
{
// The name t.wav only serves the error texts, which quote it.
WavetableImport decodeBytes (const Bytes& b) { return wavetableFile::decode (b.data(), b.size(), "t.wav"); }

// The seed is fixed, so a run can be repeated. The exact numbers may differ between standard
// libraries, which does no harm because the tests compare results with these same frames and not
// with stored values.
std::vector<WaveFrame> randomFrames (int count, float range, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (-range, range);
    std::vector<WaveFrame> frames ((size_t) count);
    for (auto& f : frames)
        for (auto& s : f)
            s = value (random);
    return frames;
}

/** Largest difference between a frame and a sine of harmonic h (amplitude a). */
double distanceFromSine (const WaveFrame& f, int h, double a = 1.0)
{
    // The reference sine starts at phase zero, so a frame with the right harmonic but a shifted
    // phase or another amplitude also gives a large distance. Taking the maximum instead of an
    // average keeps a single bad sample from being hidden.
    double worst = 0.0;
    for (int n = 0; n < frameSize; ++n)
        worst = std::max (worst, std::abs ((double) f[(size_t) n] - a * std::sin (2.0 * M_PI * h * n / frameSize)));
    return worst;
}

// Joins the cycles end to end in the order given, which is how the frames of a table lie in the
// data chunk.
std::vector<double> concat (const std::vector<std::vector<double>>& parts)
{
    std::vector<double> all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

uint32_t le32 (const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }
std::string id (const juce::MemoryBlock& b, size_t at) { return std::string (static_cast<const char*> (b.getData()) + at, 4); }

// A separate folder for each test, removed on scope exit. The tests count the files in it, so
// nothing else may be written there.
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("velmora-wt", "", false);
};
} // namespace

TEST (WavetableFile, RoundTripsFloatExactlyAndPcmWithinOneStep)
{
    const auto frames = randomFrames (5, 1.0f, 7);
    for (const int bits : { 32, 24, 16 })
    {
        const auto bytes = wavetableFile::encode (frames, bits);
        const auto back = wavetableFile::decode (bytes.getData(), bytes.getSize(), "t.wav");
        ASSERT_TRUE (back.succeeded()) << back.error;
        ASSERT_EQ (back.frames.size(), frames.size());
        EXPECT_EQ (back.sourceFrameSize, frameSize);
        // Float must come back bit for bit. PCM may be off by one step, 1 / 2^23 for 24 bits and 1
        // / 2^15 for 16 bits.
        const float step = bits == 32 ? 0.0f : bits == 24 ? 1.0f / 8388608.0f : 1.0f / 32768.0f;
        for (size_t f = 0; f < frames.size(); ++f)
            for (size_t n = 0; n < (size_t) frameSize; ++n)
                ASSERT_LE (std::abs (back.frames[f][n] - frames[f][n]), step) << bits << " bits, frame " << f << " sample " << n;
    }

    // PCM clips to full scale; float keeps what it is given, but never a value that is not finite.
    std::vector<WaveFrame> loud (1);
    loud[0][0] = 1.5f;
    loud[0][1] = -1.5f;
    loud[0][2] = std::numeric_limits<float>::infinity();
    loud[0][3] = std::nanf ("");
    const auto pcm = wavetableFile::encode (loud, 16);
    const auto pcmBack = wavetableFile::decode (pcm.getData(), pcm.getSize(), "t.wav");
    // The largest 16-bit value is 32767 while reading divides by 32768, so a clipped +1.5 comes
    // back just below 1. The negative side reaches -32768 and gives exactly -1.
    EXPECT_EQ (pcmBack.frames[0][0], 32767.0f / 32768.0f);
    EXPECT_EQ (pcmBack.frames[0][1], -1.0f);
    const auto flt = wavetableFile::encode (loud, 32);
    const auto fltBack = wavetableFile::decode (flt.getData(), flt.getSize(), "t.wav");
    // Float output isn't clipped, so 1.5 survives; infinity and NaN are written as 0.
    EXPECT_EQ (fltBack.frames[0][0], 1.5f);
    EXPECT_EQ (fltBack.frames[0][2], 0.0f);
    EXPECT_EQ (fltBack.frames[0][3], 0.0f);
}

TEST (WavetableFile, WritesMonoFloatWithTheFrameSizeChunkBeforeTheData)
{
    const auto frames = randomFrames (3, 1.0f, 1);
    const auto b = wavetableFile::encode (frames);
    EXPECT_EQ (id (b, 0), "RIFF");
    // The RIFF size counts everything after the first eight bytes.
    EXPECT_EQ (le32 (b, 4), b.getSize() - 8);
    EXPECT_EQ (id (b, 8), "WAVE");
    EXPECT_EQ (id (b, 12), "fmt ");
    // The four bytes at 20 hold two 16-bit fields: the format tag in the low half and the channel
    // count in the high half.
    EXPECT_EQ (le32 (b, 20) & 0xffff, 3u);       // IEEE float
    EXPECT_EQ (le32 (b, 20) >> 16, 1u);          // mono
    EXPECT_EQ (le32 (b, 24), 44100u);

    // Walk the chunks: fmt, fact, clm, data in that order, clm holding the convention's text.
    std::vector<std::string> order;
    // The first chunk follows the 12 bytes of RIFF, size and WAVE.
    size_t at = 12;
    std::string clmText;
    while (at + 8 <= b.getSize())
    {
        const auto size = le32 (b, at + 4);
        order.push_back (id (b, at));
        if (order.back() == "clm ")
            clmText.assign (static_cast<const char*> (b.getData()) + at + 8, size);
        // Skips the eight header bytes and the body, plus a pad byte when the size is odd, because
        // RIFF chunks start at even offsets.
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ (order, (std::vector<std::string> { "fmt ", "fact", "clm ", "data" }));
    EXPECT_EQ (clmText, "<!>2048 10000000 wavetable (Velmora)");
    // The walk must stop exactly at the end; a wrong chunk size or a missing pad byte would make
    // it miss.
    EXPECT_EQ (at, b.getSize());
    // The data chunk comes last, so its size field is the four bytes just before the 3 * 2048 * 4
    // = 24576 bytes of samples.
    EXPECT_EQ (le32 (b, b.getSize() - 3 * 2048 * 4 - 4), 3u * 2048u * 4u); // data size

    // Unsupported bit depths and an empty frame list both give an empty block, which the caller
    // has to check for.
    EXPECT_EQ (wavetableFile::encode (frames, 20).getSize(), 0u);
    EXPECT_EQ (wavetableFile::encode ({}, 32).getSize(), 0u);
}

TEST (WavetableFile, FrameSizeFromTheChunkElseWholeFramesElseOneCycle)
{
    // Builds one cycle of n samples holding a single harmonic at amplitude 0.5, so each decoded
    // frame can be recognised by its harmonic, whatever length it had in the file.
    const auto h = [] (int harmonic, int n = frameSize) { return sineCycle (n, harmonic, 0.5); };
    const struct
    {
        const char* name;
        // With no value, the file is written without a clm chunk, and the frame size must then
        // follow from the number of samples.
        std::optional<std::string> clm;
        std::vector<double> samples;
        // Each harmonic must fit both the source cycle and the frame. A 256-sample cycle holds
        // harmonics below 128, so 100 is near its limit; 1023 is the highest one below the Nyquist
        // limit of a 2048-sample frame.
        std::vector<int> harmonics; // of the frames read, each a sine of amplitude 0.5
        // The cycle length found in the file, before resampling: 600 for the single short cycle,
        // although the frame returned has 2048 samples.
        int sourceFrameSize;
    } cases[] {
        { "clm 2048", "<!>2048 10000000 wavetable (other)", concat ({ h (1), h (2), h (3) }), { 1, 2, 3 }, 2048 },
        { "no clm, two frames", std::nullopt, concat ({ h (5), h (7) }), { 5, 7 }, 2048 },
        { "no clm, one short cycle", std::nullopt, h (3, 600), { 3 }, 600 },
        { "clm 256 upsampled", "<!>256", concat ({ h (1, 256), h (4, 256), h (100, 256) }), { 1, 4, 100 }, 256 },
        { "clm 1000", "<!>1000 0 x", concat ({ h (2, 1000), h (9, 1000) }), { 2, 9 }, 1000 },
        { "clm 4096 downsampled", "<!>4096", concat ({ h (1, 4096), h (1000, 4096) }), { 1, 1000 }, 4096 },
        { "clm odd 777", "<!>777", h (11, 777), { 11 }, 777 },
        { "clm 3000 downsampled", "<!>3000", concat ({ h (1, 3000), h (700, 3000), h (1023, 3000) }), { 1, 700, 1023 }, 3000 },
        { "clm not the convention", "Velmora was here", concat ({ h (1), h (2) }), { 1, 2 }, 2048 },
        { "partial frame ignored", "<!>2048", concat ({ h (6), std::vector<double> (100, 0.9) }), { 6 }, 2048 },
    };
    for (const auto& c : cases)
    {
        // The rate of 48000 differs from the 44100 that the encoder writes, and the expected
        // frames don't depend on it.
        const auto result = decodeBytes (makeWav ({ 3, 32, 1, 48000, false, c.clm }, c.samples));
        ASSERT_TRUE (result.succeeded()) << c.name << ": " << result.error;
        ASSERT_EQ (result.frames.size(), c.harmonics.size()) << c.name;
        EXPECT_EQ (result.sourceFrameSize, c.sourceFrameSize) << c.name;
        // Holds for the partial frame too: 100 leftover samples are ignored but not counted as a
        // dropped frame.
        EXPECT_EQ (result.droppedFrames, 0) << c.name;
        for (size_t f = 0; f < c.harmonics.size(); ++f)
            EXPECT_LT (distanceFromSine (result.frames[f], c.harmonics[f], 0.5), 1.0e-5) << c.name << ", frame " << f;
    }
}

TEST (WavetableFile, ResamplingKeepsOnlyWhatTheFrameCanHold)
{
    // A single 600-sample sine cycle becomes a 2048-sample sine.
    const auto sine = decodeBytes (makeWav ({ 1, 16 }, sineCycle (600)));
    ASSERT_TRUE (sine.succeeded()) << sine.error;
    ASSERT_EQ (sine.frames.size(), 1u);
    EXPECT_LT (distanceFromSine (sine.frames[0], 1), 1.0e-4); // 16-bit input: the input's own steps

    // From 4096 samples down: harmonic 1 stays, harmonic 1500 (above the frame's 1023) is gone,
    // instead of folding back as dropping samples would.
    std::vector<double> mix ((size_t) 4096);
    // Taking every second sample would turn harmonic 1500 into 2048 - 1500 = 548, at amplitude
    // 0.4. The distance check against a pure harmonic 1 would then fail by far.
    for (int n = 0; n < 4096; ++n)
        mix[(size_t) n] = 0.5 * std::sin (2.0 * M_PI * n / 4096) + 0.4 * std::sin (2.0 * M_PI * 1500 * n / 4096);
    const auto down = decodeBytes (makeWav ({ 3, 32, 1, 44100, false, "<!>4096" }, mix));
    ASSERT_TRUE (down.succeeded()) << down.error;
    EXPECT_LT (distanceFromSine (down.frames[0], 1, 0.5), 1.0e-5);

    // A 2048-sample cycle through the resampler comes back as it was.
    CycleResampler same (frameSize);
    const auto frames = randomFrames (1, 1.0f, 3);
    WaveFrame out {};
    same.resample (frames[0].data(), out);
    for (size_t n = 0; n < (size_t) frameSize; ++n)
        ASSERT_NEAR (out[n], frames[0][n], 1.0e-6);

    // One sample is a constant; two samples are their mean plus a cosine at their own Nyquist.
    CycleResampler one (1), two (2);
    // The pair has the mean 0.1 and a cosine of amplitude 0.4. That gives 0.5 at the start, -0.3
    // half a cycle later at 1024, and the bare mean 0.1 at 512, where the cosine crosses zero.
    const float single[] { 0.25f }, pair[] { 0.5f, -0.3f };
    one.resample (single, out);
    EXPECT_NEAR (out[1000], 0.25f, 1.0e-7);
    two.resample (pair, out);
    EXPECT_NEAR (out[0], 0.5f, 1.0e-6);
    EXPECT_NEAR (out[1024], -0.3f, 1.0e-6);
    EXPECT_NEAR (out[512], 0.1f, 1.0e-6);
}

TEST (WavetableFile, ReadsEverySampleFormatFromTheFirstChannel)
{
    const auto cycle = sineCycle (frameSize, 2, 0.75);
    // Tags 1 and 3 are integer PCM and IEEE float. The tolerance follows the coarser side: one
    // step of the source for 8 and 16 bits, and little more than float rounding for the wider
    // formats.
    const struct { int tag, bits, channels; bool extensible; double tolerance; } formats[] {
        { 1, 8, 1, false, 1.0 / 128 }, { 1, 16, 2, false, 1.0 / 32768 }, { 1, 24, 1, false, 1.0e-6 },
        { 1, 32, 3, false, 1.0e-6 },   { 3, 32, 2, false, 1.0e-7 },      { 3, 64, 1, false, 1.0e-7 },
        { 1, 24, 2, true, 1.0e-6 },    { 3, 32, 1, true, 1.0e-7 },
    };
    for (const auto& f : formats)
    {
        // The cycle is one full frame long and there is no clm chunk, so no resampling blurs the
        // comparison and the small tolerances can hold.
        const auto result = decodeBytes (makeWav ({ f.tag, f.bits, f.channels, 96000, f.extensible, std::nullopt }, cycle));
        ASSERT_TRUE (result.succeeded()) << f.tag << "/" << f.bits << ": " << result.error;
        ASSERT_EQ (result.frames.size(), 1u);
        EXPECT_LT (distanceFromSine (result.frames[0], 2, 0.75), f.tolerance) << "tag " << f.tag << ", " << f.bits << " bits, "
                                                                               << f.channels << " channels";
    }

    // Samples that are not finite (as floats) read as silence.
    auto odd = cycle;
    odd[10] = std::numeric_limits<double>::infinity();
    odd[11] = std::nan ("");
    // Finite as a double but far beyond the float range, so it would turn into infinity on
    // conversion. It must be treated like the two samples before it.
    odd[12] = 1.0e300;
    const auto result = decodeBytes (makeWav ({ 3, 64 }, odd));
    ASSERT_TRUE (result.succeeded());
    EXPECT_EQ (result.frames[0][10], 0.0f);
    EXPECT_EQ (result.frames[0][11], 0.0f);
    EXPECT_EQ (result.frames[0][12], 0.0f);
    // The neighbour keeps its value, so only the samples that can't be represented are silenced,
    // not the whole frame.
    EXPECT_FLOAT_EQ (result.frames[0][13], (float) cycle[13]);

    // A cycle at the edge of the float range rings past it when resampled: it stays finite.
    std::vector<double> edge (600);
    // Full-scale jumps in an uneven pattern, 3 high and 4 low, make the band-limited result
    // overshoot. With the input already at the largest float, the overshoot can't be stored as a
    // finite float unless it is limited.
    for (size_t n = 0; n < edge.size(); ++n)
        edge[n] = (n % 7 < 3 ? 1.0 : -1.0) * std::numeric_limits<float>::max();
    // 600 samples without a clm chunk count as one cycle, which forces the resampler to run.
    const auto resampled = decodeBytes (makeWav ({ 3, 32 }, edge));
    ASSERT_TRUE (resampled.succeeded());
    for (float s : resampled.frames[0])
        ASSERT_TRUE (std::isfinite (s));
}

TEST (WavetableFile, TakesTheFirst128FramesAndCountsTheRest)
{
    std::vector<double> samples;
    // Every frame is a constant f / 256. Such fractions are exact in float, so the test can use
    // equality and tell which frame it got.
    for (int f = 0; f < 131; ++f)
        samples.insert (samples.end(), (size_t) frameSize, (double) f / 256.0);
    const auto result = decodeBytes (makeWav ({ 3, 32 }, samples));
    ASSERT_TRUE (result.succeeded()) << result.error;
    ASSERT_EQ (result.frames.size(), 128u);
    // 131 frames less the 128 kept. Too many frames isn't an error, so the import succeeds and
    // reports the rest here.
    EXPECT_EQ (result.droppedFrames, 3);
    // Index 127 still holds source frame 127, so the first frames are kept and not the last.
    EXPECT_EQ (result.frames[127][100], 127.0f / 256.0f);
}

TEST (WavetableFile, RefusesBadFilesWithOneSentence)
{
    const auto pcm16 = chunk ("fmt ", fmtBody (1, 1, 16));
    // 4096 bytes are 2048 samples of 16 bits, exactly one frame. Joined with a good fmt chunk this
    // would be valid, so each case fails for the one thing it changes.
    const auto someData = chunk ("data", Bytes (4096, 0));
    auto truncatedData = riff ({ pcm16, chunk ("data", Bytes (4096, 0)) });
    // The chunk still claims 4096 bytes, but 100 of them are gone from the end.
    truncatedData.resize (truncatedData.size() - 100);
    auto cutHeader = riff ({ pcm16, someData });
    cutHeader.insert (cutHeader.end(), { 'L', 'I', 'S' });
    put32 (cutHeader, 0);
    // What remains after the data chunk is shorter than the eight bytes a chunk header needs.
    cutHeader.resize (cutHeader.size() - 4); // a chunk id without its size
    // Writes the real length, less eight, back into the RIFF header, so that the added bytes count
    // as part of the file and the chunk header is the only fault left.
    auto riffSizeFixed = [] (Bytes b) { const auto n = (uint32_t) b.size() - 8; std::memcpy (b.data() + 4, &n, 4); return b; };

    // Each row names a fragment of the expected message. The two oversized chunks claim 0x7ffffff0
    // = 2147483632 and 0xfffffff0 = 4294967280 bytes; with the second, adding the size to an
    // offset in 32 bits would wrap around and could seem to fit.
    const struct { const char* name; Bytes bytes; const char* says; } cases[] {
        { "empty", {}, "not a RIFF/WAVE file" },
        { "text", text ("just some text, not audio at all"), "not a RIFF/WAVE file" },
        { "AIFF-like", text ("FORM\x00\x00\x00\x04" "AIFF"), "not a RIFF/WAVE file" },
        { "RIFF but not WAVE", text ("RIFF\x04\x00\x00\x00" "AVI "), "not a RIFF/WAVE file" },
        { "no fmt", riff ({ someData }), "no \"fmt \" chunk" },
        { "no data", riff ({ pcm16 }), "no \"data\" chunk" },
        { "fmt size beyond the file", riff ({ chunk ("fmt ", fmtBody (1, 1, 16), 0x7ffffff0u) }), "\"fmt \" chunk of \"t.wav\" claims 2147483632 bytes" },
        { "data size beyond the file", riff ({ pcm16, chunk ("data", Bytes (64, 0), 0xfffffff0u) }), "\"data\" chunk of \"t.wav\" claims 4294967280 bytes" },
        { "truncated data", truncatedData, "more than the file holds" },
        { "truncated chunk header", riffSizeFixed (cutHeader), "truncated inside a chunk header" },
        { "fmt too short", riff ({ chunk ("fmt ", Bytes (8, 1)), someData }), "too short" },
        { "extensible too short", riff ({ chunk ("fmt ", [] { auto b = fmtBody (1, 1, 16); b[0] = 0xfe; b[1] = 0xff; return b; }()), someData }), "too short" },
        { "zero channels", riff ({ chunk ("fmt ", fmtBody (1, 0, 16)), someData }), "no audio channels" },
        { "zero bits", riff ({ chunk ("fmt ", fmtBody (1, 1, 0)), someData }), "format tag 1, 0 bits" },
        { "12 bits", riff ({ chunk ("fmt ", fmtBody (1, 1, 12)), someData }), "format tag 1, 12 bits" },
        { "absurd bits", riff ({ chunk ("fmt ", fmtBody (1, 1, 65535)), someData }), "65535 bits" },
        { "16-bit float", riff ({ chunk ("fmt ", fmtBody (3, 1, 16)), someData }), "format tag 3, 16 bits" },
        { "ADPCM", riff ({ chunk ("fmt ", fmtBody (2, 1, 4)), someData }), "format tag 2" },
        { "clm 0", makeWav ({ 3, 32, 1, 44100, false, "<!>0 x" }, sineCycle (2048)), "frame size of 0;" },
        { "clm negative", makeWav ({ 3, 32, 1, 44100, false, "<!>-2048" }, sineCycle (2048)), "frame size of -2048;" },
        { "clm absurd", makeWav ({ 3, 32, 1, 44100, false, "<!>99999999999999999999" }, sineCycle (2048)), "must be 1 to 65536 samples" },
        { "clm without a number", makeWav ({ 3, 32, 1, 44100, false, "<!>many" }, sineCycle (2048)), "frame size of many;" },
        { "no samples", riff ({ pcm16, chunk ("data", {}) }), "holds no samples" },
        { "less than a frame", makeWav ({ 3, 32, 1, 44100, false, "<!>4096" }, sineCycle (4000)), "less than one frame of 4096" },
        { "too long for one cycle", makeWav ({ 1, 8 }, std::vector<double> (70001, 0.1)), "too many for one cycle" },
    };
    for (const auto& c : cases)
    {
        // The name t.wav has a dot but no space after it, so quoting it in a message doesn't trip
        // the one-sentence check below.
        const auto result = decodeBytes (c.bytes);
        EXPECT_FALSE (result.succeeded()) << c.name;
        // A refused file must not hand over frames decoded before the fault was found.
        EXPECT_TRUE (result.frames.empty()) << c.name;
        EXPECT_TRUE (result.error.contains (c.says)) << c.name << ": " << result.error;
        // One sentence: it ends with a full stop and holds no other sentence break.
        EXPECT_TRUE (result.error.endsWith (".") && ! result.error.dropLastCharacters (1).contains (". ")) << c.name << ": " << result.error;
    }
}

TEST (WavetableFile, FilesMissingTooLargeOrUnwritableChangeNothing)
{
    TempFolder temp;
    EXPECT_TRUE (wavetableFile::read (temp.folder.getChildFile ("missing.wav")).error.contains ("does not exist"));

    // Refused by its size before a byte is read (a sparse file: no disk space is used).
    const auto big = temp.folder.getChildFile ("big.wav");
    // The file has to exist before resize_file can stretch it, here to one byte over the limit.
    big.create();
    std::filesystem::resize_file (big.getFullPathName().toStdString(), (uintmax_t) wavetableFile::maxFileBytes + 1);
    EXPECT_TRUE (wavetableFile::read (big).error.contains ("larger than 64 MB"));

    // Written whole through a temporary file, read back from disk.
    const auto frames = randomFrames (2, 0.9f, 5);
    const auto target = temp.folder.getChildFile ("table.wav");
    // An empty string means success; a failure returns the message to show.
    EXPECT_EQ (wavetableFile::write (frames, target, 24), juce::String());
    const auto back = wavetableFile::read (target);
    ASSERT_TRUE (back.succeeded()) << back.error;
    EXPECT_EQ (back.frames.size(), 2u);
    // The two files are big.wav and table.wav, so the temporary file is gone after a successful
    // write.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 2);

    // Failures leave what was there and no temporary file.
    target.replaceWithText ("keep me");
    // The target now holds known text, so a write that fails after touching it would be seen in
    // the later comparison.
    EXPECT_TRUE (wavetableFile::write (frames, target, 20).contains ("16, 24 or 32 bits"));
    EXPECT_TRUE (wavetableFile::write ({}, target).isNotEmpty());
    // Missing parent folders are reported and not created.
    EXPECT_TRUE (wavetableFile::write (frames, temp.folder.getChildFile ("no/such/folder.wav")).contains ("does not exist"));
    EXPECT_TRUE (wavetableFile::write (frames, temp.folder).contains ("folder"));
    EXPECT_EQ (target.loadFileAsString(), "keep me");
    // Hidden files are counted this time, so a temporary file left under a hidden name would raise
    // the number too.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 2);
}

TEST (WavetableBankImport, ReplacesOrAppendsWithinTheReservedFrames)
{
    juce::CriticalSection lock;
    // The bank is given the lock declared above it, and locals are destroyed in reverse order, so
    // the lock outlives the bank.
    WavetableBank bank (lock);
    int layoutChanges = 0;
    bank.onLayoutChanged = [&] { ++layoutChanges; };
    // Remembers the address of the frame storage before any edit, to compare it after the bank has
    // been filled to its limit.
    const auto* storage = bank.getFrames().data();

    // A new bank already holds one frame, so this makes two and index 1 can be selected.
    bank.appendFrame();
    bank.selectFrame (1);
    EXPECT_EQ (bank.replaceAllFrames ({}), 0); // nothing to replace with: nothing changes
    EXPECT_EQ (bank.getNumFrames(), 2);
    EXPECT_EQ (bank.getIndex(), 1);

    const auto frames = randomFrames (130, 1.0f, 9);
    // The list has 130 frames and the bank takes 128. The return value is the number taken, and
    // the selection goes back to the first frame.
    EXPECT_EQ (bank.replaceAllFrames (frames), 128);
    EXPECT_EQ (bank.getNumFrames(), 128);
    EXPECT_EQ (bank.getIndex(), 0);
    EXPECT_EQ (bank.getFrame (127), frames[127]);

    // One frame stays after removing all, so appending three makes four, and the third one
    // appended lands at index 3.
    bank.removeAllFrames();
    bank.selectFrame (0);
    EXPECT_EQ (bank.appendFrames (std::vector<WaveFrame> (frames.begin(), frames.begin() + 3)), 3);
    EXPECT_EQ (bank.getNumFrames(), 4);
    EXPECT_EQ (bank.getFrame (3), frames[2]);
    // Appending leaves the selection where it was, unlike replacing.
    EXPECT_EQ (bank.getIndex(), 0);
    // Four of the 128 places are taken, so 124 frames fit; the next call finds the bank full and
    // adds none.
    EXPECT_EQ (bank.appendFrames (frames), 124); // as many as fit
    EXPECT_EQ (bank.getNumFrames(), 128);
    EXPECT_EQ (bank.appendFrames (frames), 0);

    // A changed address would mean that the vector had grown, which leaves pointers into the old
    // storage dangling.
    EXPECT_EQ (bank.getFrames().data(), storage); // never reallocated
    // A lower bound only, so the exact number of notices for each edit isn't fixed by this test.
    EXPECT_GE (layoutChanges, 4);
}
