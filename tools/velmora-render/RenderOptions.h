#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora::render
{
/** The depth of a float WAV file; 16 and 24 are PCM. */
inline constexpr int floatBits = 32;

/** The command line of velmora-render. */
struct RenderOptions
{
    juce::File midiFile;
    juce::File outputFile;
    juce::File presetFile;        // none when it is juce::File()
    juce::String presetName;      // --preset as given: a file, "Factory/<Category>/<Name>" or a user preset's name
    double sampleRate = 48000.0;
    int blockSize = 512;
    double tailSeconds = 2.0;
    int bitsPerSample = floatBits; // 16, 24 or 32 (float)
    bool helpRequested = false;
    bool versionRequested = false;
    bool listPresetsRequested = false;
};

/** Parses the arguments (without the program name). On failure returns nullopt and puts one
    sentence describing the problem into `error`. Relative paths are taken from `base`. */
std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, const juce::File& base, juce::String& error);

/** The usage text printed for --help. */
juce::String renderUsage();
} // namespace velmora::render
