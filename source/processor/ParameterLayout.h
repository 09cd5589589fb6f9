#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{
/** The instrument's automatable parameters, built from the parameter table in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace velmora
