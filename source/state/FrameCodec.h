#pragma once

#include <string>
#include <string_view>

#include "engine/WaveFrame.h"

namespace velmora
{
/** The text form of a frame in the state: its 8192 little-endian float bytes in JUCE's
    MemoryBlock base-64 form ("8192." then one character per 6 bits, least significant bit
    first, alphabet ".A-Za-z0-9+"). */
std::string encodeFrameText (const WaveFrame& frame);

/** Reads a frame written by encodeFrameText (or by juce::MemoryBlock::toBase64Encoding).
    Follows MemoryBlock::fromBase64Encoding, but never allocates: only the first 8192 declared
    bytes are decoded, bytes the text does not declare are zero, and samples that are not
    finite become 0 so a damaged file cannot feed NaN into the voices.
    Returns false (frame untouched) when the text has no "." at all. */
bool decodeFrameText (std::string_view text, WaveFrame& frame);
} // namespace velmora
