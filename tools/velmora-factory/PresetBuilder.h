#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

#include "PresetRecipe.h"
#include "engine/WaveFrame.h"

namespace velmora::factory
{
/** The factory wavetables by name, as the generator made them. */
using WavetableFrames = std::map<juce::String, std::vector<WaveFrame>>;

/** A preset made from its recipe. */
struct BuiltPreset
{
    FactoryPresetInfo info;
    /** The instrument's state after the recipe was applied (JSON text and one 0 byte), without
        "info": what getStateInformation gives. */
    juce::MemoryBlock state;
    /** The state as the blob keeps it: compact JSON, the bank as a reference when it holds a
        factory wavetable unchanged. */
    std::string compact;
    juce::String error;
};

/** Applies a recipe to a fresh instrument at its defaults: the settings (each through
    setParameterValue), the curves (designers' and LFOs', republished), the designers recomputed,
    the bank loaded with the named wavetable and its frame chosen, the main preset name set to
    the preset's name; then takes its state. Needs a message manager. */
BuiltPreset buildPreset (const PresetRecipe& recipe, const WavetableFrames& wavetables);
} // namespace velmora::factory
