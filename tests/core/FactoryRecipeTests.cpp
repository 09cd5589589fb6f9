// The factory preset recipes: what a recipe file gives, and the one sentence (naming the file and
// the problem) that stops the build for each way a recipe can be wrong.
#include <gtest/gtest.h>

#include "PresetBuilder.h"
#include "PresetRecipe.h"

#include "design/CurveGeometry.h"
#include "processor/PluginProcessor.h"

using namespace velmora;
using namespace velmora::factory;

namespace
{
/** A folder of recipes under the temporary folder, removed at the end. */
struct RecipeFolder
{
    // Only supplies a unique path. The folder itself comes into being when write() creates the
    // parent folders of its first file.
    juce::TemporaryFile root { "factory-recipes" };

    // The relative path is part of the test data, since a recipe takes its category from the
    // folder and its name from the file name. The file is returned so that a test can look for its
    // full path in an error.
    juce::File write (const juce::String& relativePath, const juce::String& text)
    {
        const auto file = root.getFile().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // Runs before root's own destructor, which removes a single file or an empty folder and would
    // leave a filled one behind.
    ~RecipeFolder() { root.getFile().deleteRecursively(); }
};

// The wavetable names readPresetRecipe() may accept in these tests. They are passed in as a list,
// so reading a recipe needs no installed library.
const juce::StringArray wavetables { "Harmonic Bloom", "Sync Sweep" };
} // namespace

TEST (FactoryRecipes, ARecipeGivesItsInfoSettingsCurvesAndBank)
{
    RecipeFolder folder;
    // The text has no member for name or category: both come from the path, here "Slow Thing" and
    // "Pad". The empty aftertouch is allowed, unlike an empty description.
    const auto file = folder.write ("Pad/Slow Thing.json", R"({
        // comments are allowed
        "description": "A slow thing",
        "modWheel": "More thing", "aftertouch": "",
        "macros": ["Opens", "", "Closes"],
        "setting": { "OSC_SELECT": 3, "FILTER_RES": 0.5, "ARC_PHASE_HZ": 7.5 },
        "curves": { "MSEG_ARC": [[0, 0.0, 6], [300, 1.0, 3], [512, 0.5, 6], [1023, 1.0, 6]],
                    "MSEG_LFO2": [[0, 1.0, 6], [1023, 0.0, 6]] },
        "wavetable": "Sync Sweep",
        "wavetableIndex": 3
    })");
    const auto read = readPresetRecipe (file, wavetables);
    ASSERT_TRUE (read.recipe.has_value()) << read.error;
    const auto& recipe = *read.recipe;
    EXPECT_EQ (recipe.info.name, "Slow Thing");
    EXPECT_EQ (recipe.info.category, "Pad");
    EXPECT_EQ (recipe.info.description, "A slow thing");
    EXPECT_EQ (recipe.info.modWheel, "More thing");
    EXPECT_EQ (recipe.info.aftertouch, "");
    EXPECT_EQ (recipe.info.macros[0], "Opens");
    // The empty second macro keeps its place, so "Closes" stays at index 2 instead of moving up.
    EXPECT_EQ (recipe.info.macros[2], "Closes");
    EXPECT_EQ (recipe.settings.at ("FILTER_RES"), 0.5f);
    EXPECT_EQ (recipe.wavetable, "Sync Sweep");
    EXPECT_EQ (recipe.wavetableIndex, 3);

    // The points: the ends become the start and end points, weight 6 an anchor, 1..5 a control point.
    const auto points = curvePoints (recipe.curves.at ("MSEG_ARC"));
    ASSERT_EQ (points.size(), 4u);
    // Heights are turned over: a recipe's 0.0 is stored as curveMaxY and its 1.0 as 0, so the
    // second point, [300, 1.0, 3], gets y 0. The two ends are stored with weight 1 although the
    // recipe writes 6.
    EXPECT_EQ (points[0], (MsegPoint { MsegPoint::startPoint, 0.0f, curveMaxY, 1 }));
    EXPECT_EQ (points[1], (MsegPoint { MsegPoint::controlPoint, 300.0f, 0.0f, 3 }));
    EXPECT_EQ (points[2], (MsegPoint { MsegPoint::anchorPoint, 512.0f, 0.5f * curveMaxY, 6 }));
    EXPECT_EQ (points[3], (MsegPoint { MsegPoint::endPoint, curveMaxX, 0.0f, 1 }));

    // Built: the instrument holds all of it, and its state names the preset.
    WavetableFrames frames;
    // Five frames make index 3 valid. Each is filled with its own level, 0 to 0.4, so that a lost
    // or swapped frame shows when the bank is compared.
    frames["Sync Sweep"] = std::vector<WaveFrame> (5, WaveFrame {});
    for (size_t i = 0; i < 5; ++i)
        frames["Sync Sweep"][i].fill (0.1f * (float) i);
    const auto built = buildPreset (recipe, frames);
    ASSERT_TRUE (built.error.isEmpty()) << built.error;
    VelmoraAudioProcessor p;
    // The built state is loaded the way a saved one is, so the checks below cover what the
    // instrument takes from it and not just what buildPreset() wrote.
    p.setStateInformation (built.state.getData(), (int) built.state.getSize());
    EXPECT_EQ (p.parameterValue (Param::oscSelect), 3.0f);
    EXPECT_EQ (p.parameterValue (Param::filterRes), 0.5f);
    EXPECT_EQ (p.parameterValue (Param::arcPhaseHz), 7.5f);
    EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points, points);
    // Curve slots count from 0, so MSEG_LFO2 is curve 1.
    EXPECT_EQ (p.getLfoCurves().getCurve (1).points, curvePoints (recipe.curves.at ("MSEG_LFO2")));
    EXPECT_EQ (p.getBank().getFrames(), frames["Sync Sweep"]);
    EXPECT_EQ (p.getBank().getIndex(), 3);
    EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Slow Thing");
    // The compact form names the wavetable instead of holding its frames.
    EXPECT_TRUE (juce::String (built.compact).contains ("\"FactoryWavetable\":\"Sync Sweep\""));
    EXPECT_FALSE (juce::String (built.compact).contains ("Waveforms"));

    // An index beyond the wavetable's frames stops the build too.
    auto beyond = recipe;
    // Valid indices are 0 to 4, which makes 5 the first one out of range. The rest of the copy is
    // the recipe that has just been built without error, so only the index can cause this one.
    beyond.wavetableIndex = 5;
    EXPECT_TRUE (buildPreset (beyond, frames).error.contains ("beyond the 5 frames"));
}

// Each case reads a recipe with a single setting and checks the number stored for it. A choice is
// stored as its position in the list, counted from 0, so "8/1" gives 0 and "Ladder 12" gives 17,
// the same as writing 17 directly. A switch gives 1 or 0, whether written as true, false or a
// number.
TEST (FactoryRecipes, AChoiceReadsByItsNameAndASwitchByTrueOrFalse)
{
    // The ends of the lists, names with spaces, digits and slashes, and numbers as before.
    const struct { const char* id; const char* value; float stored; } cases[] {
        { "MOD1_SOURCE", R"("LFO 1")", 1.0f },
        { "MOD1_VIA", R"("Macro 4")", 15.0f },
        { "MOD2_DEST", R"("Position")", 1.0f },
        { "MOD8_DEST", R"("LFO 3 Rate")", 13.0f },
        { "LFO1_SHAPE", R"("Smooth Random")", 6.0f },
        { "LFO3_SHAPE", R"("Sample & Hold")", 5.0f },
        { "LFO2_MODE", R"("One Shot")", 2.0f },
        { "LFO3_DIVISION", R"("8/1")", 0.0f },
        { "FX_DELAY_DIVISION", R"("1/8 D")", 11.0f },
        { "FX_DELAY_DIVISION", R"("1/64")", 18.0f },
        { "FILTER_TYPE", R"("Ladder 12")", 17.0f },
        { "FILTER_TYPE", R"(17)", 17.0f },
        { "FILTER_POWER", R"(true)", 1.0f },
        { "FX_DELAY_SYNC", R"(false)", 0.0f },
        { "LFO1_SYNC", R"(1)", 1.0f },
    };
    for (const auto& c : cases)
    {
        RecipeFolder folder;
        // The value goes in as raw JSON, which is why the choice names in the table carry their
        // own quotes while true, false and the numbers do not.
        const auto file = folder.write ("Pad/A.json", juce::String (R"({ "description": "x", "setting": { ")") + c.id + "\": " + c.value + " } }");
        const auto read = readPresetRecipe (file, wavetables);
        ASSERT_TRUE (read.recipe.has_value()) << c.id << ": " << read.error;
        EXPECT_EQ (read.recipe->settings.at (c.id), c.stored) << c.id << " " << c.value;
    }
}

TEST (FactoryRecipes, EachWrongRecipeStopsWithOneSentenceNamingFileAndProblem)
{
    // Each row holds a path, the file's text and a fragment the error must contain. Rows about
    // other members still give a description, so that a missing one cannot be reported in place of
    // the problem meant. For the last row the text is good and the folder "Pads" is what is wrong.
    const struct { const char* path; const char* text; const char* problem; } cases[] {
        { "Pad/A.json", R"({ "setting": {} })", "\"description\" is missing" },
        { "Pad/A.json", R"({ "description": "" })", "\"description\" is empty" },
        { "Pad/A.json", R"({ "description": "x", "colour": "red" })", "unknown member \"colour\"" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "NO_SUCH_ID": 1 } })", "unknown parameter ID \"NO_SUCH_ID\"" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_RES": 2 } })", "outside its range" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_TYPE": 1.5 } })", "must be a whole number" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_RES": "high" } })", "must be a number" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_TYPE": "Ladder 13" } })",
          "\"FILTER_TYPE\" has no choice \"Ladder 13\" (it takes \"LPF 6\", \"LPF 12\"" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "LFO1_SHAPE": "sine" } })", "\"Smooth Random\", \"Curve\", or the index)" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "MOD1_SOURCE": true } })", "must be the name of one of its choices" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_POWER": "on" } })", "must be true or false" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "FILTER_RES": true } })", "must be a number" },
        { "Pad/A.json", R"({ "description": "x", "setting": { "VOICES": "8" } })", "must be a number" },
        { "Pad/A.json", R"({ "description": "x", "macros": ["a", "b", "c", "d", "e"] })", "up to four" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[5, 0, 6], [1023, 1, 6]] } })", "must start at x 0" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[0, 0, 6], [1000, 1, 6]] } })", "must end at x 1023" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[0, 0, 6], [600, 1, 6], [500, 1, 6], [1023, 0, 6]] } })", "less than the x before it" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[0, 0, 6], [600, 1.5, 6], [1023, 0, 6]] } })", "within 0..1" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[0, 0, 6], [600, 1, 7], [1023, 0, 6]] } })", "whole number 1..6" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_ARC": [[0, 0]] } })", "at least two" },
        { "Pad/A.json", R"({ "description": "x", "curves": { "MSEG_LFO4": [[0, 0, 6], [1023, 0, 6]] } })", "unknown curve \"MSEG_LFO4\"" },
        { "Pad/A.json", R"({ "description": "x", "wavetable": "No Such Table" })", "no factory wavetable is called \"No Such Table\"" },
        { "Pad/A.json", R"({ "description": "x", "wavetableIndex": 2 })", "needs a \"wavetable\"" },
        { "Pad/A.json", R"({ "description": "x", )", "not valid JSON" },
        { "Pad/A.json", R"([1, 2])", "not a JSON object" },
        { "Pads/A.json", R"({ "description": "x" })", "is not a category" },
    };
    for (const auto& c : cases)
    {
        // A fresh folder for each case, so no file from an earlier one is present.
        RecipeFolder folder;
        const auto file = folder.write (c.path, c.text);
        const auto read = readPresetRecipe (file, wavetables);
        EXPECT_FALSE (read.recipe.has_value()) << c.text;
        // The full path is required, since many recipes can share a bare file name across
        // categories.
        EXPECT_TRUE (read.error.contains (file.getFullPathName()) && read.error.contains (c.problem)) << read.error << " / " << c.problem;
        // containsAnyOf matches either character, so a lone line feed fails too and the message
        // has to stay on one line.
        EXPECT_FALSE (read.error.containsAnyOf ("\r\n")) << read.error;
    }
}

// The files hold only "{}", which readPresetRecipe() would refuse for want of a description.
// findPresetRecipes() still lists them, so it goes by place and file name and leaves the contents
// to the reader.
TEST (FactoryRecipes, OnlyCategoryFoldersHoldRecipes)
{
    RecipeFolder folder;
    folder.write ("Bass/B.json", "{}");
    folder.write ("Init/A.json", "{}");
    // This lies in a valid category folder, so its being no recipe file is the only thing to
    // object to. A stray file is an error and is not passed over.
    folder.write ("Init/notes.txt", "not a recipe");
    auto found = findPresetRecipes (folder.root.getFile());
    EXPECT_TRUE (found.error.isNotEmpty()) << "a file that is no recipe";

    folder.root.getFile().getChildFile ("Init/notes.txt").deleteFile();
    // The same folder is searched again with only the text file gone, which shows that it alone
    // caused the error.
    found = findPresetRecipes (folder.root.getFile());
    ASSERT_TRUE (found.error.isEmpty()) << found.error;
    ASSERT_EQ (found.files.size(), 2);
    // B.json comes before A.json because its folder, Bass, comes before Init: the file name alone
    // does not decide the order.
    EXPECT_EQ (found.files[0].getFileName(), "B.json");

    // Three ways to be misplaced: in no folder at all, one level too deep inside a category, and
    // in a folder that is not a category.
    for (const auto* misplaced : { "Loose.json", "Bass/Deeper/C.json", "Other/D.json" })
    {
        RecipeFolder other;
        // A well-placed recipe stands beside the misplaced one, so the error cannot come from
        // finding no recipes, and one good file does not excuse the other.
        other.write ("Init/A.json", "{}");
        const auto file = other.write (misplaced, "{}");
        const auto result = findPresetRecipes (other.root.getFile());
        EXPECT_TRUE (result.error.contains (file.getFullPathName()) && result.error.contains ("category folder")) << misplaced << ": " << result.error;
    }
}
