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
      sweep IN.vlmarc FRAMES END OUT.wav      FRAMES (2..128) frames of the designer preset's
                                              designer (.vlmarc, .vlmchi, .vlmsin), its knob
                                              moving from the preset's value to END
      factory [NAME OUT.wav]                  lists the factory wavetables, or writes one

    Nothing is written when anything fails; an existing output is replaced only by a complete file.
    Needs a message manager (the instrument's parameter tree does); `factory` reads the installed
    FactoryLibrary (installFactoryContent). */
Outcome run (const juce::StringArray& args, const juce::File& base);

/** The text printed for --help. */
juce::String usage();
} // namespace velmora::wavetableTool
