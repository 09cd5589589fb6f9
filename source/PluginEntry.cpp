// The plug-in's entry point: the factory the JUCE wrappers call.
#include "engine/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new velmora::VelmoraAudioProcessor();
}
