#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** The layout of the factory content blob, shared by its writer (tools/velmora-factory) and its
    reader (FactoryLibrary):

      magic (8 bytes "VLMFAC01"), the index's length (4 bytes, little-endian), the index (JSON text),
      then the payloads back to back.

    The index: {"wavetables": [{"name", "description", "frames", "checksum" (16 hex digits),
    "offset", "size"}, ...], "presets": [{"name", "category", "description", "modWheel",
    "aftertouch", "macros" (four strings), "offset", "size"}, ...], "designerFrames": [{"offset",
    "size"}, ...]}; offsets count from the first byte after the index. A wavetable's payload is its
    frames' float bytes split into four byte planes (all lowest bytes first, ...), gzipped: smooth
    cycles compress far better that way. A designer frame's payload is one frame so encoded: the
    presets share them (most presets leave two designers at their defaults). A preset's payload is
    its state's JSON text, compact and gzipped, with two references: when its bank holds a factory
    wavetable, the "Wavetable" member has no "Waveforms" (nor "WavetableNums") but the wavetable's
    name under wavetableReferenceKey; and each "Waveform" member is the number of a designer frame
    instead of the frame's samples. Stateless; any thread. */
namespace factoryBlob
{
    inline constexpr char magic[8] = { 'V', 'L', 'M', 'F', 'A', 'C', '0', '1' };
    inline constexpr size_t headerBytes = sizeof (magic) + 4;
    /** Where a compact preset names the factory wavetable its bank holds. */
    inline constexpr const char* wavetableReferenceKey = "FactoryWavetable";
    /** The most frames a factory wavetable may hold (a bank's worth). */
    inline constexpr int maxWavetableFrames = 128;
    /** The largest decompressed preset text read (a full bank of frames is about 1.4 MB). */
    inline constexpr size_t maxPresetTextBytes = 16 * 1024 * 1024;

    /** A 64-bit FNV-1a hash of the frames' float bytes (little-endian, in sample order). */
    uint64_t checksum (const std::vector<WaveFrame>& frames) noexcept;
    juce::String checksumText (uint64_t checksum);

    /** A wavetable's payload. */
    juce::MemoryBlock encodeFrames (const std::vector<WaveFrame>& frames);
    /** numFrames frames from a payload; nothing when it does not decode to exactly that many. */
    std::optional<std::vector<WaveFrame>> decodeFrames (const void* data, size_t size, int numFrames);

    /** Text gzipped, and back (nothing when it does not decode or exceeds maxBytes). */
    juce::MemoryBlock compressText (const std::string& text);
    std::optional<std::string> decompressText (const void* data, size_t size, size_t maxBytes = maxPresetTextBytes);

    /** The whole blob from its index text and its payloads (offsets in the index must match). */
    juce::MemoryBlock assemble (const std::string& indexText, const juce::MemoryBlock& payloads);
} // namespace factoryBlob
} // namespace velmora
