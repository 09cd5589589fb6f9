/*
 * Renders waveform frames as WAV files, one file per frame. The complete file is built in memory
 * first, and only a finished render is handed to writeFileSafely, so a failed render leaves the
 * target alone. The series export derives a numbered name for each frame and sends it down the
 * same single-frame path.
 */
#include "files/WavExport.h"

#include "files/FileNames.h"
#include "files/SafeFileWrite.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace velmora
{
namespace
{
constexpr double exportSampleRate = 44100.0;
constexpr int exportBitDepth = 24;

/** The whole file in memory first: 6248 bytes, and no half-written file on disk if the
    writer fails midway. */
bool renderWav (const WaveFrame& frame, juce::MemoryBlock& wavBytes)
{
    juce::AudioBuffer<float> buffer (1, (int) frame.size());
    buffer.copyFrom (0, 0, frame.data(), (int) frame.size());

    // With false the stream starts at the beginning of wavBytes instead of appending. The block
    // gets its final size when the stream is flushed or destroyed, so the writer that owns the
    // stream must be gone before the bytes are used.
    auto stream = std::make_unique<juce::MemoryOutputStream> (wavBytes, false);
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), exportSampleRate,
                                                                             juce::AudioChannelSet::mono(),
                                                                             exportBitDepth, {}, 0));
    // Without a writer nobody has taken the stream over, so the unique_ptr still deletes it.
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns and closes it

    const bool written = writer->writeFromFloatArrays (buffer.getArrayOfReadPointers(), 1, buffer.getNumSamples());
    writer.reset(); // finishes the header
    return written;
}
} // namespace

bool exportWaveform (const WaveFrame& frame, const juce::File& target)
{
    if (target == juce::File())
        return false;

    juce::MemoryBlock wavBytes;
    return renderWav (frame, wavBytes) && writeFileSafely (target, wavBytes.getData(), wavBytes.getSize());
}

juce::File seriesFileFor (const juce::File& chosen, int number)
{
    const auto base = nameWithoutExtension (chosen);
    // Pads to three digits: 7 gives " 007", 42 gives " 042", and 1000 simply takes four.
    const char* separator = number < 10 ? " 00" : number < 100 ? " 0" : " ";
    return chosen.getParentDirectory().getChildFile (base + separator + juce::String (number) + ".wav");
}

int exportAllWaveforms (const std::vector<WaveFrame>& frames, const juce::File& chosen)
{
    if (chosen == juce::File())
        return 0;

    int written = 0;
    // Numbers follow the frame's position, not the successes: if the second of three frames fails,
    // 001 and 003 exist and the result is 2.
    for (size_t i = 0; i < frames.size(); ++i)
        if (exportWaveform (frames[i], seriesFileFor (chosen, (int) i + 1)))
            ++written;
    return written;
}
} // namespace velmora
