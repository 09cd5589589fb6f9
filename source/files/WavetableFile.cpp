/*
 * Converts between the bytes of wavetable WAV files and frames, in both directions. Reading goes
 * from read, which bounds and loads the file, to decode, which locates the chunks, interprets the
 * format, settles the samples per frame and converts the first channel frame by frame. Writing
 * goes from write, which checks its arguments, through encode, which lays out the whole file in
 * memory, to writeFileSafely. Refusals travel as sentences in the results, and no state is kept
 * between calls.
 */
#include "files/WavetableFile.h"

#include "bank/WavetableBank.h"

#include "files/CycleResampler.h"
#include "files/SafeFileWrite.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace velmora::wavetableFile
{
namespace
{
constexpr int formatPcm = 1;
constexpr int formatFloat = 3;
// With this tag the real format stands in the sub-format field, so readFormat has to look further
// into the chunk.
constexpr int formatExtensible = 0xfffe;
constexpr size_t chunkHeaderBytes = 8;
constexpr size_t minimumFmtBytes = 16;
constexpr size_t extensibleFmtBytes = 40;

juce::String quoted (const juce::String& name) { return "\"" + name + "\""; }

// Assembles the value byte by byte, so neither the machine's byte order nor the alignment of p
// matters. The casts come before the shifts because a byte of 0x80 or more shifted by 24 does not
// fit a signed int. The caller must have checked that four bytes are there.
juce::uint32 readU32 (const juce::uint8* p) noexcept
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

juce::uint16 readU16 (const juce::uint8* p) noexcept
{
    return (juce::uint16) (p[0] | (p[1] << 8));
}

// Compares exactly four bytes, so the trailing space of "fmt " and "clm " is part of the id.
bool hasId (const juce::uint8* p, const char* id) noexcept { return std::memcmp (p, id, 4) == 0; }

/** Up to maxChars bytes as text for a message: printable ASCII kept, anything else as '?'. */
juce::String printable (const juce::uint8* p, size_t size, size_t maxChars)
{
    juce::String text;
    for (size_t i = 0; i < std::min (size, maxChars); ++i)
        text += (p[i] >= 0x20 && p[i] < 0x7f) ? (juce::juce_wchar) p[i] : (juce::juce_wchar) '?';
    return text;
}

/** A chunk's place in the file. */
struct Chunk
{
    // Place and length of the chunk's body, without its 8-byte header. decode fills these in after
    // checking that the body lies inside the file, so later reads can rely on them.
    size_t offset = 0, size = 0;
    // Tells a missing chunk from an empty one, and lets the first chunk of a kind win over later
    // ones.
    bool found = false;
};

/** The sample layout from the "fmt " chunk. */
struct SampleFormat
{
    int channels = 0;
    int bytesPerSample = 0;
    bool isFloat = false;
};

/** One sample of channel 0 as a float; values that are not finite as floats read as 0. */
float decodeSample (const juce::uint8* p, const SampleFormat& format) noexcept
{
    if (format.isFloat)
    {
        if (format.bytesPerSample == 4)
        {
            const auto bits = readU32 (p);
            float value;
            // Copying the bits is the well-defined way to reinterpret them; reading through a cast
            // pointer would break the aliasing rules.
            std::memcpy (&value, &bits, sizeof value);
            return std::isfinite (value) ? value : 0.0f;
        }
        const auto bits = (juce::uint64) readU32 (p) | ((juce::uint64) readU32 (p + 4) << 32);
        double value;
        std::memcpy (&value, &bits, sizeof value);
        const auto narrowed = (float) value; // beyond the float range this is infinite, and reads as 0
        return std::isfinite (narrowed) ? narrowed : 0.0f;
    }

    switch (format.bytesPerSample)
    {
        // Silence is at 128: byte 0 gives -1, 128 gives 0 and 255 gives 127/128.
        case 1: return (float) ((int) p[0] - 128) / 128.0f; // 8-bit PCM is unsigned
        case 2: return (float) (juce::int16) readU16 (p) / 32768.0f;
        case 3:
        {
            // The three bytes fill the top of the 32-bit value, so the sample's sign bit becomes
            // the integer's. Shifting right by 8 then restores the size with the sign kept: bytes
            // ff ff ff give -256 here, then -1.
            const auto raw = (juce::int32) ((juce::uint32) p[0] << 8 | (juce::uint32) p[1] << 16 | (juce::uint32) p[2] << 24);
            return (float) ((double) (raw >> 8) / 8388608.0);
        }
        // Means 32-bit PCM, because readFormat lets no other PCM depth through than the three
        // above and this one.
        default: return (float) ((double) (juce::int32) readU32 (p) / 2147483648.0);
    }
}

/** The "clm " chunk's frame size: the number after "<!>" (0, negative and absurd values included,
    which the caller refuses); nothing when the chunk does not follow the convention at all. Sets
    text to what was read, for the message. */
std::optional<long long> clmFrameSize (const juce::uint8* p, size_t size, juce::String& text)
{
    if (size < 3 || std::memcmp (p, "<!>", 3) != 0)
        return std::nullopt;
    size_t i = 3;
    // Ends at the first space or after 16 characters, so "<!>2048 10000000" puts "2048" into the
    // message.
    text = printable (p + i, size - i, 16).upToFirstOccurrenceOf (" ", false, false);
    bool negative = false;
    if (i < size && (p[i] == '-' || p[i] == '+'))
        negative = p[i++] == '-';
    long long value = 0;
    size_t digits = 0;
    // Twelve digits at most keep the value below 10^12, so a long run of digits cannot overflow.
    // With no digit at all the value stays 0, which decode refuses.
    for (; i < size && p[i] >= '0' && p[i] <= '9' && digits < 12; ++i, ++digits)
        value = value * 10 + (p[i] - '0');
    return negative ? -value : value;
}

juce::String formatError (const juce::String& name, int tag, int bits)
{
    return "The file " + quoted (name) + " uses a sample format that cannot be read (format tag " + juce::String (tag)
         + ", " + juce::String (bits) + " bits per sample).";
}

/** Reads the "fmt " chunk; an empty result on success. */
juce::String readFormat (const juce::uint8* p, size_t size, const juce::String& name, SampleFormat& format)
{
    if (size < minimumFmtBytes)
        return "The \"fmt \" chunk of " + quoted (name) + " is too short.";

    // Tag, channel count and bit depth sit at bytes 0, 2 and 14. The stored sample rate, byte rate
    // and block size are not read; decode works out its own stride from channels and depth.
    int tag = readU16 (p);
    format.channels = readU16 (p + 2);
    const int bits = readU16 (p + 14);
    if (tag == formatExtensible)
    {
        // The general minimum of 16 bytes does not cover the sub-format at byte 24, so the longer
        // length is checked before reading there.
        if (size < extensibleFmtBytes)
            return "The \"fmt \" chunk of " + quoted (name) + " is too short.";
        tag = readU16 (p + 24); // the sub-format's first two bytes hold the format tag
    }
    // Zero channels would make the stride 0, and decode divides by the stride.
    if (format.channels == 0)
        return "The file " + quoted (name) + " has no audio channels.";

    // Leaves 1 to 4 bytes per PCM sample and 4 or 8 per float sample, the sizes decodeSample can
    // tell apart.
    const bool pcm = tag == formatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = tag == formatFloat && (bits == 32 || bits == 64);
    if (! pcm && ! floating)
        return formatError (name, tag, bits);
    format.isFloat = floating;
    format.bytesPerSample = bits / 8;
    return {};
}
} // namespace

WavetableImport decode (const void* data, size_t size, const juce::String& name)
{
    WavetableImport result;
    const auto fail = [&result] (const juce::String& sentence)
    {
        result.frames.clear();
        result.error = sentence;
        return result;
    };

    // Repeats the limit for callers that pass bytes directly, and catches the one extra byte that
    // read admits for a file that grew.
    if ((juce::int64) size > maxFileBytes)
        return fail ("The file " + quoted (name) + " is larger than 64 MB, too large for a wavetable.");

    const auto* bytes = static_cast<const juce::uint8*> (data);
    // The null and length tests must come first, because the ids at bytes 0 and 8 are read right
    // after them.
    if (bytes == nullptr || size < 12 || ! hasId (bytes, "RIFF") || ! hasId (bytes + 8, "WAVE"))
        return fail ("The file " + quoted (name) + " is not a RIFF/WAVE file.");

    // Chunks up to the end of the RIFF chunk (or of the file, if it claims more than there is).
    const size_t riffEnd = std::min<size_t> (size, (size_t) readU32 (bytes + 4) + chunkHeaderBytes);
    Chunk fmt, dataChunk, clm;
    // Here at stands on a chunk header, starting behind the 12 bytes of the RIFF header. Each
    // round moves it by at least 8 bytes, so the loop ends even when chunks are empty. A RIFF size
    // too small to hold a chunk skips the loop and ends in the missing "fmt " message.
    for (size_t at = 12; at < riffEnd;)
    {
        if (riffEnd - at < chunkHeaderBytes)
            return fail ("The file " + quoted (name) + " is truncated inside a chunk header.");
        const auto* header = bytes + at;
        const size_t chunkSize = readU32 (header + 4);
        const size_t body = at + chunkHeaderBytes;
        // Comparing with the bytes left avoids adding an untested size to an offset. The
        // subtraction cannot wrap, since the check above keeps body within the file. The limit is
        // the end of the file, not riffEnd, so a last chunk may reach past a RIFF size that is too
        // small.
        if (chunkSize > size - body)
            return fail ("The \"" + printable (header, 4, 4) + "\" chunk of "
                         + quoted (name) + " claims " + juce::String ((juce::int64) chunkSize)
                         + " bytes, more than the file holds.");

        // Unknown chunks give a null pointer and are stepped over, as are repeats of a known one.
        Chunk* known = hasId (header, "fmt ") ? &fmt : hasId (header, "data") ? &dataChunk : hasId (header, "clm ") ? &clm : nullptr;
        if (known != nullptr && ! known->found)
            *known = { body, chunkSize, true };

        // A body of 37 bytes advances by 38. If an odd last chunk lacks its pad byte, at lands one
        // past the end and the loop just stops.
        at = body + chunkSize + (chunkSize & 1); // chunks are padded to an even size
    }

    // The chunks are interpreted after the whole walk, so their order in the file does not matter.
    if (! fmt.found)
        return fail ("The file " + quoted (name) + " has no \"fmt \" chunk.");
    if (! dataChunk.found)
        return fail ("The file " + quoted (name) + " has no \"data\" chunk.");

    SampleFormat format;
    if (auto error = readFormat (bytes + fmt.offset, fmt.size, name, format); error.isNotEmpty())
        return fail (error);

    // Distance in bytes from one sample of the first channel to the next, 4 for 16-bit stereo. It
    // cannot be 0 once readFormat has succeeded.
    const size_t stride = (size_t) format.channels * (size_t) format.bytesPerSample;
    // Counts samples per channel; the division drops an incomplete group at the end.
    const auto numSamples = (juce::int64) (dataChunk.size / stride);
    if (numSamples == 0)
        return fail ("The file " + quoted (name) + " holds no samples.");

    // The frame size: the "clm " chunk's, else 2048 for a whole number of frames, else one cycle.
    juce::int64 cycle = 0;
    juce::String clmText;
    const auto fromClm = clm.found ? clmFrameSize (bytes + clm.offset, clm.size, clmText) : std::nullopt;
    // A stated frame size wins even when the length is a multiple of 2048, and an unusable one
    // refuses the file instead of falling back to the length. A "clm " chunk without the "<!>"
    // start counts as absent.
    if (fromClm.has_value())
    {
        if (*fromClm < 1 || *fromClm > CycleResampler::maxCycleLength)
            return fail ("The \"clm \" chunk of " + quoted (name) + " gives a frame size of " + clmText
                         + "; it must be 1 to " + juce::String (CycleResampler::maxCycleLength) + " samples.");
        cycle = *fromClm;
        if (numSamples < cycle)
            return fail ("The file " + quoted (name) + " holds " + juce::String (numSamples)
                         + " samples, less than one frame of " + juce::String (cycle) + ".");
    }
    else if (numSamples % frameSize == 0)
    {
        cycle = frameSize;
    }
    else
    {
        if (numSamples > CycleResampler::maxCycleLength)
            return fail ("The file " + quoted (name) + " gives no frame size, and its " + juce::String (numSamples)
                         + " samples are too many for one cycle (at most "
                         + juce::String (CycleResampler::maxCycleLength) + ").");
        // Makes the whole file one frame, so the frame count below comes out as 1.
        cycle = numSamples;
    }

    // Rounds down: 5000 samples at 2048 per frame give 2 frames, and the last 904 samples are
    // ignored.
    const auto numFrames = numSamples / cycle;
    // The minimum is taken in 64 bits before narrowing. Of 130 frames 128 are kept, and
    // droppedFrames becomes 2.
    const int kept = (int) std::min<juce::int64> (numFrames, maxFrames);
    result.droppedFrames = (int) (numFrames - kept);
    result.sourceFrameSize = (int) cycle;
    result.frames.resize ((size_t) kept);

    const auto* samples = bytes + dataChunk.offset;
    std::vector<float> source ((size_t) cycle);
    // One resampler built for this cycle length serves all frames; null means the length already
    // fits and the samples are copied.
    std::unique_ptr<CycleResampler> resampler;
    if (cycle != frameSize)
        resampler = std::make_unique<CycleResampler> ((int) cycle);

    for (int f = 0; f < kept; ++f)
    {
        // Sample n of frame f starts at (f * cycle + n) * stride, where the first channel lies. In
        // 16-bit stereo with 2048 samples per frame, frame 1 begins at byte 8192. As kept * cycle
        // never exceeds numSamples, the reads stay inside the data chunk.
        for (juce::int64 n = 0; n < cycle; ++n)
            source[(size_t) n] = decodeSample (samples + (size_t) ((juce::int64) f * cycle + n) * stride, format);
        auto& frame = result.frames[(size_t) f];
        if (resampler != nullptr)
            resampler->resample (source.data(), frame);
        else
            std::copy (source.begin(), source.end(), frame.begin());
    }
    return result;
}

WavetableImport read (const juce::File& file)
{
    const auto name = file.getFileName();
    WavetableImport result;
    if (! file.existsAsFile())
    {
        result.error = "The file " + quoted (name) + " does not exist.";
        return result;
    }
    if (file.getSize() > maxFileBytes)
    {
        result.error = "The file " + quoted (name) + " is larger than 64 MB, too large for a wavetable.";
        return result;
    }

    // Read up to one byte past the limit, so a file that grew meanwhile is still refused.
    juce::MemoryBlock bytes;
    juce::FileInputStream in (file);
    if (! in.openedOk())
    {
        result.error = "The file " + quoted (name) + " cannot be read.";
        return result;
    }
    in.readIntoMemoryBlock (bytes, (ssize_t) maxFileBytes + 1);
    // Without this check a read that failed midway would hand decode a partial block, and the
    // message would blame the file's contents.
    if (in.getStatus().failed())
    {
        result.error = "The file " + quoted (name) + " cannot be read.";
        return result;
    }
    return decode (bytes.getData(), bytes.getSize(), name);
}

// encode builds on this set: it takes 32 as float and tells just 16 and 24 apart for PCM.
bool isWritableDepth (int bits) noexcept
{
    return bits == 16 || bits == 24 || bits == 32;
}

juce::MemoryBlock encode (const std::vector<WaveFrame>& frames, int bits)
{
    if (frames.empty() || ! isWritableDepth (bits))
        return {};

    const bool floating = bits == 32;
    const int bytesPerSample = bits / 8;
    const auto numSamples = (juce::uint32) (frames.size() * (size_t) frameSize);
    const auto dataBytes = numSamples * (juce::uint32) bytesPerSample;
    const auto clmBytes = (juce::uint32) std::strlen (frameSizeText);
    // An odd text length needs a pad byte that counts in the RIFF size but not in the chunk's own
    // size field. The present text has 36 characters, so none is written.
    const auto clmPadded = clmBytes + (clmBytes & 1);
    // Float data carries the extended format chunk (cbSize 0) and a "fact" chunk, as the format asks.
    const juce::uint32 fmtBytes = floating ? 18 : 16;
    // Includes the chunk's 8-byte header, unlike fmtBytes: 8 plus a 4-byte sample count.
    const juce::uint32 factBytes = floating ? 12 : 0;

    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("RIFF", 4);
    // Counts everything after this field and must be right at once, because nothing is patched
    // later. One 16-bit frame gives 4 + 24 + 0 + 44 + 4104 = 4176. A chunk added below has to be
    // added here too.
    out.writeInt ((int) (4 + (8 + fmtBytes) + factBytes + (8 + clmPadded) + (8 + dataBytes)));
    out.write ("WAVE", 4);

    out.write ("fmt ", 4);
    out.writeInt ((int) fmtBytes);
    out.writeShort ((short) (floating ? formatFloat : formatPcm));
    out.writeShort (1);
    out.writeInt (sampleRate);
    // Byte rate, then block size; with one channel a block is a single sample.
    out.writeInt (sampleRate * bytesPerSample);
    out.writeShort ((short) bytesPerSample);
    out.writeShort ((short) bits);
    if (floating)
    {
        out.writeShort (0);
        out.write ("fact", 4);
        out.writeInt (4);
        out.writeInt ((int) numSamples);
    }

    out.write ("clm ", 4);
    out.writeInt ((int) clmBytes);
    out.write (frameSizeText, clmBytes);
    if (clmPadded != clmBytes)
        out.writeByte (0);

    // No pad byte is needed after the data, since 2048 samples per frame make an even number of
    // bytes at each depth.
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
    for (const auto& frame : frames)
        for (float sample : frame)
        {
            // Must precede the PCM conversion: limiting does not remove a NaN, and converting one
            // to an integer is undefined.
            const float value = std::isfinite (sample) ? sample : 0.0f;
            if (floating)
            {
                // Float samples are stored unlimited, so values beyond -1..+1 survive.
                out.writeFloat (value);
                continue;
            }
            const double full = bits == 16 ? 32768.0 : 8388608.0;
            // The positive side has one level fewer, hence full - 1. In 16 bits 1.0 gives 32767,
            // -1.0 gives -32768 and 0.5 gives 16384, which decodeSample reads back as exactly 0.5.
            const auto level = (juce::int32) juce::jlimit (-full, full - 1.0, std::round ((double) juce::jlimit (-1.0f, 1.0f, value) * full));
            if (bits == 16)
                out.writeShort ((short) level);
            else
            {
                // Low byte first; the masks also take negative levels apart correctly, so -1
                // becomes ff ff ff.
                out.writeByte ((char) (level & 0xff));
                out.writeByte ((char) ((level >> 8) & 0xff));
                out.writeByte ((char) ((level >> 16) & 0xff));
            }
        }
    // The block may be larger than its content while the stream grows. Flushing trims it to the
    // bytes written, which must happen before it is returned.
    out.flush();
    return block;
}

juce::String write (const std::vector<WaveFrame>& frames, const juce::File& target, int bits)
{
    const auto name = quoted (target.getFileName());
    if (frames.empty())
        return "There are no frames to write.";
    if (! isWritableDepth (bits))
        return "A wavetable file is written with 16, 24 or 32 bits per sample, not " + juce::String (bits) + ".";
    // An empty path gets the same sentence as an existing folder.
    if (target == juce::File() || target.isDirectory())
        return "The output " + name + " is a folder, not a file.";
    if (! target.getParentDirectory().isDirectory())
        return "The folder of the output " + name + " does not exist.";

    // Both cases in which encode returns an empty block have been refused above.
    const auto bytes = encode (frames, bits);
    if (! writeFileSafely (target, bytes.getData(), bytes.getSize()))
        return "The file " + name + " could not be written.";
    return {};
}
} // namespace velmora::wavetableFile
