/*
 * Packs wavetable frames and text into compressed bytes and unpacks them again. Frames are split
 * into byte planes before compression, and decodeFrames rebuilds them by the same layout, so the
 * two must change together. Text is compressed as it is. assemble puts a header and the index text
 * in front of payloads that are already encoded, and compresses nothing itself. The decoding
 * functions return no value when they refuse their input.
 */
#include "factory/FactoryBlob.h"

#include <cstring>

namespace velmora::factoryBlob
{
namespace
{
constexpr size_t frameBytes = sizeof (WaveFrame);
static_assert (frameBytes == frameSize * sizeof (float), "a frame is its samples and nothing else");

/** Decompresses at most maxBytes + 1 bytes (one more tells that the data is too large). */
std::optional<juce::MemoryBlock> inflate (const void* data, size_t size, size_t maxBytes)
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    // The false makes the stream read the caller's bytes in place, so data must stay valid until
    // the call returns.
    juce::MemoryInputStream compressed (data, size, false);
    juce::GZIPDecompressorInputStream in (compressed);
    juce::MemoryBlock out;
    char buffer[16384];
    while (! in.isExhausted())
    {
        const int read = in.read (buffer, (int) sizeof (buffer));
        if (read <= 0)
            break;
        out.append (buffer, (size_t) read);
        // Tested after each chunk, so the output can pass the limit by up to one buffer before it
        // is refused; exactly maxBytes is accepted.
        if (out.getSize() > maxBytes)
            return std::nullopt;
    }
    return out;
}

juce::MemoryBlock deflate (const void* data, size_t size)
{
    juce::MemoryOutputStream out;
    {
        // The inner scope destroys the compressor before the result is taken, so all it still
        // holds has been written to out. Level 9 favours size over speed.
        juce::GZIPCompressorOutputStream gzip (out, 9);
        gzip.write (data, size);
        gzip.flush();
    }
    return out.getMemoryBlock();
}
} // namespace

uint64_t checksum (const std::vector<WaveFrame>& frames) noexcept
{
    // This is 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps. An
    // empty list returns this starting value.
    uint64_t hash = 14695981039346656037ull;
    for (const auto& frame : frames)
        for (const float sample : frame)
        {
            uint32_t bits = 0;
            std::memcpy (&bits, &sample, sizeof (bits));
            for (int byte = 0; byte < 4; ++byte)
            {
                // Shifting takes the lowest byte first on any machine, so the checksum does not
                // depend on byte order. It covers bit patterns, so 0.0 and -0.0 count as
                // different.
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

juce::String checksumText (uint64_t value)
{
    // Padding keeps the text at 16 digits: 255 becomes 00000000000000ff.
    return juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 16);
}

juce::MemoryBlock encodeFrames (const std::vector<WaveFrame>& frames)
{
    const size_t samples = frames.size() * (size_t) frameSize;
    std::vector<uint8_t> planes (samples * 4);
    size_t n = 0;
    for (const auto& frame : frames)
        for (const float sample : frame)
        {
            uint32_t bits = 0;
            std::memcpy (&bits, &sample, sizeof (bits));
            // Plane 0 holds the lowest byte of every sample and plane 3 the highest. For two
            // frames, samples is 4096, so the bytes of sample 0 go to 0, 4096, 8192 and 12288.
            // Neighbouring samples often share their high bytes, and the long similar runs
            // compress better.
            for (size_t byte = 0; byte < 4; ++byte)
                planes[byte * samples + n] = (uint8_t) ((bits >> (8 * byte)) & 0xffu);
            ++n;
        }
    return deflate (planes.data(), planes.size());
}

std::optional<std::vector<WaveFrame>> decodeFrames (const void* data, size_t size, int numFrames)
{
    // Checked before the count sizes any buffer.
    if (numFrames <= 0 || numFrames > maxWavetableFrames)
        return std::nullopt;
    const size_t samples = (size_t) numFrames * (size_t) frameSize;
    const auto planes = inflate (data, size, samples * 4);
    // The loop below reads up to byte samples * 4 - 1, so a short result must be refused here; one
    // frame needs exactly 8192 bytes.
    if (! planes || planes->getSize() != samples * 4)
        return std::nullopt;

    const auto* bytes = static_cast<const uint8_t*> (planes->getData());
    std::vector<WaveFrame> frames ((size_t) numFrames);
    size_t n = 0;
    for (auto& frame : frames)
        for (auto& sample : frame)
        {
            uint32_t bits = 0;
            for (size_t byte = 0; byte < 4; ++byte)
                bits |= (uint32_t) bytes[byte * samples + n] << (8 * byte);
            std::memcpy (&sample, &bits, sizeof (bits));
            ++n;
        }
    return frames;
}

juce::MemoryBlock compressText (const std::string& text)
{
    return deflate (text.data(), text.size());
}

std::optional<std::string> decompressText (const void* data, size_t size, size_t maxBytes)
{
    const auto bytes = inflate (data, size, maxBytes);
    if (! bytes)
        return std::nullopt;
    // The explicit length keeps zero bytes inside the text.
    return std::string (static_cast<const char*> (bytes->getData()), bytes->getSize());
}

juce::MemoryBlock assemble (const std::string& indexText, const juce::MemoryBlock& payloads)
{
    juce::MemoryBlock blob;
    blob.append (magic, sizeof (magic));
    const auto length = (uint32_t) indexText.size();
    // Written lowest byte first on any machine: a length of 300 becomes 44, 1, 0, 0. The payloads
    // begin right after the index text, so a reader needs this length to find them.
    const uint8_t lengthBytes[4] = { (uint8_t) (length & 0xff), (uint8_t) ((length >> 8) & 0xff),
                                     (uint8_t) ((length >> 16) & 0xff), (uint8_t) ((length >> 24) & 0xff) };
    blob.append (lengthBytes, sizeof (lengthBytes));
    blob.append (indexText.data(), indexText.size());
    blob.append (payloads.getData(), payloads.getSize());
    return blob;
}
} // namespace velmora::factoryBlob
