// PLACEHOLDER: the designers fill this in.
#include "engine/PluginProcessor.h"
namespace velmora
{
void VelmoraAudioProcessor::initialiseDesigners() {}
} // namespace velmora
