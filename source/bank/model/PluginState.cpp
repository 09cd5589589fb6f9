// PLACEHOLDER: the JSON state codec replaces this.
#include "engine/PluginProcessor.h"
namespace velmora
{
void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void VelmoraAudioProcessor::setStateInformation (const void*, int) {}
} // namespace velmora
