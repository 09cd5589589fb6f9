// The factory preset recipes: resources/factory/presets/<Category>/<Name>.json, one file per
// preset, its category the folder ("Init", "Bass", "Lead", "Keys", "Pluck", "Pad", "Sequence",
// "Texture" or "FX"), its name the file name without ".json". A recipe holds only what differs
// from a fresh instrument:
//
//   {
//     "description": "one line",                   required
//     "modWheel": "...", "aftertouch": "...",       optional; "" or missing: nothing
//     "macros": ["...", "...", "...", "..."],       optional, up to four
//     "setting": { "<PARAM_ID>": <value>, ... },    optional: a number in the parameter's own units,
//                                                   as the state's "setting" stores it; a choice
//                                                   parameter's choice by its name as the parameter
//                                                   table lists it ("LFO 1", "Smooth Random", "1/8 D",
//                                                   "Ladder 24") or by its index; a switch true or
//                                                   false (or 1 / 0); a parameter left out keeps its
//                                                   default; an unknown ID or choice name is an error
//     "curves": {                                   optional: any of "MSEG_ARC", "MSEG_CHIRP",
//                                                   "MSEG_SinePhasePitch", "MSEG_SinePhaseAmp",
//                                                   "MSEG_LFO1", "MSEG_LFO2", "MSEG_LFO3"
//       "MSEG_ARC": [[x, value, weight], ...]       x a column 0..1023 (the first 0, the last 1023, never
//                                                   decreasing), value 0..1 (1 the top: pixel row
//                                                   (1 - value) * 399), weight 6 an anchor (the curve
//                                                   passes through it), 1..5 a control point bending
//                                                   the segment between its neighbouring anchors; the
//                                                   first and last points become the start and end
//                                                   points (their weight is not used)
//     },
//     "wavetable": "<factory wavetable name>",      optional: the bank holds that wavetable's frames
//     "wavetableIndex": 0                           optional: the bank's current frame (0 first)
//   }
//
// Comments (// and /* */) are allowed. Anything else (another member, a value of the wrong type or
// out of its range, a curve that breaks the rules above) is an error that names the file and the
// problem, and stops the build.
#include "PresetRecipe.h"

#include "design/CurveGeometry.h"
#include "design/CurveRepair.h"
#include "parameters/ParameterTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace velmora::factory
{
namespace
{
using nlohmann::json;

/** Larger recipe files are not read (a recipe is a few kilobytes). */
constexpr juce::int64 maxRecipeBytes = 1024 * 1024;
constexpr size_t maxMacros = 4;

const std::set<std::string> recipeMembers { "description", "modWheel", "aftertouch", "macros", "setting", "curves", "wavetable", "wavetableIndex" };

/** Thrown with the problem; the reader adds the file. */
struct RecipeError
{
    juce::String problem;
};

[[noreturn]] void fail (const juce::String& problem) { throw RecipeError { problem }; }

juce::String textOf (const json& value, const char* key, bool required)
{
    const auto found = value.find (key);
    if (found == value.end())
    {
        if (required)
            fail (juce::String ("\"") + key + "\" is missing");
        return {};
    }
    if (! found->is_string())
        fail (juce::String ("\"") + key + "\" must be a string");
    const auto text = juce::String::fromUTF8 (found->get_ref<const std::string&>().c_str()).trim();
    if (required && text.isEmpty())
        fail (juce::String ("\"") + key + "\" is empty");
    if (text.containsAnyOf ("\r\n"))
        fail (juce::String ("\"") + key + "\" must be one line");
    return text;
}

double numberOf (const json& value, const juce::String& what)
{
    if (! value.is_number())
        fail (what + " must be a number");
    const double number = value.get<double>();
    if (! std::isfinite (number))
        fail (what + " must be a finite number");
    return number;
}

/** A setting's value in the parameter's own units: a number, a choice parameter's choice by its
    name (its index), or a switch's true / false (1 / 0). */
double settingValue (const ParameterSpec& spec, const json& value)
{
    const auto what = "\"" + juce::String (spec.id) + "\"";
    if (spec.kind == ParameterKind::choice && value.is_string())
    {
        const auto& name = value.get_ref<const std::string&>();
        const auto& choices = spec.choices;
        const auto found = std::find_if (choices.begin(), choices.end(), [&name] (const char* choice) { return name == choice; });
        if (found == choices.end())
        {
            juce::StringArray names;
            for (const auto* choice : choices)
                names.add ("\"" + juce::String (choice) + "\"");
            fail (what + " has no choice \"" + juce::String::fromUTF8 (name.c_str()) + "\" (it takes " + names.joinIntoString (", ")
                  + ", or the index)");
        }
        return (double) (found - choices.begin());
    }
    if (spec.kind == ParameterKind::toggle && value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (spec.kind == ParameterKind::choice && ! value.is_number())
        fail (what + " must be the name of one of its choices or its index");
    if (spec.kind == ParameterKind::toggle && ! value.is_number())
        fail (what + " must be true or false (or 1 / 0)");
    return numberOf (value, what);
}

std::vector<RecipePoint> readCurve (const json& value, const juce::String& key)
{
    if (! value.is_array() || value.size() < 2)
        fail ("curve \"" + key + "\" must be a list of at least two [x, value, weight] points");
    if (value.size() > (size_t) maxCurvePoints)
        fail ("curve \"" + key + "\" has more than " + juce::String (maxCurvePoints) + " points");

    std::vector<RecipePoint> points;
    for (size_t i = 0; i < value.size(); ++i)
    {
        const auto& p = value[i];
        const auto where = "point " + juce::String ((int) i + 1) + " of curve \"" + key + "\"";
        if (! p.is_array() || p.size() != 3)
            fail (where + " must be [x, value, weight]");
        const double x = numberOf (p[0], "x of " + where);
        const double v = numberOf (p[1], "the value of " + where);
        const double w = numberOf (p[2], "the weight of " + where);
        if (x < 0.0 || x > curveMaxX)
            fail ("x of " + where + " must be within 0..1023");
        if (v < 0.0 || v > 1.0)
            fail ("the value of " + where + " must be within 0..1");
        if (w != std::floor (w) || w < MsegPoint::minimumWeight || w > MsegPoint::anchorWeight)
            fail ("the weight of " + where + " must be a whole number 1..6");
        if (! points.empty() && x < points.back().x)
            fail ("x of " + where + " is less than the x before it");
        points.push_back ({ (float) x, (float) v, (int) w });
    }
    if (points.front().x != 0.0f)
        fail ("curve \"" + key + "\" must start at x 0");
    if (points.back().x != curveMaxX)
        fail ("curve \"" + key + "\" must end at x 1023");
    return points;
}

PresetRecipe readRecipe (const json& document, const juce::StringArray& knownWavetables)
{
    if (! document.is_object())
        fail ("it is not a JSON object");
    for (const auto& member : document.items())
        if (recipeMembers.count (member.key()) == 0)
            fail ("unknown member \"" + juce::String (member.key()) + "\"");

    PresetRecipe recipe;
    recipe.info.description = textOf (document, "description", true);
    recipe.info.modWheel = textOf (document, "modWheel", false);
    recipe.info.aftertouch = textOf (document, "aftertouch", false);

    if (const auto macros = document.find ("macros"); macros != document.end())
    {
        if (! macros->is_array() || macros->size() > maxMacros)
            fail ("\"macros\" must be a list of up to four strings");
        for (size_t i = 0; i < macros->size(); ++i)
        {
            if (! (*macros)[i].is_string())
                fail ("\"macros\" must be a list of up to four strings");
            recipe.info.macros[i] = juce::String::fromUTF8 ((*macros)[i].get_ref<const std::string&>().c_str()).trim();
        }
    }

    if (const auto setting = document.find ("setting"); setting != document.end())
    {
        if (! setting->is_object())
            fail ("\"setting\" must be an object of parameter IDs and values");
        for (const auto& item : setting->items())
        {
            const auto id = item.key();
            const auto p = findParameter (id.c_str());
            if (p == Param::count)
                fail ("unknown parameter ID \"" + juce::String (id) + "\" in \"setting\"");
            const auto& spec = specOf (p);
            const double value = settingValue (spec, item.value());
            if (value < spec.min || value > spec.max)
                fail ("\"" + juce::String (id) + "\" is " + juce::String (value) + ", outside its range "
                      + juce::String (spec.min) + ".." + juce::String (spec.max));
            if (spec.kind != ParameterKind::decimal && value != std::floor (value))
                fail ("\"" + juce::String (id) + "\" must be a whole number (an index, or 0 / 1 for a switch)");
            recipe.settings[id] = (float) value;
        }
    }

    if (const auto curves = document.find ("curves"); curves != document.end())
    {
        if (! curves->is_object())
            fail ("\"curves\" must be an object of curve names and point lists");
        for (const auto& item : curves->items())
        {
            const auto key = item.key();
            if (std::find_if (recipeCurveKeys.begin(), recipeCurveKeys.end(), [&key] (const char* k) { return key == k; })
                == recipeCurveKeys.end())
                fail ("unknown curve \"" + juce::String (key) + "\" (say MSEG_ARC, MSEG_CHIRP, MSEG_SinePhasePitch, "
                      "MSEG_SinePhaseAmp or MSEG_LFO1..3)");
            recipe.curves[key] = readCurve (item.value(), key);
        }
    }

    recipe.wavetable = textOf (document, "wavetable", false);
    if (recipe.wavetable.isNotEmpty() && ! knownWavetables.contains (recipe.wavetable))
        fail ("no factory wavetable is called \"" + recipe.wavetable + "\" (there are: " + knownWavetables.joinIntoString (", ") + ")");

    if (const auto index = document.find ("wavetableIndex"); index != document.end())
    {
        const double value = numberOf (*index, "\"wavetableIndex\"");
        if (value != std::floor (value) || value < 0.0)
            fail ("\"wavetableIndex\" must be a whole number from 0");
        if (recipe.wavetable.isEmpty() && value != 0.0)
            fail ("\"wavetableIndex\" needs a \"wavetable\" (the default bank has one frame)");
        recipe.wavetableIndex = (int) std::min (value, 1.0e6);
    }
    return recipe;
}
} // namespace

std::vector<MsegPoint> curvePoints (const std::vector<RecipePoint>& points)
{
    std::vector<MsegPoint> result;
    for (size_t i = 0; i < points.size(); ++i)
    {
        MsegPoint p;
        p.pointX = points[i].x;
        p.pointY = (1.0f - points[i].value) * curveMaxY;
        const bool first = i == 0, last = i + 1 == points.size();
        if (first || last)
        {
            p.segType = first ? MsegPoint::startPoint : MsegPoint::endPoint;
            p.curveRate = MsegPoint::minimumWeight;
        }
        else
        {
            p.curveRate = juce::jlimit (MsegPoint::minimumWeight, MsegPoint::anchorWeight, points[i].weight);
            p.segType = p.curveRate >= MsegPoint::anchorWeight ? MsegPoint::anchorPoint : MsegPoint::controlPoint;
        }
        result.push_back (p);
    }
    repairCurve (result);
    return result;
}

RecipeRead readPresetRecipe (const juce::File& file, const juce::StringArray& knownWavetables)
{
    const auto path = file.getFullPathName();
    const auto problem = [&path] (const juce::String& what) { return RecipeRead { std::nullopt, "preset recipe \"" + path + "\": " + what + "." }; };

    const auto category = file.getParentDirectory().getFileName();
    if (std::find_if (factoryCategories.begin(), factoryCategories.end(), [&] (const char* c) { return category == c; })
        == factoryCategories.end())
        return problem ("its folder \"" + category + "\" is not a category (Init, Bass, Lead, Keys, Pluck, Pad, Sequence, Texture, FX)");
    const auto name = file.getFileNameWithoutExtension().trim();
    if (name.isEmpty() || file.getFileExtension() != ".json")
        return problem ("a recipe is a file <Name>.json");
    if (! file.existsAsFile())
        return problem ("the file does not exist");
    if (file.getSize() > maxRecipeBytes)
        return problem ("the file is larger than a megabyte");

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return problem ("the file cannot be read");

    const auto* text = static_cast<const char*> (bytes.getData());
    json document;
    try
    {
        document = json::parse (text, text + bytes.getSize(), nullptr, true, true);
    }
    catch (const json::parse_error& e)
    {
        return problem ("it is not valid JSON (" + juce::String (e.what()) + ")");
    }

    try
    {
        auto recipe = readRecipe (document, knownWavetables);
        recipe.info.name = name;
        recipe.info.category = category;
        recipe.file = file;
        return { std::move (recipe), {} };
    }
    catch (const RecipeError& e)
    {
        return problem (e.problem);
    }
}

RecipeFiles findPresetRecipes (const juce::File& presetsFolder)
{
    RecipeFiles result;
    if (! presetsFolder.isDirectory())
    {
        result.error = "the preset recipe folder \"" + presetsFolder.getFullPathName() + "\" does not exist.";
        return result;
    }
    for (const auto& entry : juce::RangedDirectoryIterator (presetsFolder, true, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();
        if (file.getFileName().startsWithChar ('.') || file.getFileName().endsWithChar ('~'))
            continue;
        const auto category = file.getParentDirectory();
        const bool inCategory = category.getParentDirectory() == presetsFolder
                                && std::find_if (factoryCategories.begin(), factoryCategories.end(),
                                                 [&] (const char* c) { return category.getFileName() == c; })
                                       != factoryCategories.end();
        if (file.getFileExtension() != ".json")
        {
            if (file.getFileName() == "README.md")
                continue;
            result.error = "\"" + file.getFullPathName() + "\" is not a recipe (<Category>/<Name>.json).";
            return result;
        }
        if (! inCategory)
        {
            result.error = "preset recipe \"" + file.getFullPathName() + "\": it must lie in a category folder ("
                           + juce::StringArray (factoryCategories.data(), (int) factoryCategories.size()).joinIntoString (", ") + ") of \""
                           + presetsFolder.getFullPathName() + "\".";
            return result;
        }
        result.files.add (file);
    }
    std::sort (result.files.begin(), result.files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName() < b.getFullPathName(); });
    return result;
}
} // namespace velmora::factory
