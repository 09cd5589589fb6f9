// velmora-render: plays a MIDI file through the instrument offline and writes a WAV file.
#include "OfflineRender.h"
#include "factory/FactoryLibrary.h"
#include "state/ProductIdentity.h"

#include <juce_events/juce_events.h>

#include <iostream>

// Exits with 0 after a render, help, version or preset list, and with 2 when the command line is
// rejected or the render fails.
int main (int argc, char* argv[])
{
    juce::StringArray args;
    // Index 0 is the program name, which the option parser would reject as an unknown option.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Comes before every branch that reads FactoryLibrary::get(), the preset list as well as the
    // render.
    velmora::installFactoryContent();

    juce::String error;
    const auto options = velmora::render::parseRenderOptions (args, juce::File::getCurrentWorkingDirectory(), error);
    if (! options)
    {
        std::cerr << "velmora-render: " << error << std::endl;
        return 2;
    }
    if (options->helpRequested)
    {
        std::cout << velmora::render::renderUsage() << std::endl;
        return 0;
    }
    if (options->versionRequested)
    {
        std::cout << "velmora-render " << velmora::productVersion << std::endl;
        return 0;
    }
    if (options->listPresetsRequested)
    {
        for (const auto& line : velmora::render::listPresets())
            std::cout << line << "\n";
        std::cout << std::flush;
        return 0;
    }

    juce::MessageManager::getInstance(); // the parameter tree needs a message manager to exist
    velmora::render::RenderSummary summary;
    error = velmora::render::renderMidiToWav (*options, summary);
    // The processor is a local of renderMidiToWav, so it is already destroyed here. Keep this call
    // after the render and ahead of the error return, so that both outcomes pass through it.
    juce::MessageManager::deleteInstance();

    if (error.isNotEmpty())
    {
        std::cerr << "velmora-render: " << error << std::endl;
        return 2;
    }
    std::cout << velmora::render::describe (summary, options->outputFile, options->bitsPerSample) << std::endl;
    return 0;
}
