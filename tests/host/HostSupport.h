#pragma once
// What the host suites share: the two built bundles and loading them through JUCE's own hosting.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "parameters/ParameterTable.h"

namespace velmora::hostTesting
{
/** One plug-in format and where its built bundle is. */
struct Format
{
    const char* label;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> make;
    juce::String identifier;
    juce::String searchPath;
};

/** One of the instrument's parameters as a host sees it: display name, plain range, skew, default. */
struct ExpectedParameter
{
    const char* name;
    float min, max, skew, def;
};

/** The instrument's parameters in host-visible order, as the parameter table describes them. */
const std::array<ExpectedParameter, numParameters>& expectedParameters();

/** The instrument's own parameters of a hosted instance (not the ones a format adds, such as a
    bypass switch or the VST3 wrapper's MIDI controller parameters), in the instance's order. */
std::vector<juce::AudioProcessorParameter*> instrumentParameters (juce::AudioPluginInstance& plugin);

/** The hosted parameter whose name is `name`, or null. */
juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name);

/** VST3 (index 0) and LV2 (index 1). */
std::vector<Format> formats();

/** An instance of the bundle of f through format, or null (with a test failure for an error). */
std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const Format& f,
                                                 double sampleRate, int blockSize);
} // namespace velmora::hostTesting
