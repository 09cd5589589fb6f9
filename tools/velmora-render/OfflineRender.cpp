/*
 * Resolves presets by name and renders MIDI to WAV block by block, faster or slower than real
 * time. The MIDI events, the preset bytes and the output path are checked before the processor is
 * built, so bad input ends the run early. The merged event list then feeds the block loop, whose
 * samples go both to the writer and into running totals for the loudness summary. Each failing
 * step returns its sentence at once, and the summary is filled in only after the file is in place.
 */
#include "OfflineRender.h"

#include "factory/FactoryLibrary.h"
#include "files/SafeFileWrite.h"
#include "processor/PluginProcessor.h"
#include "state/PresetStore.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace velmora::render
{
namespace
{
// A file of exactly 67108864 bytes still passes. The message in checkInputFile spells the limit
// out as text, so change both together.
constexpr juce::int64 maxInputBytes = 64 * 1024 * 1024;
constexpr double maxSeconds = 3600.0;

juce::String quoted (const juce::File& file) { return "\"" + file.getFullPathName() + "\""; }

juce::String checkInputFile (const juce::File& file, const char* what)
{
    if (! file.existsAsFile())
        return juce::String ("The ") + what + " " + quoted (file) + " does not exist.";
    if (file.getSize() > maxInputBytes)
        return juce::String ("The ") + what + " " + quoted (file) + " is too large (over 64 MB).";
    return {};
}

// Merges all tracks into one sequence with times in seconds. An empty result is no error: a file
// without playable events gives a render of the tail alone.
juce::String readMidi (const juce::File& file, juce::MidiMessageSequence& events)
{
    if (auto error = checkInputFile (file, "MIDI file"); error.isNotEmpty())
        return error;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return "The MIDI file " + quoted (file) + " cannot be opened.";

    juce::MidiFile midi;
    if (! midi.readFrom (in))
        return "The file " + quoted (file) + " is not a readable standard MIDI file.";

    // Has to run before the copy below, because the conversion needs the tempo events that the
    // loop drops and because the render multiplies these times by the sample rate.
    midi.convertTimestampTicksToSeconds();
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
        {
            const auto& m = holder->message;
            // Meta events would otherwise count towards the length, since an end-of-track marker
            // can lie far behind the last note. A time that is not finite could be neither sorted
            // nor turned into a sample position.
            if (m.isMetaEvent() || m.isSysEx() || ! std::isfinite (m.getTimeStamp()))
                continue;
            events.addEvent (m);
        }
    // The block loop stops at the first event beyond its block, so it relies on time order across
    // all tracks.
    events.sort();
    return {};
}

// Full scale 1.0 gives 0 dB and 0.5 about -6.0 dB; zero takes the other branch, so silence never
// reaches the logarithm.
double toDb (double linear) { return linear > 0.0 ? 20.0 * std::log10 (linear) : -INFINITY; }

} // namespace

juce::String readNamedPreset (const RenderOptions& options, juce::MemoryBlock& preset)
{
    if (! options.presetFile.existsAsFile())
    {
        const auto& library = FactoryLibrary::get();
        if (const int factory = library.findPresetByPath (options.presetName); factory >= 0)
        {
            if (auto bytes = library.readPreset (factory))
            {
                preset = std::move (*bytes);
                return {};
            }
            return "The factory preset \"" + options.presetName + "\" cannot be read.";
        }
        // A mistyped factory path ends here with a hint, instead of falling through to a message
        // about a missing file.
        if (options.presetName.startsWith ("Factory/"))
            return "There is no factory preset \"" + options.presetName + "\" (velmora-render --list-presets lists them).";

        PresetStore store;
        if (options.presetName.isNotEmpty() && store.getList (mainPresetKind).contains (options.presetName))
            return PresetStore::readMainPresetFile (
                store.getFolder (mainPresetKind).getChildFile (options.presetName + presetExtensions[mainPresetKind]), preset);
    }
    // Reached with a file that exists, or with a name that matched nothing, where the failed read
    // supplies the error sentence.
    return PresetStore::readMainPresetFile (options.presetFile, preset);
}

juce::StringArray listPresets()
{
    juce::StringArray lines;
    const auto& library = FactoryLibrary::get();
    for (int i = 0; i < library.getNumPresets(); ++i)
        lines.add (library.getPresetPath (i));
    lines.addArray (PresetStore().getList (mainPresetKind));
    return lines;
}

juce::String renderMidiToWav (const RenderOptions& options, RenderSummary& summary)
{
    juce::MidiMessageSequence events;
    if (auto error = readMidi (options.midiFile, events); error.isNotEmpty())
        return error;

    juce::MemoryBlock preset;
    // Without --preset the block stays empty, and the size check further down then keeps the
    // default sound.
    if (options.presetFile != juce::File())
        if (auto error = readNamedPreset (options, preset); error.isNotEmpty())
            return error;

    const auto& out = options.outputFile;
    if (out.isDirectory())
        return "The output " + quoted (out) + " is a folder, not a file.";
    if (! out.getParentDirectory().isDirectory())
        return "The folder of the output " + quoted (out) + " does not exist.";

    // The end time is that of the last event. With the last event at 3599 s, a tail of 2 s makes
    // 3601 s and is refused.
    const double seconds = events.getEndTime() + options.tailSeconds;
    if (seconds > maxSeconds)
        return "The MIDI file " + quoted (options.midiFile) + " plays for longer than an hour.";

    VelmoraAudioProcessor processor;
    if (preset.getSize() > 0)
    {
        processor.setStateInformation (preset.getData(), (int) preset.getSize());
        // In the application the editor recomputes every designer after a main preset loads;
        // do the same so the render sounds as the preset does there.
        processor.initialiseDesigners();
    }

    const double rate = options.sampleRate;
    const int blockSize = options.blockSize;
    processor.setPlayConfigDetails (0, 2, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    // Declared before the stream and the writer, so an early return destroys those first and the
    // file is closed by the time this object goes.
    PartFile part (out);
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream> (part.getFile());
    if (! stream->openedOk())
        return "The output " + quoted (out) + " cannot be written.";
    // The writer takes over the stream only if it is created, so the unique_ptr keeps it until the
    // null check has passed.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, juce::AudioChannelSet::stereo(),
                                                                          options.bitsPerSample, {}, 0));
    if (writer == nullptr)
        return "The output " + quoted (out) + " cannot be written.";
    stream.release(); // the writer owns it now

    // Rounds up so that a fraction of a sample at the end still gets one: 96000.4 becomes 96001.
    const auto totalSamples = (juce::int64) std::ceil (seconds * rate);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int nextEvent = 0;
    double peak = 0.0, sumSquares = 0.0;

    for (juce::int64 start = 0; start < totalSamples; start += blockSize)
    {
        // The last block may be shorter: 96000 samples in blocks of 512 make 187 full blocks and
        // one of 256.
        const int n = (int) std::min<juce::int64> (blockSize, totalSamples - start);
        midi.clear();
        for (; nextEvent < events.getNumEvents(); ++nextEvent)
        {
            const auto& m = events.getEventPointer (nextEvent)->message;
            // An event at 0.5 s and 48000 Hz falls on sample 24000, which is offset 448 in the
            // block starting at 23552.
            const auto at = (juce::int64) std::llround (m.getTimeStamp() * rate);
            // Leaves nextEvent where it is, so the following block starts with this event.
            if (at >= start + n)
                break;
            midi.addEvent (m, (int) juce::jlimit<juce::int64> (0, n - 1, at - start));
        }

        // The processor sees exactly n samples. The last flag keeps the existing allocation when
        // the final block shrinks; the old samples stay in it, hence the clear.
        buffer.setSize (2, n, false, false, true);
        buffer.clear();
        {
            // As a host does: the callback lock is held around every block.
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        // Measures the float samples before the writer converts them, so a peak above 1.0 is seen
        // even if a PCM file cannot hold it.
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* data = buffer.getReadPointer (ch);
            for (int i = 0; i < n; ++i)
            {
                peak = std::max (peak, (double) std::abs (data[i]));
                sumSquares += (double) data[i] * (double) data[i];
            }
        }

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
            return "Writing the output " + quoted (out) + " failed.";
    }

    writer.reset(); // completes the header and closes the file
    if (part.getFile().getSize() <= 0 || ! part.putInPlace())
        return "The output " + quoted (out) + " could not be put in place.";

    summary.seconds = (double) totalSamples / rate;
    summary.peakDb = toDb (peak);
    // Each of the two channels adds totalSamples squares, hence the factor 2. Zero samples, from a
    // zero tail and no later event, would divide by zero.
    summary.rmsDb = totalSamples > 0 ? toDb (std::sqrt (sumSquares / (2.0 * (double) totalSamples))) : -INFINITY;
    return {};
}

juce::String describe (const RenderSummary& summary, const juce::File& output, int bitsPerSample)
{
    const auto db = [] (double value) { return std::isfinite (value) ? juce::String (value, 1) : juce::String ("-inf"); };
    return "Rendered " + juce::String (summary.seconds, 2) + " s to " + output.getFullPathName()
         + ": peak " + db (summary.peakDb) + " dBFS, RMS " + db (summary.rmsDb) + " dBFS"
         + (summary.peakDb > 0.0 && bitsPerSample != floatBits ? " (clipped in the file)" : "");
}
} // namespace velmora::render
