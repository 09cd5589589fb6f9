/*
 * Hosts an LV2 plug-in in process through lilv: a World loads one bundle and builds the feature
 * list, and an Instance connects the plug-in's ports to buffers it owns. Events are forged
 * straight into the atom input buffer, in a sequence that the first event after a run opens and
 * the next run closes. That run processes a block and turns the patch:Set messages in the atom
 * output into a map. Both sides take their URIDs from the World's one map, so the numbers agree.
 * An Instance keeps a reference to its World, which must outlive it.
 */
#include "LilvHost.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmora::lilvHost
{
UridMap::UridMap()
{
    // The handle is this object's own address, which the captureless lambdas cast back, so the map
    // must stay where it was constructed: a copy's feature data would still point at the original.
    mapData = { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
    unmapData = { this, [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridMap*> (h)->unmap (urid); } };
}

LV2_URID UridMap::map (const char* uri)
{
    // Compares by text, so the same URI gets the same number again. The first entry, index 0,
    // becomes 1, because LV2 reserves 0 for "no URID".
    const auto found = std::find (uris.begin(), uris.end(), uri);
    if (found != uris.end())
        return (LV2_URID) (found - uris.begin() + 1);
    uris.emplace_back (uri);
    return (LV2_URID) uris.size();
}

const char* UridMap::unmap (LV2_URID urid) const
{
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

//==================================================================================================
World::World (std::string bundle) : world (lilv_world_new()), maxBlockLength (Instance::blockSize)
{
    // A bundle URI names a folder and needs its final slash: "/tmp/a.lv2" becomes "/tmp/a.lv2/".
    if (bundle.back() != '/')
        bundle += '/';
    LilvNode* bundleUri = lilv_new_file_uri (world, nullptr, bundle.c_str());
    lilv_world_load_bundle (world, bundleUri);
    lilv_node_free (bundleUri);

    // Null when the bundle does not describe this plug-in. Construction still completes, so
    // callers check plugin() before using it.
    velmora = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri (VELMORA_LV2_URI));
    if (velmora != nullptr)
        lilv_world_load_resource (world, lilv_plugin_get_uri (velmora)); // its dsp.ttl

    // The option holds the address of maxBlockLength, not its value, and the zeroed entry ends the
    // array.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, uridMap.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), uridMap.map (LV2_ATOM__Int),
          &maxBlockLength },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    // Takes the address of the options array, so options must be complete by now and must not grow
    // afterwards.
    featureStore = {
        { LV2_URID__map, uridMap.mapFeatureData() },
        { LV2_URID__unmap, uridMap.unmapFeatureData() },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };
    // The list points into featureStore, hence the loop by reference and only once the store is
    // full. The closing null marks the end for the plug-in.
    for (const auto& feature : featureStore)
        featureList.push_back (&feature);
    featureList.push_back (nullptr);
}

World::~World()
{
    // Nodes belong to the lilv world, so they go first.
    for (auto* node : nodes)
        lilv_node_free (node);
    lilv_world_free (world);
}

const LilvNode* World::uri (const std::string& text)
{
    nodes.push_back (lilv_new_uri (world, text.c_str()));
    return nodes.back();
}

//==================================================================================================
Instance::Instance (World& w) : world (w), audio (2, std::vector<float> (blockSize)), atomIn (8192), atomOut (8192)
{
    lv2_atom_forge_init (&forge, world.urids().mapFeatureData());
    if (world.plugin() == nullptr)
        return;
    instance = lilv_plugin_instantiate (world.plugin(), sampleRate, world.features());
    if (instance == nullptr)
        return;

    const auto* plugin = world.plugin();
    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    // Sized once before connecting: the plug-in keeps the addresses of these elements.
    controls.assign (numPorts, 0.0f);
    int audioOut = 0;
    for (uint32_t i = 0; i < numPorts; ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, i);
        const bool input = lilv_port_is_a (plugin, port, world.uri (LV2_CORE__InputPort));
        if (lilv_port_is_a (plugin, port, world.uri (LV2_CORE__AudioPort)))
        {
            // The first audio port gets buffer 0 and the second buffer 1; the clamp keeps a third,
            // counted as 2, on buffer 1 instead of past the end.
            lilv_instance_connect_port (instance, i, audio[(size_t) std::min (audioOut++, 1)].data());
        }
        else if (lilv_port_is_a (plugin, port, world.uri (LV2_ATOM__AtomPort)))
        {
            lilv_instance_connect_port (instance, i, input ? atomIn.data() : atomOut.data());
        }
        else
        {
            // Control ports (free-wheeling, enabled, latency) at their defaults.
            LilvNode* def = nullptr;
            lilv_port_get_range (plugin, port, &def, nullptr, nullptr);
            controls[i] = def != nullptr ? lilv_node_as_float (def) : 0.0f;
            lilv_node_free (def);
            lilv_instance_connect_port (instance, i, &controls[i]);
        }
    }
    lilv_instance_activate (instance);
}

Instance::~Instance()
{
    if (instance == nullptr)
        return;
    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);
}

void Instance::openSequence()
{
    if (sequenceOpen)
        return;
    // Starts writing at the front of the buffer again, over the events of the previous block.
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomIn.data()), atomIn.size() * sizeof (uint64_t));
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
    sequenceOpen = true;
}

void Instance::set (const std::string& id, float value)
{
    openSequence();
    auto& urids = world.urids();
    lv2_atom_forge_frame_time (&forge, 0);
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
    // The property is the plug-in's URI, ':' and the ID, the same form that run() strips from the
    // reports.
    lv2_atom_forge_urid (&forge, urids.map ((std::string (VELMORA_LV2_URI) + ":" + id).c_str()));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    // Closes the patch:Set only. The sequence stays open, so later events follow this one, all at
    // frame 0 in call order.
    lv2_atom_forge_pop (&forge, &object);
}

void Instance::midi (uint8_t status, uint8_t data1, uint8_t data2)
{
    openSequence();
    const uint8_t bytes[] { status, data1, data2 };
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_atom (&forge, sizeof (bytes), world.urids().map (LV2_MIDI__MidiEvent));
    lv2_atom_forge_write (&forge, bytes, sizeof (bytes));
}

Reports Instance::run (int frames)
{
    if (instance == nullptr)
        throw std::logic_error ("the plug-in was not instantiated");

    // With nothing queued this forges an empty sequence; otherwise the plug-in would read the last
    // block's events again.
    openSequence();
    lv2_atom_forge_pop (&forge, &sequenceFrame);
    sequenceOpen = false;

    // The output port's atom holds the space the plug-in may write.
    auto* out = reinterpret_cast<LV2_Atom*> (atomOut.data());
    // The plug-in overwrites this header with its own sequence, so the capacity is set again
    // before each run: 8192 words of 8 bytes, less the 8-byte header, is 65528.
    out->size = (uint32_t) (atomOut.size() * sizeof (uint64_t) - sizeof (LV2_Atom));
    out->type = world.urids().map (LV2_ATOM__Chunk);

    // frames must not exceed blockSize, the length of the audio buffers.
    lilv_instance_run (instance, (uint32_t) frames);

    auto& urids = world.urids();
    const std::string prefix = std::string (VELMORA_LV2_URI) + ":";
    Reports reports;
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (atomOut.data());
    if (sequence->atom.type != urids.map (LV2_ATOM__Sequence))
        return reports;
    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        if (event->body.type != urids.map (LV2_ATOM__Object))
            continue;
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != urids.map (LV2_PATCH__Set))
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // The final 0 ends the argument list. A key the object lacks leaves its pointer null,
        // which the next check turns into an exception.
        lv2_atom_object_get (object, urids.map (LV2_PATCH__property), &property, urids.map (LV2_PATCH__value), &value, 0);
        if (property == nullptr || value == nullptr || property->type != urids.map (LV2_ATOM__URID)
            || value->type != urids.map (LV2_ATOM__Float))
            throw std::runtime_error ("a patch:Set without a property URID and a float value");
        const std::string uri = urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body);
        if (uri.compare (0, prefix.size(), prefix) != 0)
            throw std::runtime_error ("a patch:Set of a foreign property: " + uri);
        reports[uri.substr (prefix.size())] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }
    return reports;
}

LilvState* Instance::saveState()
{
    // Without a callback for port values, the state holds just what the plug-in itself saves. The
    // caller owns the result and frees it with lilv_state_free.
    return lilv_state_new_from_instance (world.plugin(), instance, world.urids().mapFeatureData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, world.features());
}

void Instance::restore (const LilvState& state)
{
    lilv_state_restore (&state, instance, nullptr, nullptr, 0, world.features());
}
} // namespace velmora::lilvHost
