#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** What reading a wavetable file gave: up to 128 frames, or one sentence saying why the file
    was refused (then there are no frames). */
struct WavetableImport
{
    std::vector<WaveFrame> frames;
    /** Whole frames the file held beyond the 128 a bank takes (not read). */
    int droppedFrames = 0;
    /** The file's samples per frame (2048 unless it was resampled). */
    int sourceFrameSize = 0;
    /** Empty on success, else one sentence naming the file and the problem. */
    juce::String error;

    bool succeeded() const noexcept { return error.isEmpty(); }
};

/** Wavetable WAV files: frames of one single cycle each, back to back in one mono WAV file, with
    an optional "clm " chunk before the data whose text starts "<!>" and the frame size
    ("<!>2048 ..."), a convention many wavetable instruments and editors read and write.

    Reading accepts RIFF/WAVE files of 8-, 16-, 24- or 32-bit PCM or 32- or 64-bit float (also in
    the extensible format), any channel count (the first channel is used) and any sample rate.
    The frame size is the "clm " chunk's when there is one; otherwise a length that is a multiple
    of 2048 gives frames of 2048, and any other length is one cycle. Frames of another size than
    2048 are resampled without aliasing (CycleResampler). The first 128 frames are read and the
    rest counted; a trailing part of a frame is ignored; samples that are not finite read as 0.
    Memory and time stay bounded by the file's real size (at most maxFileBytes), never by a size
    field in it.

    Writing gives mono 2048-sample frames at 44.1 kHz, 32-bit float by default or 16- or 24-bit
    PCM, with the "clm " chunk "<!>2048 10000000 wavetable (Velmora)" before the data, through a
    temporary file that replaces the target only when complete.

    Stateless functions; any thread. */
namespace wavetableFile
{
    /** Larger files are refused without being read. */
    inline constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;
    /** The text of the "clm " chunk written. */
    inline constexpr const char* frameSizeText = "<!>2048 10000000 wavetable (Velmora)";
    /** The sample rate written (frames are cycles: the rate means nothing to them). */
    inline constexpr int sampleRate = 44100;

    /** Reads a wavetable file. */
    WavetableImport read (const juce::File& file);

    /** Reads a wavetable file's bytes; name is the file name the sentences use. */
    WavetableImport decode (const void* data, size_t size, const juce::String& name);

    /** Whether bits (16, 24 or 32) is a depth write accepts. */
    bool isWritableDepth (int bits) noexcept;

    /** The file's bytes for frames at bits 16, 24 (PCM) or 32 (float); empty for another depth or
        no frames. Samples are clipped to -1..+1 for PCM; samples that are not finite become 0. */
    juce::MemoryBlock encode (const std::vector<WaveFrame>& frames, int bits = 32);

    /** Writes frames into target (see encode). Empty on success, else one sentence; the target is
        then left as it was. */
    juce::String write (const std::vector<WaveFrame>& frames, const juce::File& target, int bits = 32);
} // namespace wavetableFile
} // namespace velmora
