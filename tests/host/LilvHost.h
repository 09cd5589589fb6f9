#pragma once
// A small LV2 host written against lilv, the library most LV2 hosts (Ardour, jalv, Carla) load
// plug-ins, descriptions and states with: it loads the built bundle, instantiates the plug-in with
// the features JUCE's wrapper requires, connects every port and runs it, sending patch:Set and MIDI
// events on the atom input and reading the patch:Set messages of the atom output.

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::lilvHost
{
/** URIDs for one world: the index in the list, plus one. */
class UridMap
{
public:
    UridMap();
    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }

private:
    std::vector<std::string> uris;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

/** A lilv world holding a bundle (the built one, VELMORA_LV2_BUNDLE, unless another folder is
    given) and the features a host passes. */
class World
{
public:
    explicit World (std::string bundleFolder = VELMORA_LV2_BUNDLE);
    ~World();
    World (const World&) = delete;
    World& operator= (const World&) = delete;

    LilvWorld* get() const { return world; }
    const LilvPlugin* plugin() const { return velmora; }
    UridMap& urids() { return uridMap; }
    /** URID map and unmap, options (the largest block) and bounded block lengths. */
    const LV2_Feature* const* features() const { return featureList.data(); }

    /** A URI node the world frees at its end. */
    const LilvNode* uri (const std::string& text);

private:
    UridMap uridMap;
    LilvWorld* world = nullptr;
    const LilvPlugin* velmora = nullptr;
    int32_t maxBlockLength;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureStore;
    std::vector<const LV2_Feature*> featureList;
    std::vector<LilvNode*> nodes;
};

/** The patch:Set messages of one run: parameter ID (the part of the property URI after the
    plug-in's URI and ':') to value. A property sent twice keeps its last value. */
using Reports = std::map<std::string, float>;

/** One instance of the plug-in with every port connected, run in blocks of up to blockSize. */
class Instance
{
public:
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 48000.0;

    explicit Instance (World& world);
    ~Instance();
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    bool valid() const { return instance != nullptr; }
    LilvInstance* get() const { return instance; }

    /** Queues a patch:Set of the parameter with this ID for the next run. */
    void set (const std::string& id, float value);
    /** Queues a MIDI message of up to three bytes for the next run. */
    void midi (uint8_t status, uint8_t data1, uint8_t data2);

    /** Runs one block with the queued events; returns what the plug-in reported. */
    Reports run (int frames = blockSize);
    /** Output channel 0 or 1 of the last run. */
    const std::vector<float>& output (int channel) const { return audio[(size_t) channel]; }

    /** The instance's state as a host saves it. */
    LilvState* saveState();
    /** Restores a state into the instance as a host does. */
    void restore (const LilvState& state);

private:
    World& world;
    LilvInstance* instance = nullptr;
    std::vector<std::vector<float>> audio;
    std::vector<float> controls;
    std::vector<uint64_t> atomIn, atomOut; // 64-bit words: atoms are 8-byte aligned
    LV2_Atom_Forge forge;
    LV2_Atom_Forge_Frame sequenceFrame;
    bool sequenceOpen = false;

    void openSequence();
};
} // namespace velmora::lilvHost
