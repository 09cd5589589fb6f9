#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{
/** The instrument's 36 automatable parameters, in host-visible order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace velmora
