/*
 * Turns a command line into an Outcome without printing anything itself. The run function
 * separates options from positional words, resolves paths against a base folder and hands over to
 * one function per job. A job that writes checks its output path first or after its arguments,
 * then gathers frames from a file, the factory library or a VelmoraAudioProcessor that lives only
 * for that call. Helpers report problems as a sentence, where an empty string means success, and
 * the first problem ends the job through fail. Writing comes last, so earlier failures leave the
 * output untouched.
 */
#include "WavetableTool.h"

#include "design/DesignerSweep.h"
#include "factory/FactoryLibrary.h"
#include "files/WavetableFile.h"
#include "processor/PluginProcessor.h"
#include "state/PresetStore.h"
#include "state/ProductIdentity.h"
#include "state/StoredCurves.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace velmora::wavetableTool
{
namespace
{
// The one non-zero status used here; callers tell errors apart by the message, not by the number.
constexpr int failure = 2;

// Prints the full path, so a relative argument shows up in messages as the place it resolved to.
juce::String quoted (const juce::File& file) { return "\"" + file.getFullPathName() + "\""; }

Outcome fail (const juce::String& sentence) { return { failure, sentence }; }

juce::String framesText (int count) { return juce::String (count) + (count == 1 ? " frame" : " frames"); }

// Only 32 means float; 24, for example, gives "24-bit PCM".
juce::String depthText (int bits) { return bits == 32 ? juce::String ("32-bit float") : juce::String (bits) + "-bit PCM"; }

/** An output path that can be written: not a folder, in a folder that exists. */
juce::String checkOutput (const juce::File& out)
{
    // Must come before the parent test, because an existing folder usually has a valid parent and
    // would pass it.
    if (out.isDirectory())
        return "The output " + quoted (out) + " is a folder, not a file.";
    // A missing folder is reported, not created.
    if (! out.getParentDirectory().isDirectory())
        return "The folder of the output " + quoted (out) + " does not exist.";
    // The empty string is the success value that callers test with isNotEmpty.
    return {};
}

Outcome importWavetable (const juce::File& in, const juce::File& out)
{
    // Checked before the input is read, so a bad destination costs no decoding.
    if (auto error = checkOutput (out); error.isNotEmpty())
        return fail (error);

    const auto table = wavetableFile::read (in);
    if (! table.succeeded())
        return fail (table.error);

    // A fresh instrument, as a new instance sounds (its designers computed), with the frames.
    VelmoraAudioProcessor processor;
    processor.initialiseDesigners();
    processor.getBank().replaceAllFrames (table.frames);
    if (! processor.savePreset (mainPresetKind, out).succeeded())
        return fail ("The preset " + quoted (out) + " could not be written.");

    // The line grows only by what happened to the frames: a source size of 1024 adds ", resampled
    // from 1024 to 2048 samples per frame", and a droppedFrames of 2 adds "; 2 frames beyond the
    // bank's 128 dropped". The closing full stop is added at the return so that both additions can
    // follow.
    juce::String line = "Imported " + framesText ((int) table.frames.size()) + " from " + quoted (in) + " into " + quoted (out);
    if (table.sourceFrameSize != frameSize)
        line << ", resampled from " << table.sourceFrameSize << " to " << frameSize << " samples per frame";
    if (table.droppedFrames > 0)
        line << "; " << framesText (table.droppedFrames) << " beyond the bank's " << maxFrames << " dropped";
    return { 0, line + "." };
}

Outcome exportWavetable (const juce::File& in, const juce::File& out, int bits)
{
    if (auto error = checkOutput (out); error.isNotEmpty())
        return fail (error);

    juce::MemoryBlock preset;
    if (auto error = PresetStore::readMainPresetFile (in, preset); error.isNotEmpty())
        return fail (error);

    // Restoring is silent and keeps what it cannot decode at its default; a preset without a bank
    // would export the default silent frame, which is not what anybody asks for.
    const auto* text = static_cast<const char*> (preset.getData());
    // The JSON text ends at the first zero byte, or at the end of the block if there is none. The
    // parser is given only that range, since bytes after the zero would make the document invalid.
    const auto* nul = static_cast<const char*> (std::memchr (text, 0, preset.getSize()));
    // The last argument turns exceptions off: malformed text yields a discarded value, for which
    // contains is false, so it ends in the same "holds no wavetable" error.
    const auto document = nlohmann::json::parse (text, nul != nullptr ? nul : text + preset.getSize(), nullptr, false);
    // The contains test has to stay first: the document is const, and indexing a const JSON object
    // with an absent key is undefined.
    if (! document.contains ("Wavetable") || ! document["Wavetable"].is_object())
        return fail ("The preset " + quoted (in) + " holds no wavetable.");

    VelmoraAudioProcessor processor;
    // Restoring gets the whole block, including anything after the zero byte, not just the text
    // parsed above.
    processor.setStateInformation (preset.getData(), (int) preset.getSize());
    const auto& frames = processor.getBank().getFrames();
    if (auto error = wavetableFile::write (frames, out, bits); error.isNotEmpty())
        return fail (error);

    return { 0, "Exported " + framesText ((int) frames.size()) + " from " + quoted (in) + " to " + quoted (out) + " ("
                    + depthText (bits) + ")." };
}
/** The designers' names, by source. */
constexpr std::array<const char*, DesignerSet::numDesigners> designerNames { "Arc Phase", "Chirp Phase", "Sine" };

/** The designer preset kind of a file, by its extension; -1 for none. */
int designerKindOf (const juce::File& file)
{
    // Starts at arcPresetKind, so kinds numbered below it are never matched. Case is ignored:
    // "PAD.VLMARC" counts as an arc preset.
    for (int kind = arcPresetKind; kind < numPresetKinds; ++kind)
        if (file.getFileExtension().equalsIgnoreCase (presetExtensions[(size_t) kind]))
            return kind;
    return -1;
}

/** The whole text as a finite number, or nothing. */
std::optional<double> numberOf (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    // Without this test an empty text would pass as 0, because strtod consumes nothing and its end
    // pointer already equals the end of the string.
    if (utf8.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    // The number must use up the whole text: "0.5x" stops at the x and is refused. The finite test
    // turns away "inf", "nan" and overflows such as "1e999", which strtod accepts.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

Outcome sweep (const juce::File& in, const juce::String& countText, const juce::String& endText, const juce::File& out, int bits)
{
    const int kind = designerKindOf (in);
    if (kind < 0)
        return fail ("The designer preset " + quoted (in) + " is not a .vlmarc, .vlmchi or .vlmsin file.");
    const int source = sourceOfPresetKind (kind);
    // For the arc and chirp designers the source number doubles as the curve slot; the sine
    // designer needs its pitch slot named. The slot's rate specification supplies the knob's
    // limits and the parameter read further down.
    const auto& rate = specOf (curveInfos[(size_t) (kind == sinePresetKind ? sinePitchCurveSlot : (CurveSlot) source)].rate);

    const auto frames = countText.trim();
    // The empty test is needed because containsOnly is true for an empty string, and the
    // four-digit cap keeps getIntValue from overflowing. The range test is shifted to start at
    // zero: with limits 2 and 128, "128" becomes 126 of 126 and passes, while "1" becomes -1 and
    // fails.
    if (! frames.containsOnly ("0123456789") || frames.isEmpty() || frames.length() > 4
        || ! juce::isPositiveAndNotGreaterThan (frames.getIntValue() - minSweepFrames, maxSweepFrames - minSweepFrames))
        return fail ("The frame count must be a whole number from " + juce::String (minSweepFrames) + " to "
                     + juce::String (maxSweepFrames) + ", not \"" + countText + "\".");
    const int numFrames = frames.getIntValue();

    const auto end = numberOf (endText);
    // The missing value is tested first, which makes the two dereferences valid. Both limits are
    // inclusive.
    if (! end || *end < rate.min || *end > rate.max)
        return fail ("The end value must be a number from " + juce::String (rate.min) + " to " + juce::String (rate.max)
                     + " (the " + designerNames[(size_t) source] + " knob's range), not \"" + endText + "\".");

    if (auto error = checkOutput (out); error.isNotEmpty())
        return fail (error);
    if (! in.existsAsFile())
        return fail ("The designer preset " + quoted (in) + " does not exist.");
    juce::MemoryBlock preset;
    // The size is compared before loading, so an oversized file is never pulled into memory.
    if (in.getSize() > PresetStore::maxFileBytes || ! in.loadFileAsData (preset))
        return fail ("The designer preset " + quoted (in) + " cannot be read.");

    // The preset's curves and rate, as the designer's preset bar loads them.
    VelmoraAudioProcessor processor;
    // A designer can own several curve slots, so the same preset data is applied once per slot of
    // this source, with the slot's code selecting the part. One refusal ends the sweep; the
    // half-loaded processor is local and simply goes away.
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
        if (DesignerSet::sourceOf ((CurveSlot) slot) == source
            && ! processor.setDesignerState (preset.getData(), (int) preset.getSize(), curveInfos[slot].code))
            return fail ("The file " + quoted (in) + " is not a readable " + designerNames[(size_t) source] + " preset.");

    // Read after the loop above, because loading the preset is what puts its knob value into the
    // parameter.
    const float startRate = processor.parameterValue (rate.param);
    const auto table = sweepDesigner (processor.getDesigners(), source, startRate, (float) *end, numFrames);
    if (auto error = wavetableFile::write (table, out, bits); error.isNotEmpty())
        return fail (error);

    // Asks for the rate of the last frame, index numFrames - 1 (7 for 8 frames), so the message
    // reports the rate computed for that frame instead of echoing the argument.
    const float endRate = sweepRate (startRate, (float) *end, numFrames - 1, numFrames, source);
    return { 0, "Swept " + framesText ((int) table.size()) + " of the " + designerNames[(size_t) source] + " designer from "
                    + juce::String (startRate) + " to " + juce::String (endRate) + " into " + quoted (out) + " (" + depthText (bits) + ")." };
}

Outcome factoryList()
{
    const auto& library = FactoryLibrary::get();
    // An empty library is an error, so a script does not mistake it for an empty but valid list.
    if (library.getNumWavetables() == 0)
        return fail ("This build holds no factory wavetables.");
    juce::StringArray lines;
    // One line per wavetable; the tab lets scripts split the name from the count even when the
    // name has spaces.
    for (int i = 0; i < library.getNumWavetables(); ++i)
        lines.add (library.getWavetableName (i) + "\t" + juce::String (library.getWavetableFrameCount (i)));
    return { 0, lines.joinIntoString ("\n") };
}

Outcome factoryWrite (const juce::String& name, const juce::File& out, int bits)
{
    const auto& library = FactoryLibrary::get();
    const int index = library.findWavetable (name);
    // A negative index is the library's "not found" and must not reach readWavetable.
    if (index < 0)
        return fail ("There is no factory wavetable called \"" + name + "\" (velmora-wavetable factory lists them).");
    if (auto error = checkOutput (out); error.isNotEmpty())
        return fail (error);
    const auto frames = library.readWavetable (index);
    // No frames means the read failed; stopping here keeps an empty table from being written.
    if (frames.empty())
        return fail ("The factory wavetable \"" + name + "\" cannot be read.");
    if (auto error = wavetableFile::write (frames, out, bits); error.isNotEmpty())
        return fail (error);
    return { 0, "Wrote the factory wavetable \"" + name + "\" (" + framesText ((int) frames.size()) + ") to " + quoted (out) + " ("
                    + depthText (bits) + ")." };
}
} // namespace

juce::String usage()
{
    // The sizes and limits in this text are typed by hand, while the sweep checks use
    // minSweepFrames and maxSweepFrames. Changing those constants means editing the text too.
    return "usage: velmora-wavetable import IN.wav OUT.velmora\n"
           "       velmora-wavetable export IN.velmora OUT.wav [--bits 32|24|16]\n"
           "       velmora-wavetable sweep IN.vlmarc|IN.vlmchi|IN.vlmsin FRAMES END OUT.wav [--bits 32|24|16]\n"
           "       velmora-wavetable factory [NAME OUT.wav [--bits 32|24|16]]\n"
           "       velmora-wavetable --help | --version\n"
           "import: writes a Velmora main preset with default settings whose wavetable holds the frames of\n"
           "        IN.wav (frames of 2048 samples, or the frame size of its \"clm \" chunk, or one cycle;\n"
           "        other sizes are resampled; at most 128 frames).\n"
           "export: writes the wavetable of a main preset as one WAV file of 2048-sample frames with a\n"
           "        \"clm \" chunk (32-bit float unless --bits asks for 24- or 16-bit PCM).\n"
           "sweep:  renders FRAMES (2 to 128) frames of the designer preset's designer with its knob (Phase\n"
           "        Cycle, Chirp Ratio, the Sine start ratio) moving from the preset's value to END, linearly\n"
           "        in the knob's own scale, and writes them as one wavetable file.\n"
           "factory: lists the factory wavetables (name, a tab, the frame count), or writes the one named.";
}

Outcome run (const juce::StringArray& args, const juce::File& base)
{
    // Looked for anywhere in the arguments and before any parsing, so "import --help" prints the
    // help instead of complaining about missing files. Help wins over --version.
    if (args.contains ("--help") || args.contains ("-h"))
        return { 0, usage() };
    if (args.contains ("--version"))
        return { 0, juce::String ("velmora-wavetable ") + productVersion };

    juce::StringArray positional;
    int bits = 32;
    // Tells an explicit "--bits 32" from the default 32, which the value alone cannot; import and
    // the factory list refuse the option even then.
    bool bitsGiven = false;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "--bits")
        {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return fail ("The option --bits needs a value.");
            // Advancing i consumes the value, so it is not collected as a positional word. If the
            // option is repeated, the last value counts.
            const auto value = args[++i];
            // Anything but one or two digits becomes 0, which is left to isWritableDepth to
            // refuse; "032" and "24b" both end up there.
            bits = value.containsOnly ("0123456789") && value.length() <= 2 ? value.getIntValue() : 0;
            if (! wavetableFile::isWritableDepth (bits))
                return fail ("The bit depth must be 16, 24 or 32, not \"" + value + "\".");
            bitsGiven = true;
        }
        else if (arg.startsWith ("-") && arg.length() > 1)
            return fail ("Unknown option \"" + arg + "\" (try --help).");
        else
            positional.add (arg);
    }

    // With no positional words, StringArray returns an empty string here, which matches no command
    // and reaches the "Say import, export..." message.
    const auto command = positional[0];
    if (command == "sweep")
    {
        // The count of 5 includes the command word. The frame count and end value may be empty at
        // this point; sweep rejects them with its own messages.
        if (positional.size() != 5 || positional[1].isEmpty() || positional[4].isEmpty())
            return fail ("sweep needs a designer preset, a frame count, an end value and OUT.wav (try --help).");
        // An absolute path is kept as it is; only a relative one is joined to base.
        const auto in = base.getChildFile (positional[1]);
        const auto out = base.getChildFile (positional[4]);
        if (in == out)
            return fail ("The input and the output are the same file " + quoted (in) + ".");
        return sweep (in, positional[2], positional[3], out, bits);
    }
    if (command == "factory")
    {
        // "factory --bits 24" does not list: it falls through to the next test, where one word
        // instead of three makes it an error.
        if (positional.size() == 1 && ! bitsGiven)
            return factoryList();
        if (positional.size() != 3 || positional[2].isEmpty())
            return fail ("factory takes nothing (the list) or a wavetable's name and OUT.wav (try --help).");
        return factoryWrite (positional[1], base.getChildFile (positional[2]), bits);
    }
    if (command != "import" && command != "export")
        return fail (positional.isEmpty() ? juce::String ("Say import, export, sweep or factory (try --help).")
                                          : "Unknown command \"" + command + "\": say import, export, sweep or factory (try --help).");
    if (positional.size() != 3 || positional[1].isEmpty() || positional[2].isEmpty())
        return fail (command == "import" ? juce::String ("import needs IN.wav and OUT.velmora (try --help).")
                                         : juce::String ("export needs IN.velmora and OUT.wav (try --help)."));
    if (command == "import" && bitsGiven)
        return fail ("The option --bits belongs to export, not import.");

    const auto in = base.getChildFile (positional[1]);
    const auto out = base.getChildFile (positional[2]);
    // Compared after resolving against base, so a relative and an absolute spelling of one path
    // are caught before the output could replace the input.
    if (in == out)
        return fail ("The input and the output are the same file " + quoted (in) + ".");
    // Only import and export can get this far, so anything that is not import is export.
    return command == "import" ? importWavetable (in, out) : exportWavetable (in, out, bits);
}
} // namespace velmora::wavetableTool
