#include "HostSupport.h"

#include <gtest/gtest.h>

namespace velmora::hostTesting
{
// Host-visible order, display names and defaults of the instrument's own parameters.
const ExpectedParameter expectedParameters[36] = {
    { "OscView", 0, 3, 1, 0 },
    { "OscSelect", 0, 3, 1, 0 },
    { "Amp_Attack", 0.0001f, 1, 0.5f, 0.0001f },
    { "Amp_Decay", 0.0001f, 1, 0.5f, 0.1f },
    { "Amp_Sustain", 0, 1, 1, 1.0f },
    { "Amp_Release", 0.0001f, 1, 0.5f, 0.0001f },
    { "Amp_Attack_Curve", -1, 1, 1, 0 },
    { "Amp_Decay_Curve", -1, 1, 1, 0 },
    { "Amp_Release_Curve", -1, 1, 1, 0 },
    { "Amp_Attack_Curve_Type", 1, 2, 1, 1 },
    { "Amp_Decay_Curve_Type", 1, 2, 1, 1 },
    { "Amp_Release_Curve_Type", 1, 2, 1, 1 },
    { "Filter_Attack", 0.0001f, 1, 0.5f, 0.0001f },
    { "Filter_Decay", 0.0001f, 1, 0.5f, 0.1f },
    { "Filter_Sustain", 0.0001f, 1, 1, 0.0001f },
    { "Filter_Release", 0.0001f, 1, 0.5f, 0.4f },
    { "Filter_Attack_Curve", -1, 1, 1, 0 },
    { "Filter_Decay_Curve", -1, 1, 1, 0 },
    { "Filter_Release_Curve", -1, 1, 1, 0 },
    { "Filter_Attack_Curve_Type", 1, 2, 1, 1 },
    { "Filter_Decay_Curve_Type", 1, 2, 1, 1 },
    { "Filter_Release_Curve_Type", 1, 2, 1, 1 },
    { "Filter Type", 0, 23, 1, 0 },
    { "Filter Power", 0, 1, 1, 0 },
    { "Filter Freq", 51.8632f, 173.10281f, 1, 173.10281f },
    { "Filter Resonance", 0, 1, 1, 0 },
    { "Filter Amount", -1, 1, 1, 0 },
    { "ArcPhaseHz", 1, 64, 1, 1 },
    { "ChirpPhaseHz", 1, 512, 1, 1 },
    { "SineStartHz", 1, 512, 1, 1 },
    { "SineViewToggle", 0, 1, 1, 0 },
    { "VtResize", 1, 64, 1, 1 },
    { "semi", -24, 24, 1, 0 },
    { "bend_range", 0, 24, 1, 0 },
    { "phase_invert", 0, 1, 1, 0 },
    { "MasterVolume", -60, 6, 1, 0 },
};

std::vector<juce::AudioProcessorParameter*> instrumentParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
        for (const auto& expected : expectedParameters)
            if (p->getName (100) == expected.name)
                result.push_back (p);
    return result;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

std::vector<Format> formats()
{
    return {
        { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, VELMORA_VST3_BUNDLE, {} },
        { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); }, VELMORA_LV2_URI,
          juce::File (VELMORA_LV2_BUNDLE).getParentDirectory().getFullPathName() },
    };
}

std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const Format& f,
                                                 double sampleRate, int blockSize)
{
    if (f.searchPath.isNotEmpty())
        format.searchPathsForPlugins (juce::FileSearchPath (f.searchPath), false, false);

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, f.identifier);
    if (found.isEmpty())
        return {};

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

} // namespace velmora::hostTesting
