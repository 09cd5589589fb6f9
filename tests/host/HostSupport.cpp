/*
 * Gives the host tests what they compare and load: the expected parameter list, lookups of a
 * hosted instance's parameters by name, and the plug-in formats with a loader for them. The
 * expected list comes from the instrument's own parameter table, so the two can't drift apart. A
 * test makes a format from an entry of the list and passes both to the loader.
 */
#include "HostSupport.h"

#include <gtest/gtest.h>

namespace velmora::hostTesting
{
const std::array<ExpectedParameter, numParameters>& expectedParameters()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const auto expected = []
    {
        std::array<ExpectedParameter, numParameters> list {};
        for (size_t i = 0; i < list.size(); ++i)
        {
            const auto& spec = parameterTable[i];
            list[i] = { spec.name, spec.min, spec.max, spec.skew, spec.defaultValue };
        }
        return list;
    }();
    return expected;
}

std::vector<juce::AudioProcessorParameter*> instrumentParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
        for (const auto& expected : expectedParameters())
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
    // LV2 is identified by a URI, not a path, so its folder has to be scanned before the lookup
    // can find it.
    if (f.searchPath.isNotEmpty())
        format.searchPathsForPlugins (juce::FileSearchPath (f.searchPath), false, false);

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, f.identifier);
    if (found.isEmpty())
        return {};

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    // Records a failure but doesn't stop, so callers still have to check for null.
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

} // namespace velmora::hostTesting
