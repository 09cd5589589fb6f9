// The main preset bar: arrows wrapping, save/load round trip and failures, in a scratch
// documents folder (the fixture points HOME at a temporary folder). The bar lists the user's
// presets only (the browser's "User" filter).
#include "MainEditorFixture.h"

#include "editor/PanelModels.h"
#include "ui/Button_ComboBoxChange.h"
#include "views/shared/PresetBar.h"

namespace velmora::testing
{
class MainPresetBarTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        // The user's presets alone: the bar as it was before the browser listed built-in ones.
        processor->setPresetFilter (PresetBar::userFilter);
        editor = &openEditor();
        editor->mainPresetBar.showMessage = [this] (const juce::String& title, const juce::String& text)
        {
            messages.add (title + "|" + text);
        };
    }

    juce::File mainFolder() const { return processor->getPresetStore().getFolder (0); }

    void setVolume (float db) { processor->setParameterValue (Param::masterVolume, (float) (db)); }

    /** Saves the current state as `name` through the bar, the way the dialog's result does. */
    void saveAs (const juce::String& name)
    {
        ASSERT_TRUE (editor->mainPresetBar.saveToFile (mainFolder().getChildFile (name)));
    }

    VelmoraAudioProcessorEditor* editor = nullptr;
    juce::StringArray messages;
};

TEST_F (MainPresetBarTest, PresetFolderIsInsideTheScratchHome)
{
    EXPECT_TRUE (mainFolder().isAChildOf (scratch));
    EXPECT_TRUE (mainFolder().getFullPathName().endsWith ("Thistledown Reed/Velmora/Presets/Main Presets"));
}

TEST_F (MainPresetBarTest, EmptyFolderShowsEmptyAndArrowsDoNothing)
{
    auto& box = editor->presetBox;
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "empty");
    EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "No Data");
    editor->nextPresetButton.triggerClick();
    editor->previousPresetButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (MainPresetBarTest, SaveThenLoadRestoresTheInstrument)
{
    setVolume (-12.0f);
    processor->getBank().appendFrame();
    processor->getBank().appendFrame();
    saveAs ("Alpha"); // typed without the extension: it is added, so the preset is listed

    const auto file = mainFolder().getChildFile ("Alpha.velmora");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), "Alpha");
    auto& box = editor->presetBox;
    EXPECT_EQ (box.getText(), "Alpha");
    EXPECT_EQ (box.getNumItems(), 1);

    // Change everything, then load the preset back through the box.
    setVolume (0.0f);
    processor->getBank().removeAllFrames();
    processor->getPresetStore().setName (mainPresetKind, {});
    box.setSelectedId (0, juce::dontSendNotification);
    box.setSelectedId (1, juce::sendNotificationSync);

    EXPECT_FLOAT_EQ (rawParameter (Param::masterVolume), -12.0f);
    EXPECT_EQ (processor->getBank().getNumFrames(), 3);
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), "Alpha");
    // The editor followed the load: one icon per frame.
    EXPECT_EQ (editor->slotSelector.getNumIcons(), 3);
    EXPECT_TRUE (messages.isEmpty());

    // Nothing but the preset file is left in the folder (no temporary files).
    EXPECT_EQ (mainFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
}

TEST_F (MainPresetBarTest, ArrowsWrapAtBothEnds)
{
    for (const char* name : { "Alpha", "Beta", "Gamma" })
    {
        setVolume (-1.0f * (float) juce::String (name).length());
        saveAs (name);
    }
    auto& box = editor->presetBox;
    const auto list = processor->getPresetStore().getList (0); // scan order, which the box follows
    ASSERT_EQ (list.size(), 3);
    ASSERT_EQ (box.getNumItems(), 3);

    box.setSelectedItemIndex (0, juce::dontSendNotification);
    editor->previousPresetButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), list[2]); // the load ran after the click
    EXPECT_FLOAT_EQ (rawParameter (Param::masterVolume), -1.0f * (float) list[2].length());

    editor->nextPresetButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), list[0]);

    editor->nextPresetButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), list[1]);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (MainPresetBarTest, RefreshAddsHeadingAndSelectsTheSavedName)
{
    saveAs ("Alpha");
    saveAs ("Beta");
    auto& box = editor->presetBox;
    EXPECT_EQ (box.getText(), "Beta");
    // The section heading is not an item.
    EXPECT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getRootMenu()->getNumItems(), 3);
}

TEST_F (MainPresetBarTest, UnreadablePresetShowsPresetErrorAndChangesNothing)
{
    saveAs ("Alpha");
    saveAs ("Beta");
    setVolume (-7.0f);
    processor->getBank().appendFrame();
    const auto before = processor->getPresetStore().getName (mainPresetKind);

    // The file vanished after the list was read.
    mainFolder().getChildFile ("Alpha.velmora").deleteFile();
    auto& box = editor->presetBox;
    const int alphaIndex = [&] { for (int i = 0; i < box.getNumItems(); ++i) if (box.getItemText (i) == "Alpha") return i; return -1; }();
    ASSERT_GE (alphaIndex, 0);
    box.setSelectedItemIndex (alphaIndex, juce::sendNotificationSync);

    ASSERT_EQ (messages.size(), 1);
    EXPECT_EQ (messages[0], juce::translate ("Preset error") + "|");
    EXPECT_FLOAT_EQ (rawParameter (Param::masterVolume), -7.0f);
    EXPECT_EQ (processor->getBank().getNumFrames(), 2);
    EXPECT_EQ (processor->getPresetStore().getName (mainPresetKind), before);
}

TEST_F (MainPresetBarTest, FailedSaveReportsAndLeavesNoPartialFile)
{
    saveAs ("Alpha");
    const auto original = mainFolder().getChildFile ("Alpha.velmora").loadFileAsString();

    // A file standing where a folder is needed makes the write fail.
    const auto blocker = mainFolder().getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    EXPECT_FALSE (editor->mainPresetBar.saveToFile (blocker.getChildFile ("Beta")));

    ASSERT_EQ (messages.size(), 1);
    EXPECT_EQ (messages[0], juce::translate ("replace") + "|" + juce::translate ("failed... "));
    EXPECT_EQ (mainFolder().getChildFile ("Alpha.velmora").loadFileAsString(), original);
    EXPECT_EQ (mainFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2); // Alpha + blocker
}
} // namespace velmora::testing

namespace velmora::testing
{
/** The same bar class driving a designer kind, on controls of its own (as a designer panel will). */
class DesignerPresetBarTest : public MainEditorFixture
{
protected:
    std::unique_ptr<PresetBar> makeBar (int kind)
    {
        auto bar = std::make_unique<PresetBar> (processor->getPresetStore(), presetActions (*processor), kind, box, previous, next, saveAs);
        bar->showMessage = [this] (const juce::String& title, const juce::String& text) { messages.add (title + "|" + text); };
        bar->onPresetLoaded = [this] { ++loads; };
        return bar;
    }

    juce::ComboBox box;
    Button_ComboBoxChange previous { 1 }, next { 0 };
    juce::TextButton saveAs;
    juce::StringArray messages;
    int loads = 0;
};

TEST_F (DesignerPresetBarTest, FreshDesignerBoxSelectsNothing)
{
    const struct { int kind; const char* noChoices; } cases[] { { 1, "empty" }, { 2, nullptr }, { 3, nullptr } };
    for (const auto& c : cases)
    {
        juce::ComboBox reference, freshBox;
        PresetBar bar (processor->getPresetStore(), presetActions (*processor), c.kind, freshBox, previous, next, saveAs);
        bar.fillPresetBox();
        EXPECT_EQ (freshBox.getSelectedId(), 0) << c.kind;
        EXPECT_EQ (freshBox.getTextWhenNothingSelected(), "empty") << c.kind;
        EXPECT_EQ (freshBox.getTextWhenNoChoicesAvailable(),
                   c.noChoices != nullptr ? juce::String (c.noChoices) : reference.getTextWhenNoChoicesAvailable()) << c.kind;
    }
}

TEST_F (DesignerPresetBarTest, ArcSaveAndLoadRoundTrip)
{
    auto bar = makeBar (1);
    bar->fillPresetBox();
    processor->setParameterValue (Param::arcPhaseHz, (float) (3.0f));
    ASSERT_TRUE (bar->saveToFile (processor->getPresetStore().getFolder (1).getChildFile ("Bright")));
    EXPECT_EQ (processor->getPresetStore().getName (arcPresetKind), "Bright");
    EXPECT_EQ (box.getText(), "Bright");
    // The refreshed box starts with the kind's folder as a section heading.
    EXPECT_EQ (box.getRootMenu()->getNumItems(), 2);

    processor->setParameterValue (Param::arcPhaseHz, (float) (1.0f));
    box.setSelectedId (0, juce::dontSendNotification);
    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawParameter (Param::arcPhaseHz), 3.0f);
    EXPECT_EQ (loads, 1);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (DesignerPresetBarTest, BrokenDesignerPresetsSayErrorOncePerCurve)
{
    const struct { int kind; const char* file; int boxes; } cases[] {
        { 1, "Broken.vlmarc", 1 }, { 3, "Broken.vlmsin", 2 }
    };
    for (const auto& c : cases)
    {
        messages.clear();
        ASSERT_TRUE (processor->getPresetStore().getFolder (c.kind).getChildFile (c.file).replaceWithText ("{ not json"));
        auto bar = makeBar (c.kind);
        bar->fillPresetBox();
        box.setSelectedId (1, juce::sendNotificationSync);
        ASSERT_EQ (messages.size(), c.boxes) << c.kind;
        for (const auto& m : messages)
            EXPECT_EQ (m, juce::translate ("Error") + "|" + juce::translate ("error."));
    }
}
} // namespace velmora::testing
