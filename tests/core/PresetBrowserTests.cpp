// What the main preset browser rests on: the loaded preset (user or factory), whether the sound
// still matches it, revert, the preset a restored state names, and factory presets beside user
// presets of the same name.
#include "StateTestSupport.h"

#include "factory/FactoryLibrary.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
using Origin = LoadedPreset::Origin;

// Gives each test a temporary home and one processor, with helpers that name main presets by their
// bare name.
class PresetBrowserModel : public ::testing::Test
{
protected:
    // GoogleTest calls this after the members are built, so p already exists when the factory
    // content is installed, but the test body has not yet asked for the library.
    void SetUp() override { installFactoryContent(); }

    juce::File mainFile (const juce::String& name) { return p.getPresetStore().getFolder (mainPresetKind).getChildFile (name + ".velmora"); }
    // A failed assertion in a helper ends only the helper and marks the test as failed; the test
    // body carries on.
    void save (const juce::String& name) { ASSERT_TRUE (p.savePreset (mainPresetKind, mainFile (name)).succeeded()); }
    // The list is fetched anew on each call, so the index stays right after a save. A name that is
    // not listed gives -1.
    int userIndex (const juce::String& name) { return p.getPresetStore().getList (mainPresetKind).indexOf (name); }

    // Members are built in this order and destroyed in reverse, so the temporary home is in place
    // before the processor starts and outlasts it.
    ScopedTempHome home;
    VelmoraAudioProcessor p;
};
} // namespace

// Runs each edit through the same cycle of edit, check the mark, revert and check again, then
// removes the file to see what a revert does without it.
TEST_F (PresetBrowserModel, EverySoundEditMarksTheLoadedPresetAndRevertTakesItBack)
{
    EXPECT_EQ (p.getLoadedMainPreset().origin, Origin::none);
    EXPECT_FALSE (p.isMainPresetModified()) << "nothing loaded: nothing to differ from";
    // Appended before the save, so the frame belongs to the saved sound and a revert brings it
    // back for the cases that work on frame 1.
    p.getBank().appendFrame();
    save ("Alpha");
    EXPECT_EQ (p.getLoadedMainPreset().origin, Origin::user);
    EXPECT_EQ (p.getLoadedMainPreset().name, "Alpha");
    EXPECT_FALSE (p.isMainPresetModified());

    // The marks column separates edits to the sound from edits to the display: the shown view and
    // the tables' zoom must leave the preset unmodified. A new parameter that only affects the
    // display belongs with those last two.
    const struct { const char* what; std::function<void()> edit; bool marks; } cases[] {
        { "a stored parameter", [this] { setParameter (p, Param::masterVolume, -20.0f); }, true },
        { "a parameter stored only when changed", [this] { setParameter (p, Param::macro2, 0.5f); }, true },
        { "a designer's rate", [this] { setParameter (p, Param::chirpPhaseHz, 7.0f); }, true },
        { "a designer curve point", [this] { p.getDesigners().getCurve (sineAmpCurveSlot).points.back().pointY = 100.0f; }, true },
        { "an LFO curve point", [this] { p.getLfoCurves().getCurve (2).points.front().pointY = 50.0f; }, true },
        { "a bank frame", [this] { auto frame = p.getBank().getFrame (1); frame[9] = 0.25f; p.getBank().setFrame (1, frame); }, true },
        { "the bank's index", [this] { p.getBank().selectFrame (1); }, true },
        { "the bank's size", [this] { p.getBank().appendFrame(); }, true },
        { "the shown view", [this] { setParameter (p, Param::oscView, 2.0f); }, false },
        { "the tables' zoom", [this] { setParameter (p, Param::vtResize, 8.0f); }, false },
    };
    // Taken right after the save, as the reference that the bank is compared with after each
    // revert.
    const auto saved = stateJson (p);
    for (const auto& c : cases)
    {
        c.edit();
        EXPECT_EQ (p.isMainPresetModified(), c.marks) << c.what;
        // The revert also resets the ground for the next case, so it is fatal when it fails: a
        // leftover edit would make the following results meaningless.
        ASSERT_TRUE (p.revertMainPreset().succeeded()) << c.what;
        EXPECT_FALSE (p.isMainPresetModified()) << c.what;
        // The modified flag alone could be cleared without restoring anything, so the bank's
        // stored data is compared too.
        EXPECT_EQ (stateJson (p)["Wavetable"], saved["Wavetable"]) << c.what;
        EXPECT_EQ (p.getLoadedMainPreset().name, "Alpha");
    }

    // The file gone: nothing to revert to, and nothing changes.
    setParameter (p, Param::masterVolume, -20.0f);
    // A revert reads the preset's file again, so with the file deleted it must report unreadable
    // and keep the edited volume of -20.
    ASSERT_TRUE (mainFile ("Alpha").deleteFile());
    EXPECT_EQ (p.revertMainPreset().status, PresetStatus::unreadable);
    EXPECT_EQ (p.parameterValue (Param::masterVolume), -20.0f);
}

// A second processor stands in for the restarted plugin. It shares the temporary home, so it sees
// the same preset list as p.
TEST_F (PresetBrowserModel, ARestoredStateNamesItsPresetOnlyWhenTheListHasIt)
{
    setParameter (p, Param::masterVolume, -12.0f);
    save ("Alpha");
    const auto alpha = stateJson (p);

    // After a restart: the same sound, then another one under the same name.
    VelmoraAudioProcessor restarted;
    // The state holds the preset's name, and the restored processor looks that name up among the
    // listed presets.
    restore (restarted, alpha);
    EXPECT_EQ (restarted.getLoadedMainPreset().origin, Origin::user);
    EXPECT_EQ (restarted.getLoadedMainPreset().name, "Alpha");
    EXPECT_FALSE (restarted.isMainPresetModified());
    setParameter (restarted, Param::masterVolume, -3.0f);
    EXPECT_TRUE (restarted.isMainPresetModified());

    auto edited = alpha;
    // UNISON is a parameter stored only when changed, and p never changed it, so this puts a value
    // into the state that Alpha was not saved with.
    edited["setting"]["UNISON"] = 3.0;
    restore (restarted, edited);
    EXPECT_EQ (restarted.getLoadedMainPreset().name, "Alpha");
    // The restored sound is compared with the preset and not simply taken as the new starting
    // point, so 3 voices of unison count as an edit.
    EXPECT_TRUE (restarted.isMainPresetModified()) << "restored as a later edit of Alpha";
    ASSERT_TRUE (restarted.revertMainPreset().succeeded());
    // The revert has to bring unison back to p's untouched value, even though that parameter is
    // only stored when changed.
    EXPECT_EQ (restarted.parameterValue (Param::unison), p.parameterValue (Param::unison));
    EXPECT_FALSE (restarted.isMainPresetModified());

    // A name in no list, and no name at all: none.
    for (const char* name : { "Never saved", "" })
    {
        auto other = alpha;
        other["preset_name"]["main_presetname"] = name;
        restore (restarted, other);
        // Without a matching entry there is no loaded preset, so nothing can count as modified and
        // a revert has nothing to read.
        EXPECT_EQ (restarted.getLoadedMainPreset().origin, Origin::none) << name;
        EXPECT_FALSE (restarted.isMainPresetModified()) << name;
        EXPECT_EQ (restarted.revertMainPreset().status, PresetStatus::unreadable) << name;
    }
}

// Follows one factory preset through loading, a restart, a revert and a save under a new name.
TEST_F (PresetBrowserModel, FactoryPresetsLoadRestoreAndSaveAsUserCopies)
{
    const auto& library = FactoryLibrary::get();
    ASSERT_GT (library.getNumPresets(), 0);
    // The last preset is used, so the index getNumPresets() tried further down is exactly one past
    // the end.
    const int index = library.getNumPresets() - 1;
    const auto& info = library.getPresetInfo (index);

    setParameter (p, Param::masterVolume, 3.0f);
    ASSERT_TRUE (p.loadFactoryPreset (index).succeeded());
    EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), info.name);
    EXPECT_EQ (p.getLoadedMainPreset().origin, Origin::factory);
    EXPECT_EQ (p.getLoadedMainPreset().factoryIndex, index);
    EXPECT_EQ (p.getPresetInfo().category, info.category);
    EXPECT_EQ (p.getPresetInfo().description, info.description);
    EXPECT_FALSE (p.isMainPresetModified());
    EXPECT_EQ (stateJson (p)["info"]["category"], info.category.toStdString());
    // Captured while the preset is unmodified; it serves both as the restart's state and as the
    // reference for the revert.
    const auto factoryState = stateJson (p);
    EXPECT_EQ (p.loadFactoryPreset (library.getNumPresets()).status, PresetStatus::unreadable);

    // A restart finds the factory preset again, by its category and name.
    VelmoraAudioProcessor restarted;
    restore (restarted, factoryState);
    EXPECT_EQ (restarted.getLoadedMainPreset().origin, Origin::factory);
    EXPECT_EQ (restarted.getLoadedMainPreset().factoryIndex, index);
    EXPECT_FALSE (restarted.isMainPresetModified());
    setParameter (restarted, Param::masterVolume, -40.0f);
    EXPECT_TRUE (restarted.isMainPresetModified());
    ASSERT_TRUE (restarted.revertMainPreset().succeeded());
    // Comparing the whole settings block shows that the revert restored every stored setting, not
    // just the volume that was moved.
    EXPECT_EQ (stateJson (restarted)["setting"], factoryState["setting"]);

    // Saving writes the user's own copy, which no longer claims a category.
    setParameter (p, Param::masterVolume, -30.0f);
    // Saving turns the factory origin into a user origin. The description travels with the copy,
    // while the category is dropped.
    save ("My Copy");
    EXPECT_EQ (p.getLoadedMainPreset().origin, Origin::user);
    EXPECT_FALSE (p.isMainPresetModified());
    EXPECT_EQ (p.getPresetInfo().category, "");
    EXPECT_EQ (p.getPresetInfo().description, info.description);
    juce::MemoryBlock copy;
    ASSERT_TRUE (mainFile ("My Copy").loadFileAsData (copy));
    // Reads the category from the file itself, since the processor's own info could be cleared
    // while the file still carried the old one.
    EXPECT_EQ (StateCodec::readInfo (copy.getData(), (int) copy.getSize()).category, "");
}

// Two presets with one name must stay apart, both when loaded directly and when a saved state
// refers to them.
TEST_F (PresetBrowserModel, AUserPresetNamedLikeAFactoryPresetHidesNeither)
{
    const auto& library = FactoryLibrary::get();
    ASSERT_GT (library.getNumPresets(), 0);
    const auto name = library.getPresetInfo (0).name;
    ASSERT_TRUE (p.loadFactoryPreset (0).succeeded());
    const float factoryVolume = p.parameterValue (Param::masterVolume);
    // The 7 dB offset is what tells the two presets apart afterwards, as their names are equal.
    setParameter (p, Param::masterVolume, factoryVolume - 7.0f);
    save (name);

    // Going from factory to user and back to factory covers the switch in both directions, so a
    // stale origin from the previous load would show up.
    const struct { bool factory; float volume; } loads[] { { true, factoryVolume }, { false, factoryVolume - 7.0f }, { true, factoryVolume } };
    for (const auto& load : loads)
    {
        ASSERT_TRUE ((load.factory ? p.loadFactoryPreset (0) : p.loadPreset (mainPresetKind, userIndex (name))).succeeded());
        EXPECT_EQ (p.parameterValue (Param::masterVolume), load.volume) << load.factory;
        EXPECT_EQ (p.getLoadedMainPreset().origin, load.factory ? Origin::factory : Origin::user);
        EXPECT_EQ (p.getLoadedMainPreset().name, name);

        // And a restart tells them apart too.
        VelmoraAudioProcessor restarted;
        // The state is taken anew in each round, so the same name has to lead to the factory
        // preset in one round and the user's file in the next.
        restore (restarted, stateJson (p));
        EXPECT_EQ (restarted.getLoadedMainPreset().origin, load.factory ? Origin::factory : Origin::user);
        EXPECT_FALSE (restarted.isMainPresetModified());
    }
}
