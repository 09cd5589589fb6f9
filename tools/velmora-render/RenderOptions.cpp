/*
 * Turns the argument list into RenderOptions in a single pass from left to right. Help, version
 * and the preset list return as soon as they are met, so later arguments go unread and the
 * required files are not asked for. Other options consume the argument after them, and a repeated
 * option overrides the earlier one. Numbers are range-checked here, as the render uses them
 * without checking again.
 */
#include "RenderOptions.h"

namespace velmora::render
{
namespace
{
// The character filter keeps out words such as "nan" and "inf", while the final test catches an
// exponent too large for a double. Range limits are left to the caller.
bool parseNumber (const juce::String& text, double& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return false;
    value = trimmed.getDoubleValue();
    return std::isfinite (value);
}

// Nine digits at most, so the largest value, 999999999, fits an int. Signs are refused, which
// makes "-1" and "+5" fail here. On failure the value is left untouched.
bool parseWhole (const juce::String& text, int& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || trimmed.length() > 9 || ! trimmed.containsOnly ("0123456789"))
        return false;
    value = trimmed.getIntValue();
    return true;
}
} // namespace

juce::String renderUsage()
{
    // The rate, block and tail shown repeat the initialisers in RenderOptions, so a changed
    // default has to be changed here too.
    return "usage: velmora-render --midi IN.mid --out OUT.wav [--preset PRESET] [--rate 48000] [--block 512] [--tail 2]\n"
           "                     [--bits 32|24|16]\n"
           "       velmora-render --list-presets\n"
           "       velmora-render --help | --version\n"
           "Plays a MIDI file through the Velmora instrument (its default sound, or a main preset)\n"
           "and writes a stereo WAV file: 32-bit float (keeps peaks above full scale) unless --bits\n"
           "asks for 24- or 16-bit PCM.\n"
           "PRESET is a main preset file (FILE.velmora), a factory preset (\"Factory/<Category>/<Name>\")\n"
           "or the name of one of your main presets; a file that exists comes first.\n"
           "--list-presets prints every preset --preset can name, one per line: the factory presets,\n"
           "then yours.";
}

std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, const juce::File& base, juce::String& error)
{
    RenderOptions options;
    bool haveMidi = false, haveOut = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& name = args[i];
        if (name == "--help" || name == "-h")
        {
            options.helpRequested = true;
            return options;
        }
        if (name == "--version")
        {
            options.versionRequested = true;
            return options;
        }
        if (name == "--list-presets")
        {
            options.listPresetsRequested = true;
            return options;
        }

        // Tested before the value, so a misspelled last option is reported as unknown, not as
        // lacking a value. A new option with a value needs an entry here and a branch below.
        const bool known = name == "--midi" || name == "--out" || name == "--preset"
                        || name == "--rate" || name == "--block" || name == "--tail" || name == "--bits";
        if (! known)
        {
            error = "Unknown option \"" + name + "\" (try --help).";
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
        {
            error = "The option " + name + " needs a value.";
            return std::nullopt;
        }
        // Steps over the value so the loop does not read it as an option. It is taken whatever it
        // looks like: "--midi --help" names a file called "--help".
        const auto value = args[++i];

        // A relative path is resolved against base and an absolute one is kept. The preset is
        // stored both as a path and as typed, because readNamedPreset decides later which of the
        // two it means.
        if (name == "--midi")        { options.midiFile = base.getChildFile (value); haveMidi = true; }
        else if (name == "--out")    { options.outputFile = base.getChildFile (value); haveOut = true; }
        else if (name == "--preset") { options.presetFile = base.getChildFile (value); options.presetName = value; }
        else if (name == "--rate")
        {
            int rate = 0;
            if (! parseWhole (value, rate) || rate < 8000 || rate > 384000)
            {
                error = "The sample rate must be a whole number of hertz from 8000 to 384000, not \"" + value + "\".";
                return std::nullopt;
            }
            options.sampleRate = rate;
        }
        else if (name == "--block")
        {
            // Parses straight into the options; a value out of range may stay there, but the
            // caller gets nullopt and never sees it.
            if (! parseWhole (value, options.blockSize) || options.blockSize < 1 || options.blockSize > 65536)
            {
                error = "The block size must be a whole number of samples from 1 to 65536, not \"" + value + "\".";
                return std::nullopt;
            }
        }
        else if (name == "--bits")
        {
            if (! parseWhole (value, options.bitsPerSample)
                || (options.bitsPerSample != 16 && options.bitsPerSample != 24 && options.bitsPerSample != floatBits))
            {
                error = "The bit depth must be 16, 24 or 32, not \"" + value + "\".";
                return std::nullopt;
            }
        }
        else if (name == "--tail")
        {
            // Zero is allowed and ends the render at the last event. A negative such as "-0.5"
            // parses as a number and is stopped by the range.
            if (! parseNumber (value, options.tailSeconds) || options.tailSeconds < 0.0 || options.tailSeconds > 60.0)
            {
                error = "The tail must be a number of seconds from 0 to 60, not \"" + value + "\".";
                return std::nullopt;
            }
        }
    }

    // Checked after the loop, so the options may come in any order.
    if (! haveMidi || ! haveOut)
    {
        error = juce::String ("Both --midi IN.mid and --out OUT.wav are needed (try --help).");
        return std::nullopt;
    }
    return options;
}
} // namespace velmora::render
