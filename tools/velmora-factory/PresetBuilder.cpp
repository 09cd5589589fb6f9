/*
 * Builds a finished preset by applying its recipe to a newly made VelmoraAudioProcessor, so that
 * the stored state comes from the instrument itself. Settings go in first, then curves, then the
 * wavetable and the preset name, and the state is read back after all of them. The result holds
 * that state as the instrument wrote it, and again as compact JSON in which an unchanged factory
 * bank shrinks to its name. The first problem found ends the build with a sentence in error, so a
 * caller must look there before using the rest.
 */
#include "PresetBuilder.h"

#include "factory/FactoryBlob.h"
#include "processor/PluginProcessor.h"

#include <nlohmann/json.hpp>

namespace velmora::factory
{
namespace
{
using nlohmann::json;

/** The designer curve slot or the LFO (numCurveSlots + lfo) of a recipe curve key. */
int curveTarget (const std::string& key)
{
    for (size_t i = 0; i < recipeCurveKeys.size(); ++i)
        if (key == recipeCurveKeys[i])
            return (int) i;
    return -1;
}
} // namespace

BuiltPreset buildPreset (const PresetRecipe& recipe, const WavetableFrames& wavetables)
{
    BuiltPreset built;
    built.info = recipe.info;
    const auto fail = [&] (const juce::String& what)
    {
        built.error = "preset recipe \"" + recipe.file.getFullPathName() + "\": " + what + ".";
        return built;
    };

    VelmoraAudioProcessor processor;

    for (const auto& [id, value] : recipe.settings)
        processor.setParameterValue (findParameter (id.c_str()), value);

    static_assert (numCurveSlots == 4, "the recipe's first four curve keys are the designers' curve slots, in slot order");
    for (const auto& [key, points] : recipe.curves)
    {
        const int target = curveTarget (key);
        if (target < 0)
            return fail ("unknown curve \"" + juce::String (key) + "\"");
        if (target < (int) numCurveSlots)
            processor.getDesigners().getCurve ((CurveSlot) target).points = curvePoints (points);
        else
        {
            // The LFO keys follow the four designer slots: "MSEG_LFO2" is entry 5 of
            // recipeCurveKeys, which gives LFO 1, counted from 0.
            const int lfo = target - (int) numCurveSlots;
            processor.getLfoCurves().getCurve (lfo).points = curvePoints (points);
            processor.getLfoCurves().publish (lfo);
            processor.lfoCurveChanged (lfo);
        }
    }
    processor.initialiseDesigners();

    if (recipe.wavetable.isNotEmpty())
    {
        const auto found = wavetables.find (recipe.wavetable);
        if (found == wavetables.end())
            return fail ("no factory wavetable is called \"" + recipe.wavetable + "\"");
        // The recipe reader checks the wavetable's name but not its length, so the index is held
        // against the frame count here: 32 frames accept 0 to 31.
        if (recipe.wavetableIndex >= (int) found->second.size())
            return fail ("\"wavetableIndex\" " + juce::String (recipe.wavetableIndex) + " is beyond the "
                         + juce::String ((int) found->second.size()) + " frames of \"" + recipe.wavetable + "\"");
        processor.getBank().replaceAllFrames (found->second);
        processor.getBank().selectFrame (recipe.wavetableIndex);
    }
    processor.updateCurrentWave();
    processor.getPresetStore().setName (mainPresetKind, recipe.info.name);

    processor.getStateInformation (built.state);

    // The compact form: the bank as the wavetable's name when it holds that wavetable unchanged.
    const auto* text = static_cast<const char*> (built.state.getData());
    // strlen relies on the 0 byte that ends the state. With exceptions off, broken text gives a
    // discarded value, which is not an object and so fails the next test.
    auto document = json::parse (text, text + std::strlen (text), nullptr, false);
    if (! document.is_object())
        return fail ("the instrument's state did not read back as JSON");
    if (recipe.wavetable.isNotEmpty())
    {
        const auto& bank = processor.getBank().getFrames();
        if (bank == wavetables.at (recipe.wavetable))
        {
            auto& table = document["Wavetable"];
            table.erase ("Waveforms");
            table.erase ("WavetableNums");
            table[factoryBlob::wavetableReferenceKey] = recipe.wavetable.toStdString();
        }
    }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    built.compact = document.dump (-1, ' ', false, json::error_handler_t::replace);
    return built;
}
} // namespace velmora::factory
