// The LV2 description as installed: what hosts that read only the .ttl files (before loading the
// binary) show the user.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "HostSupport.h"

#include <vector>

using namespace velmora::hostTesting;
using velmora::numParameters;

//==================================================================================================
namespace
{
struct ScalePoint
{
    juce::String label;
    double value;
};

/** The block of dsp.ttl ("plug:SYMBOL" up to the next one) of the parameter labelled `name`. */
juce::String parameterBlock (const juce::String& ttl, const juce::String& name)
{
    const int labelAt = ttl.indexOf ("a lv2:Parameter ;\n\trdfs:label \"" + name + "\" ;");
    if (labelAt < 0)
        return {};
    const int start = ttl.substring (0, labelAt).lastIndexOf ("\nplug:");
    const int end = ttl.indexOf (labelAt, "\nplug:");
    return ttl.substring (start, end < 0 ? ttl.length() : end);
}

std::vector<ScalePoint> scalePoints (const juce::String& block)
{
    std::vector<ScalePoint> points;
    for (int at = block.indexOf ("rdfs:label \""); at >= 0; at = block.indexOf (at + 1, "rdfs:label \""))
    {
        const int valueAt = block.indexOf (at, "rdf:value ");
        if (valueAt < 0)
            break;
        const auto label = block.substring (at + 12).upToFirstOccurrenceOf ("\"", false, false);
        points.push_back ({ label, block.substring (valueAt + 10).getDoubleValue() });
    }
    return points;
}

double numberAfter (const juce::String& block, const juce::String& key)
{
    return block.fromFirstOccurrenceOf (key, false, false).getDoubleValue();
}
} // namespace

TEST (LV2Description, ChoiceValuesMakerAndPresetAreUsable)
{
    const juce::File bundle (VELMORA_LV2_BUNDLE);
    const auto dsp = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    ASSERT_TRUE (dsp.isNotEmpty() && manifest.isNotEmpty());

    // Every choice lists plain values inside its range, one per step: a host that offers the
    // labels sends the value of the chosen one. The labels are the plug-in's own texts, as its VST3
    // build shows them: JUCE's LV2 host shows scale point labels only for a parameter marked
    // lv2:enumeration, a port property that a parameter may not carry.
    juce::LV2PluginFormat format;
    const auto f = formats()[1];
    auto plugin = load (format, f, 48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    const auto vst3 = formats()[0];
    auto vst3Format = vst3.make();
    auto own = load (*vst3Format, vst3, 48000.0, 512);
    ASSERT_NE (own, nullptr);

    int choices = 0, described = 0;
    for (auto* p : plugin->getParameters())
    {
        const auto name = p->getName (100);
        const auto block = parameterBlock (dsp, name);
        if (block.isEmpty())
            continue; // the host's own (bypass)
        ++described;
        const auto points = scalePoints (block.fromFirstOccurrenceOf ("lv2:scalePoint", false, false));
        if (points.empty())
            continue;
        ++choices;
        const double lo = numberAfter (block, "lv2:minimum "), hi = numberAfter (block, "lv2:maximum ");
        for (size_t k = 0; k < points.size(); ++k)
        {
            EXPECT_DOUBLE_EQ (points[k].value, lo + (hi - lo) * (double) k / (double) (points.size() - 1))
                << name << " point " << k;
            auto* ownParameter = parameterNamed (*own, name);
            ASSERT_NE (ownParameter, nullptr) << name;
            EXPECT_EQ (points[k].label, ownParameter->getText ((float) k / (float) (points.size() - 1), 1024)) << name << " point " << k;
        }
    }
    EXPECT_EQ (described, numParameters);
    // "Filter Type" and the switches.
    const auto listed = std::count_if (velmora::parameterTable.begin(), velmora::parameterTable.end(), [] (const auto& spec)
                                       { return spec.kind == velmora::ParameterKind::choice || spec.kind == velmora::ParameterKind::toggle; });
    EXPECT_EQ (choices, (int) listed);

    const auto filterType = scalePoints (parameterBlock (dsp, "Filter Type").fromFirstOccurrenceOf ("lv2:scalePoint", false, false));
    ASSERT_EQ (filterType.size(), 24u);
    EXPECT_EQ (filterType[23].label, "Ladder 48");
    EXPECT_EQ (filterType[23].value, 23.0);

    EXPECT_TRUE (dsp.contains ("foaf:homepage <https://")) << "the maker has no homepage";
    EXPECT_TRUE (dsp.contains ("foaf:mbox <mailto:")) << "the maker's e-mail is not a mailto: address";
    EXPECT_FALSE (manifest.contains ("rdfs:label \"\"")) << "a preset has an empty label";
}
