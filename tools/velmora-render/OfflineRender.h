#pragma once

#include "RenderOptions.h"

namespace velmora::render
{
/** Loudness of a finished render. */
struct RenderSummary
{
    double seconds = 0.0;
    double peakDb = -INFINITY;  // dBFS of the largest absolute sample; -inf for silence
    double rmsDb = -INFINITY;   // dBFS of the RMS over both channels
};

/** Plays the MIDI file through a fresh instrument (after restoring the preset, if any) and
    writes a stereo WAV (32-bit float, or 16- or 24-bit PCM as the options say). The output appears only when complete: it is written under a
    temporary name and renamed at the end. Returns an empty string on success, otherwise one
    sentence saying what went wrong (no output file is left then). */
juce::String renderMidiToWav (const RenderOptions& options, RenderSummary& summary);

/** The main preset bytes that --preset names: the file when it exists, else the factory preset of
    that path ("Factory/<Category>/<Name>"), else the user's main preset of that name. Empty on
    success, else one sentence (the file's, when none of them is there). */
juce::String readNamedPreset (const RenderOptions& options, juce::MemoryBlock& preset);

/** Every preset --preset can name, one per line: the factory presets ("Factory/<Category>/<Name>"),
    then the user's main presets by name. */
juce::StringArray listPresets();

/** "Rendered 6.50 s to OUT.wav: peak -3.1 dBFS, RMS -17.9 dBFS", plus a note when the peak
    is above full scale in a PCM file (which holds it clipped; a float file keeps it). */
juce::String describe (const RenderSummary& summary, const juce::File& output, int bitsPerSample);
} // namespace velmora::render
