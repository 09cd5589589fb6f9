#include "state/FrameCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora
{
namespace
{
constexpr size_t frameBytes = sizeof (float) * std::tuple_size_v<WaveFrame>;
constexpr char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// Index = character - 43 ('+'); the same table JUCE decodes with.
constexpr std::array<uint8_t, 80> decodeTable {
    63, 0, 0, 0, 0, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    0, 0, 0, 0, 0, 0, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52
};

using FrameBytes = std::array<uint8_t, frameBytes>;

FrameBytes toLittleEndianBytes (const WaveFrame& frame)
{
    FrameBytes bytes {};
    for (size_t i = 0; i < frame.size(); ++i)
    {
        uint32_t bits;
        std::memcpy (&bits, &frame[i], sizeof bits);
        for (size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = (uint8_t) (bits >> (8 * b));
    }
    return bytes;
}

/** The declared byte count, read the way String::getIntValue reads it (leading spaces, a sign,
    then digits), but saturating instead of overflowing. */
long long declaredCount (std::string_view prefix)
{
    size_t i = 0;
    while (i < prefix.size() && (prefix[i] == ' ' || (prefix[i] >= '\t' && prefix[i] <= '\r')))
        ++i;

    bool negative = false;
    if (i < prefix.size() && (prefix[i] == '-' || prefix[i] == '+'))
        negative = prefix[i++] == '-';

    long long value = 0;
    for (; i < prefix.size() && prefix[i] >= '0' && prefix[i] <= '9'; ++i)
        value = std::min (value * 10 + (prefix[i] - '0'), (long long) frameBytes * 1000);

    return negative ? -value : value;
}
} // namespace

std::string encodeFrameText (const WaveFrame& frame)
{
    const auto bytes = toLittleEndianBytes (frame);
    const size_t numChars = (frameBytes * 8 + 5) / 6;

    const std::string prefix = std::to_string (frameBytes) + ".";
    std::string text (prefix.size() + numChars, '.');
    std::copy (prefix.begin(), prefix.end(), text.begin());
    char* out = text.data() + prefix.size();

    // The bytes as one bit stream, least significant bit first, six bits to a character: three
    // bytes make four characters; the last character takes the bits that are left, zero-filled.
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const uint32_t bits = (uint32_t) bytes[i] | (uint32_t) bytes[i + 1] << 8 | (uint32_t) bytes[i + 2] << 16;
        *out++ = alphabet[bits & 63u];
        *out++ = alphabet[(bits >> 6) & 63u];
        *out++ = alphabet[(bits >> 12) & 63u];
        *out++ = alphabet[bits >> 18];
    }
    uint32_t bits = 0;
    int numBits = 0;
    for (; i < bytes.size(); ++i, numBits += 8)
        bits |= (uint32_t) bytes[i] << numBits;
    for (; numBits > 0; numBits -= 6, bits >>= 6)
        *out++ = alphabet[bits & 63u];
    return text;
}

bool decodeFrameText (std::string_view text, WaveFrame& frame)
{
    const auto dot = text.find ('.');
    if (dot == std::string_view::npos)
        return false;

    const auto declared = declaredCount (text.substr (0, dot));
    const size_t keptBytes = (size_t) std::clamp (declared, 0LL, (long long) frameBytes);

    // Characters outside the alphabet are skipped; a 0 ends the text. Six bits a character go
    // into the bit stream, least significant first, until the declared bytes are full; a last,
    // partial byte keeps the bits it got.
    FrameBytes bytes {};
    size_t numBytes = 0;
    uint32_t bits = 0;
    int numBits = 0;
    for (size_t i = dot + 1; i < text.size() && numBytes < keptBytes; ++i)
    {
        const int c = (int) (unsigned char) text[i];
        if (c == 0)
            break;

        const int index = c - 43;
        if (index < 0 || index >= (int) decodeTable.size())
            continue;

        bits |= (uint32_t) decodeTable[(size_t) index] << numBits;
        numBits += 6;
        for (; numBits >= 8 && numBytes < keptBytes; numBits -= 8, bits >>= 8)
            bytes[numBytes++] = (uint8_t) bits;
    }
    if (numBits > 0 && numBytes < keptBytes)
        bytes[numBytes] = (uint8_t) (bits & ((1u << numBits) - 1u));

    for (size_t i = 0; i < frame.size(); ++i)
    {
        uint32_t sampleBits = 0;
        for (size_t b = 0; b < 4; ++b)
            sampleBits |= (uint32_t) bytes[i * 4 + b] << (8 * b);
        float sample;
        std::memcpy (&sample, &sampleBits, sizeof sample);
        frame[i] = std::isfinite (sample) ? sample : 0.0f;
    }
    return true;
}
} // namespace velmora
