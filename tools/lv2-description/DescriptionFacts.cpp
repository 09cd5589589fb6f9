// What fix-lv2-description.sh needs to know beyond the .ttl files JUCE writes:
//
//   velmora-lv2-description parameters
//       One line per parameter, in host order: its ID, the atom type LV2 hosts should read its
//       value as (atom:Int for whole numbers and choices, atom:Bool for switches, atom:Float
//       otherwise) and its unit in the LV2 units vocabulary ("-" for none).
//
//   velmora-lv2-description preset BUNDLE_DIR PLUGIN_URI PRESET_URI LABEL OUTPUT_FILE
//       Instantiates the bundle's plug-in through lilv as a host does, takes the fresh instance's
//       state and writes it as the preset PRESET_URI (Turtle) into OUTPUT_FILE.
//
// Errors: one line on stderr, exit status 1 (2 for bad usage).
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include "parameters/ParameterTable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using velmora::Param;
using velmora::ParameterKind;

/** The unit a parameter's plain value is measured in, as the LV2 units vocabulary names it, or
    nullptr. The rates of the designers are multiples of the frame and "FILTER_FREQ" counts
    semitones above 1 Hz: no unit of the vocabulary fits them. */
const char* unitOf (Param p)
{
    switch (p)
    {
        case Param::ampAttack:
        case Param::ampDecay:
        case Param::ampRelease:
        case Param::filterAttack:
        case Param::filterDecay:
        case Param::filterRelease:
            return "units:s";
        case Param::masterVolume:
            return "units:db";
        case Param::semi:
        case Param::bendRange:
            return "units:semitone12TET";
        case Param::unisonDetune:
            return "units:cent";
        default:
            return nullptr;
    }
}

const char* atomTypeOf (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::integer:
        case ParameterKind::choice:
            return "atom:Int";
        case ParameterKind::toggle:
            return "atom:Bool";
        case ParameterKind::decimal:
            break;
    }
    return "atom:Float";
}

int printParameters()
{
    for (const auto& spec : velmora::parameterTable)
    {
        const char* unit = unitOf (spec.param);
        std::printf ("%s %s %s\n", spec.id, atomTypeOf (spec.kind), unit != nullptr ? unit : "-");
    }
    return 0;
}

//==================================================================================================
/** URIDs for one host session: the index in the list, plus one. */
struct UridMap
{
    std::vector<std::string> uris;

    LV2_URID map (const char* uri)
    {
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) (i + 1);
        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    const char* unmap (LV2_URID urid) const { return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr; }
};

int fail (const std::string& message)
{
    std::fprintf (stderr, "velmora-lv2-description: %s\n", message.c_str());
    return 1;
}

int writePreset (const char* bundleDir, const char* pluginUri, const char* presetUri, const char* label, const char* outputFile)
{
    UridMap uridMap;
    LV2_URID_Map map { &uridMap, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
    LV2_URID_Unmap unmap { &uridMap, [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridMap*> (h)->unmap (urid); } };

    // What JUCE's LV2 wrapper requires of a host: URID mapping, options with the largest block
    // and bounded block lengths.
    const int32_t maxBlockLength = 512;
    const LV2_Options_Option options[] {
        { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
          map.map (map.handle, LV2_ATOM__Int), &maxBlockLength },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    const LV2_Feature mapFeature { LV2_URID__map, &map }, unmapFeature { LV2_URID__unmap, &unmap },
        optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options) },
        boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* const features[] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    std::unique_ptr<LilvWorld, decltype (&lilv_world_free)> world (lilv_world_new(), lilv_world_free);
    std::string bundle = bundleDir;
    if (bundle.empty() || bundle.back() != '/')
        bundle += '/';
    LilvNode* bundleUri = lilv_new_file_uri (world.get(), nullptr, bundle.c_str());
    lilv_world_load_bundle (world.get(), bundleUri);
    lilv_node_free (bundleUri);

    LilvNode* pluginNode = lilv_new_uri (world.get(), pluginUri);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), pluginNode);
    lilv_node_free (pluginNode);
    if (plugin == nullptr)
        return fail (std::string ("no plug-in ") + pluginUri + " in " + bundleDir);

    LilvInstance* instance = lilv_plugin_instantiate (plugin, 48000.0, features);
    if (instance == nullptr)
        return fail (std::string ("the plug-in in ") + bundleDir + " could not be instantiated");

    LilvState* state = lilv_state_new_from_instance (plugin, instance, &map, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features);
    int status = 0;
    if (state == nullptr || lilv_state_get_num_properties (state) == 0)
    {
        status = fail ("the plug-in saved no state");
    }
    else
    {
        lilv_state_set_label (state, label);
        char* text = lilv_state_to_string (world.get(), &map, &unmap, state, presetUri, nullptr);
        // lilv writes the description with prefixed names but without declaring the prefixes.
        std::ofstream out (outputFile, std::ios::binary | std::ios::trunc);
        out << "@prefix lv2:   <" LV2_CORE_PREFIX "> .\n"
               "@prefix pset:  <" LV2_PRESETS_PREFIX "> .\n"
               "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
               "@prefix state: <" LV2_STATE_PREFIX "> .\n\n"
            << (text != nullptr ? text : "");
        out.close();
        if (text == nullptr || ! out)
            status = fail (std::string ("could not write ") + outputFile);
        lilv_free (text);
    }

    if (state != nullptr)
        lilv_state_free (state);
    lilv_instance_free (instance);
    return status;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 2 && std::strcmp (argv[1], "parameters") == 0)
        return printParameters();
    if (argc == 7 && std::strcmp (argv[1], "preset") == 0)
        return writePreset (argv[2], argv[3], argv[4], argv[5], argv[6]);

    std::fprintf (stderr,
                  "usage: %s parameters\n"
                  "       %s preset BUNDLE_DIR PLUGIN_URI PRESET_URI LABEL OUTPUT_FILE\n",
                  argv[0], argv[0]);
    return 2;
}
