#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "design/MsegPoint.h"
#include "factory/FactoryLibrary.h"

namespace velmora::factory
{
/** A curve point as a recipe writes it: x a column 0..1023, value 0..1 (1 the top), weight 6 an
    anchor, 1..5 a control point. */
struct RecipePoint
{
    float x = 0.0f;
    float value = 0.0f;
    int weight = MsegPoint::anchorWeight;
};

/** The point list a designer or LFO curve holds for recipe points: pixel y = (1 - value) * 399,
    the first point the start point and the last the end point (both of the editor's weight 1),
    the others anchors (weight 6) or control points (weight 1..5), then repaired like any loaded
    curve. */
std::vector<MsegPoint> curvePoints (const std::vector<RecipePoint>& points);

/** One factory preset recipe (see the reader, PresetRecipe.cpp, for the file format). */
struct PresetRecipe
{
    FactoryPresetInfo info;
    /** Parameter ID -> value in the parameter's own units. */
    std::map<std::string, float> settings;
    /** Curve key ("MSEG_ARC", ..., "MSEG_LFO3") -> its points. */
    std::map<std::string, std::vector<RecipePoint>> curves;
    juce::String wavetable;
    int wavetableIndex = 0;
    juce::File file;
};

/** A recipe, or one sentence naming the file and what is wrong with it. */
struct RecipeRead
{
    std::optional<PresetRecipe> recipe;
    juce::String error;
};

/** The curve keys a recipe may use, in the order they are applied. */
inline constexpr std::array<const char*, 7> recipeCurveKeys { "MSEG_ARC", "MSEG_CHIRP", "MSEG_SinePhasePitch", "MSEG_SinePhaseAmp",
                                                              "MSEG_LFO1", "MSEG_LFO2", "MSEG_LFO3" };

/** Reads resources/factory/presets/<Category>/<Name>.json: the category is the folder's name
    (one of factoryCategories), the name the file's name without ".json". knownWavetables are the
    names a "wavetable" member may give. */
RecipeRead readPresetRecipe (const juce::File& file, const juce::StringArray& knownWavetables);

/** Every recipe file under presetsFolder (its category folders, *.json), sorted by path; a .json
    file elsewhere below it (the folder itself, a deeper folder, an unknown category) is an error. */
struct RecipeFiles
{
    juce::Array<juce::File> files;
    juce::String error;
};
RecipeFiles findPresetRecipes (const juce::File& presetsFolder);
} // namespace velmora::factory
