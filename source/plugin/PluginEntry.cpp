// The plug-in's entry point: the factory the JUCE wrappers call. The processor itself does not
// depend on the editor library, so the editor is plugged in here, where both are linked.
#include "editor/VelmoraEditorWrapper.h"
#include "factory/FactoryLibrary.h"
#include "processor/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The factory presets and wavetables built into this binary: listed before any instance needs them.
    velmora::installFactoryContent();
    velmora::VelmoraAudioProcessor::editorFactory = [] (velmora::VelmoraAudioProcessor& processor) -> juce::AudioProcessorEditor*
    {
        return new velmora::VelmoraEditorWrapper (processor);
    };
    return new velmora::VelmoraAudioProcessor();
}
