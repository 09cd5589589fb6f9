// velmora-wavetable: imports a wavetable WAV file into a main preset, exports a preset's bank as one,
// sweeps a designer preset into one, or writes a factory wavetable.
#include "WavetableTool.h"

#include "factory/FactoryLibrary.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    velmora::installFactoryContent();
    juce::MessageManager::getInstance(); // the parameter tree needs a message manager to exist
    const auto outcome = velmora::wavetableTool::run (args, juce::File::getCurrentWorkingDirectory());
    juce::MessageManager::deleteInstance();

    if (outcome.status == 0)
        std::cout << outcome.message << std::endl;
    else
        std::cerr << "velmora-wavetable: " << outcome.message << std::endl;
    return outcome.status;
}
