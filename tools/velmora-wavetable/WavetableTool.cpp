#include "WavetableTool.h"

#include "files/WavetableFile.h"
#include "processor/PluginProcessor.h"
#include "state/PresetStore.h"
#include "state/ProductIdentity.h"

#include <nlohmann/json.hpp>

namespace velmora::wavetableTool
{
namespace
{
constexpr int failure = 2;

juce::String quoted (const juce::File& file) { return "\"" + file.getFullPathName() + "\""; }

Outcome fail (const juce::String& sentence) { return { failure, sentence }; }

juce::String framesText (int count) { return juce::String (count) + (count == 1 ? " frame" : " frames"); }

/** An output path that can be written: not a folder, in a folder that exists. */
juce::String checkOutput (const juce::File& out)
{
    if (out.isDirectory())
        return "The output " + quoted (out) + " is a folder, not a file.";
    if (! out.getParentDirectory().isDirectory())
        return "The folder of the output " + quoted (out) + " does not exist.";
    return {};
}

Outcome importWavetable (const juce::File& in, const juce::File& out)
{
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
    const auto* nul = static_cast<const char*> (std::memchr (text, 0, preset.getSize()));
    const auto document = nlohmann::json::parse (text, nul != nullptr ? nul : text + preset.getSize(), nullptr, false);
    if (! document.contains ("Wavetable") || ! document["Wavetable"].is_object())
        return fail ("The preset " + quoted (in) + " holds no wavetable.");

    VelmoraAudioProcessor processor;
    processor.setStateInformation (preset.getData(), (int) preset.getSize());
    const auto& frames = processor.getBank().getFrames();
    if (auto error = wavetableFile::write (frames, out, bits); error.isNotEmpty())
        return fail (error);

    return { 0, "Exported " + framesText ((int) frames.size()) + " from " + quoted (in) + " to " + quoted (out) + " ("
                    + (bits == 32 ? juce::String ("32-bit float") : juce::String (bits) + "-bit PCM") + ")." };
}
} // namespace

juce::String usage()
{
    return "usage: velmora-wavetable import IN.wav OUT.velmora\n"
           "       velmora-wavetable export IN.velmora OUT.wav [--bits 32|24|16]\n"
           "       velmora-wavetable --help | --version\n"
           "import: writes a Velmora main preset with default settings whose wavetable holds the frames of\n"
           "        IN.wav (frames of 2048 samples, or the frame size of its \"clm \" chunk, or one cycle;\n"
           "        other sizes are resampled; at most 128 frames).\n"
           "export: writes the wavetable of a main preset as one WAV file of 2048-sample frames with a\n"
           "        \"clm \" chunk (32-bit float unless --bits asks for 24- or 16-bit PCM).";
}

Outcome run (const juce::StringArray& args, const juce::File& base)
{
    if (args.contains ("--help") || args.contains ("-h"))
        return { 0, usage() };
    if (args.contains ("--version"))
        return { 0, juce::String ("velmora-wavetable ") + productVersion };

    juce::StringArray positional;
    int bits = 32;
    bool bitsGiven = false;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "--bits")
        {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return fail ("The option --bits needs a value.");
            const auto value = args[++i];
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

    const auto command = positional[0];
    if (command != "import" && command != "export")
        return fail (positional.isEmpty() ? juce::String ("Say import or export (try --help).")
                                          : "Unknown command \"" + command + "\": say import or export (try --help).");
    if (positional.size() != 3 || positional[1].isEmpty() || positional[2].isEmpty())
        return fail (command == "import" ? juce::String ("import needs IN.wav and OUT.velmora (try --help).")
                                         : juce::String ("export needs IN.velmora and OUT.wav (try --help)."));
    if (command == "import" && bitsGiven)
        return fail ("The option --bits belongs to export, not import.");

    const auto in = base.getChildFile (positional[1]);
    const auto out = base.getChildFile (positional[2]);
    if (in == out)
        return fail ("The input and the output are the same file " + quoted (in) + ".");
    return command == "import" ? importWavetable (in, out) : exportWavetable (in, out, bits);
}
} // namespace velmora::wavetableTool
