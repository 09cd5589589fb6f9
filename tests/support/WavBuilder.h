#pragma once
// Builds WAV files byte by byte for the wavetable reader's tests and fuzz seeds: well-formed ones in
// any sample format, and malformed ones from hand-made chunks. Independent of the reader's code.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing
{
using Bytes = std::vector<uint8_t>;

inline void put16 (Bytes& b, uint32_t v) { b.push_back ((uint8_t) v); b.push_back ((uint8_t) (v >> 8)); }
inline void put32 (Bytes& b, uint32_t v) { put16 (b, v & 0xffff); put16 (b, v >> 16); }
inline void putId (Bytes& b, const char* id) { b.insert (b.end(), id, id + 4); }

/** One chunk: id, size field (the body's size unless given) and body, padded to an even size. */
inline Bytes chunk (const char* id, const Bytes& body, std::optional<uint32_t> sizeField = std::nullopt)
{
    Bytes b;
    putId (b, id);
    put32 (b, sizeField.value_or ((uint32_t) body.size()));
    b.insert (b.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        b.push_back (0);
    return b;
}

inline Bytes text (const std::string& s) { return Bytes (s.begin(), s.end()); }

/** "RIFF" <size> "WAVE" and the chunks. */
inline Bytes riff (const std::vector<Bytes>& chunks)
{
    Bytes body;
    putId (body, "WAVE");
    for (const auto& c : chunks)
        body.insert (body.end(), c.begin(), c.end());
    Bytes b;
    putId (b, "RIFF");
    put32 (b, (uint32_t) body.size());
    b.insert (b.end(), body.begin(), body.end());
    return b;
}

/** A "fmt " body. extensible: WAVE_FORMAT_EXTENSIBLE carrying tag in its sub-format. */
inline Bytes fmtBody (int tag, int channels, int bits, int rate = 44100, bool extensible = false)
{
    Bytes b;
    const int bytes = bits / 8;
    put16 (b, extensible ? 0xfffe : (uint32_t) tag);
    put16 (b, (uint32_t) channels);
    put32 (b, (uint32_t) rate);
    put32 (b, (uint32_t) (rate * channels * bytes));
    put16 (b, (uint32_t) (channels * bytes));
    put16 (b, (uint32_t) bits);
    if (extensible)
    {
        put16 (b, 22);
        put16 (b, (uint32_t) bits);
        put32 (b, channels == 1 ? 4u : 3u);
        put16 (b, (uint32_t) tag); // sub-format GUID: the tag, then the fixed tail
        const uint8_t tail[] { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
        b.insert (b.end(), std::begin (tail), std::end (tail));
    }
    return b;
}

/** One sample in a format: PCM (tag 1, 8/16/24/32 bits) or float (tag 3, 32/64 bits). */
inline void putSample (Bytes& b, int tag, int bits, double v)
{
    if (tag == 3)
    {
        if (bits == 32)
        {
            const float f = (float) v;
            uint32_t u;
            std::memcpy (&u, &f, 4);
            put32 (b, u);
        }
        else
        {
            uint64_t u;
            std::memcpy (&u, &v, 8);
            put32 (b, (uint32_t) u);
            put32 (b, (uint32_t) (u >> 32));
        }
        return;
    }
    const double full = std::ldexp (1.0, bits - 1);
    const auto level = (int64_t) std::llround (std::fmin (std::fmax (v * full, -full), full - 1.0));
    if (bits == 8)
        b.push_back ((uint8_t) (level + 128));
    else
        for (int i = 0; i < bits / 8; ++i)
            b.push_back ((uint8_t) ((uint64_t) level >> (8 * i)));
}

/** A whole WAV: samples on channel 0 and their negation on any further channel; a "clm " chunk
    with the given text before the data when there is one. */
struct WavSpec
{
    int tag = 3;
    int bits = 32;
    int channels = 1;
    int rate = 44100;
    bool extensible = false;
    std::optional<std::string> clm = std::nullopt;
};

inline Bytes makeWav (const WavSpec& spec, const std::vector<double>& samples)
{
    Bytes data;
    for (double s : samples)
        for (int ch = 0; ch < spec.channels; ++ch)
            putSample (data, spec.tag, spec.bits, ch == 0 ? s : -s);
    std::vector<Bytes> chunks { chunk ("fmt ", fmtBody (spec.tag, spec.channels, spec.bits, spec.rate, spec.extensible)) };
    if (spec.clm)
        chunks.push_back (chunk ("clm ", text (*spec.clm)));
    chunks.push_back (chunk ("data", data));
    return riff (chunks);
}

/** n samples of harmonic h of a cycle of length n (a sine of amplitude a). */
inline std::vector<double> sineCycle (int n, int h = 1, double a = 1.0)
{
    std::vector<double> s ((size_t) n);
    for (int i = 0; i < n; ++i)
        s[(size_t) i] = a * std::sin (2.0 * M_PI * h * i / n);
    return s;
}
} // namespace velmora::testing
