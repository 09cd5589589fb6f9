#pragma once

#include <juce_core/juce_core.h>

namespace velmora::wavetableTool
{
/** What the tool did: the exit status (0 success, 2 any error) and the one line it prints (on
    standard output for success, --help and --version, on standard error otherwise). */
struct Outcome
{
    int status = 0;
    juce::String message;
};

/** Runs the command line (without the program name); relative paths are taken from base.

      import IN.wav OUT.velmora               a main preset with default settings whose bank holds
                                              the frames of the wavetable file IN.wav
      export IN.velmora OUT.wav [--bits N]    the bank of a main preset as one wavetable file
                                              (N: 32 float, the default, or 24 or 16)

    Nothing is written when anything fails; an existing output is replaced only by a complete file.
    Needs a message manager (the instrument's parameter tree does). */
Outcome run (const juce::StringArray& args, const juce::File& base);

/** The text printed for --help. */
juce::String usage();
} // namespace velmora::wavetableTool
