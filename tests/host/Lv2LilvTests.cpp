// The built LV2 bundle as a lilv-based host (Ardour, jalv, Carla) sees it: the parameter values it
// reports, its "Default" preset, and how its parameters are described.
#include <gtest/gtest.h>

#include "LilvHost.h"

#include "parameters/ParameterTable.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>
#include <lv2/units/units.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace velmora::lilvHost;
using velmora::numParameters;
using velmora::ParameterKind;
using velmora::parameterTable;

namespace
{
using StatePtr = std::unique_ptr<LilvState, decltype (&lilv_state_free)>;

/** Values a host might set, none of them a default, each on its parameter's step grid. */
const std::vector<std::pair<const char*, float>> changedValues {
    { "MASTER_VOLUME", -12.0f },  { "SEMI", 7.0f },   { "FILTER_TYPE", 19.0f }, { "FILTER_POWER", 1.0f },
    { "FILTER_FREQ", 111.8632f }, { "VOICES", 9.0f }, { "AMP_ATTACK", 0.25f },  { "OSC_SELECT", 2.0f },
};

// Looks an ID up in changedValues by its text and falls back to `otherwise`, so a caller can
// describe a whole instrument in which only those few parameters moved.
float changedValue (const char* id, float otherwise)
{
    for (const auto& [changedId, value] : changedValues)
        if (std::string (changedId) == id)
            return value;
    return otherwise;
}

/** Every parameter of the table reported once, each with the value `expected` gives it. */
template <typename Expected>
void expectEveryParameter (const Reports& reports, Expected&& expected, const char* when)
{
    // The count catches reports of IDs outside the table, and the loop below catches table entries
    // that are missing.
    EXPECT_EQ (reports.size(), (size_t) numParameters) << when;
    for (const auto& spec : parameterTable)
    {
        const auto found = reports.find (spec.id);
        if (found == reports.end())
        {
            // Records the failure and goes on, so one missing parameter does not hide the others
            // and the end iterator is not dereferenced.
            ADD_FAILURE() << spec.id << " was not reported " << when;
            continue;
        }
        // The plug-in reports its values snapped to the parameter's range.
        EXPECT_NEAR (found->second, expected (spec), 1.0e-5f * (spec.max - spec.min)) << spec.id << " " << when;
    }
}

const auto defaultOf = [] (const velmora::ParameterSpec& spec) { return spec.defaultValue; };
} // namespace

// The first run must report the whole table at its defaults. The second has no events queued, so
// anything it reports is a repeat.
TEST (Lv2Host, ReportsEveryParameterAfterInstantiationAndNothingUnchangedLater)
{
    World world;
    Instance instance (world);
    ASSERT_TRUE (instance.valid());

    expectEveryParameter (instance.run(), defaultOf, "after instantiation");
    EXPECT_TRUE (instance.run().empty()) << "unchanged values are sent again";
}

// Carries changed values from one instance to another through a saved state, then checks that the
// receiving instance reports its full table after each restore.
TEST (Lv2Host, ReportsEveryParameterAfterEachStateRestore)
{
    World world;
    Instance source (world);
    ASSERT_TRUE (source.valid());
    for (const auto& [id, value] : changedValues)
        source.set (id, value);
    // set() only queues events; this run delivers them, so the state saved next contains the
    // changed values.
    source.run();
    const StatePtr state (source.saveState(), lilv_state_free);
    ASSERT_NE (state, nullptr);

    Instance target (world);
    ASSERT_TRUE (target.valid());
    // Uses up the full report that follows instantiation, so the reports checked below come from
    // the restores.
    target.run();
    const auto changedOrDefault = [] (const velmora::ParameterSpec& spec) { return changedValue (spec.id, spec.defaultValue); };
    // The second restore changes no value: every one is still reported.
    for (const char* when : { "after a restore", "after restoring the same state again" })
    {
        target.restore (*state);
        expectEveryParameter (target.run(), changedOrDefault, when);
    }
}

// Finds the bundle's single preset through lilv, loads it into an instance whose values were
// changed, and compares that instance with an untouched one, first by reported values and then by
// sound.
TEST (Lv2Host, DefaultPresetBringsBackTheDefaultInstrument)
{
    World world;
    const auto* presetClass = world.uri (LV2_PRESETS__Preset);
    LilvNodes* presets = lilv_plugin_get_related (world.plugin(), presetClass);
    ASSERT_EQ (lilv_nodes_size (presets), 1u);
    const auto* preset = lilv_nodes_get (presets, lilv_nodes_begin (presets));
    // The bundle's manifest only points to the preset's data; this loads it, so that the label and
    // the state can be read.
    lilv_world_load_resource (world.get(), preset);
    LilvNode* label = lilv_world_get (world.get(), preset, world.uri ("http://www.w3.org/2000/01/rdf-schema#label"), nullptr);
    ASSERT_NE (label, nullptr);
    EXPECT_STREQ (lilv_node_as_string (label), "Default");
    lilv_node_free (label);
    // `preset` belongs to the `presets` collection, so the state is built before the collection is
    // freed.
    const StatePtr state (lilv_state_new_from_world (world.get(), world.urids().mapFeatureData(), preset), lilv_state_free);
    lilv_nodes_free (presets);
    ASSERT_NE (state, nullptr) << "the preset holds no state";

    Instance fresh (world), changed (world);
    ASSERT_TRUE (fresh.valid() && changed.valid());
    fresh.run();
    // Moves the instance away from its defaults first; otherwise a preset that did nothing would
    // pass too.
    for (const auto& [id, value] : changedValues)
        changed.set (id, value);
    changed.run();

    changed.restore (*state);
    expectEveryParameter (changed.run(), defaultOf, "after loading \"Default\"");

    // And so the sound: a chord played on both is the same, sample for sample.
    float peak = 0.0f;
    // 40 blocks of 512 samples are 20480 samples, about 0.43 s at 48 kHz. By now `changed` has run
    // two blocks and `fresh` one, so equal output also means that silent blocks run beforehand
    // leave no trace in the sound.
    for (int block = 0; block < 40; ++block)
    {
        for (auto* instance : { &fresh, &changed })
        {
            // Note-ons on the first MIDI channel at velocity 100, sent to both instances at the
            // start of the same block.
            if (block == 0)
                for (uint8_t note : { 57, 61, 64 })
                    instance->midi (0x90, note, 100);
            // Controller 123 is "all notes off". Sent at block 25, it leaves 15 blocks in which
            // the release is compared as well.
            if (block == 25)
                instance->midi (0xb0, 123, 0);
            instance->run();
        }
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto& a = fresh.output (channel);
            const auto& b = changed.output (channel);
            ASSERT_EQ (a, b) << "block " << block << ", channel " << channel;
            for (float s : a)
                peak = std::max (peak, std::abs (s));
        }
    }
    // Two silent outputs would also be equal, so the comparison counts only if something was
    // heard.
    EXPECT_GT (peak, 0.01f) << "the chord was silent";
}

// Reads the bundle's description without instantiating the plug-in, and checks each parameter's
// type, unit and lack of port properties against the table, then the scale points of one choice
// parameter.
TEST (Lv2Description, ParametersAreTypedWithUnitsAndNoPortProperties)
{
    World world;
    ASSERT_NE (world.plugin(), nullptr);
    const auto* range = world.uri ("http://www.w3.org/2000/01/rdf-schema#range");
    const auto* unit = world.uri (LV2_UNITS__unit);
    const auto* portProperty = world.uri (LV2_CORE__portProperty);

    // The complete list of parameters with a unit: one that is missing here must not have a unit
    // in the description either.
    const std::vector<std::pair<std::string, std::string>> units {
        { "AMP_ATTACK", LV2_UNITS__s },       { "AMP_DECAY", LV2_UNITS__s },        { "AMP_RELEASE", LV2_UNITS__s },
        { "FILTER_ATTACK", LV2_UNITS__s },    { "FILTER_DECAY", LV2_UNITS__s },     { "FILTER_RELEASE", LV2_UNITS__s },
        { "MASTER_VOLUME", LV2_UNITS__db },   { "SEMI", LV2_UNITS__semitone12TET }, { "BEND_RANGE", LV2_UNITS__semitone12TET },
        { "UNISON_DETUNE", LV2_UNITS__cent },
    };

    for (const auto& spec : parameterTable)
    {
        const auto* parameter = world.uri (std::string (VELMORA_LV2_URI) + ":" + spec.id);
        // Decimal parameters are floats and toggles are booleans; each remaining kind is described
        // as an integer.
        const char* expectedRange = spec.kind == ParameterKind::decimal ? LV2_ATOM__Float
            : spec.kind == ParameterKind::toggle                        ? LV2_ATOM__Bool
                                                                        : LV2_ATOM__Int;
        // lilv_world_get returns a new node that the caller frees, or null when the description
        // has no such statement.
        LilvNode* rangeNode = lilv_world_get (world.get(), parameter, range, nullptr);
        ASSERT_NE (rangeNode, nullptr) << spec.id;
        EXPECT_STREQ (lilv_node_as_uri (rangeNode), expectedRange) << spec.id;
        lilv_node_free (rangeNode);

        const auto expectedUnit = std::find_if (units.begin(), units.end(), [&] (const auto& u) { return u.first == spec.id; });
        LilvNode* unitNode = lilv_world_get (world.get(), parameter, unit, nullptr);
        if (expectedUnit == units.end())
            EXPECT_EQ (unitNode, nullptr) << spec.id << " has a unit";
        else if (unitNode == nullptr)
            ADD_FAILURE() << spec.id << " has no unit";
        else
            EXPECT_EQ (lilv_node_as_uri (unitNode), expectedUnit->second) << spec.id;
        // Freeing null does nothing, so this one call serves all three branches above.
        lilv_node_free (unitNode);

        // Port properties are for ports: a parameter's range says what they would.
        EXPECT_FALSE (lilv_world_ask (world.get(), parameter, portProperty, nullptr)) << spec.id;
    }

    // "Filter Type": one labelled scale point for each of its whole-number values.
    const auto* filterType = world.uri (std::string (VELMORA_LV2_URI) + ":FILTER_TYPE");
    LilvNodes* points = lilv_world_find_nodes (world.get(), filterType, world.uri (LV2_CORE__scalePoint), nullptr);
    std::vector<std::pair<float, std::string>> labelled;
    LILV_FOREACH (nodes, i, points)
    {
        const auto* point = lilv_nodes_get (points, i);
        LilvNode* value = lilv_world_get (world.get(), point, world.uri ("http://www.w3.org/1999/02/22-rdf-syntax-ns#value"), nullptr);
        LilvNode* label = lilv_world_get (world.get(), point, world.uri ("http://www.w3.org/2000/01/rdf-schema#label"), nullptr);
        ASSERT_TRUE (value != nullptr && label != nullptr);
        // Copies the label's text, because the node that holds it is freed just below.
        labelled.emplace_back (lilv_node_as_float (value), lilv_node_as_string (label));
        lilv_node_free (value);
        lilv_node_free (label);
    }
    lilv_nodes_free (points);
    // The description gives its points in no set order; pairs sort by value first, which lines
    // them up with the names.
    std::sort (labelled.begin(), labelled.end());
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ (labelled.size(), velmora::filterTypeNames.size());
    // Position and value must agree, so gaps and duplicates show up: values 0, 1, 3 would fail at
    // k = 2.
    for (size_t k = 0; k < labelled.size(); ++k)
    {
        EXPECT_EQ (labelled[k].first, (float) k);
        EXPECT_EQ (labelled[k].second, velmora::filterTypeNames[k]);
    }
}
