// The main preset bar as a browser, driven through the window as a user would: the filter button,
// the arrows stepping within the filtered list, the marker of a changed sound and "Revert to
// saved", the name a restored state brings, and user and factory presets of one name side by side.
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "factory/FactoryLibrary.h"
#include "views/shared/PresetBar.h"

namespace velmora::testing
{
namespace
{
class PresetBrowserTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        installFactoryContent();
        MainEditorFixture::SetUp();
    }

    void TearDown() override
    {
        mouse.reset();
        MainEditorFixture::TearDown();
    }

    VelmoraAudioProcessorEditor& open()
    {
        auto& e = openEditor();
        editor = &e;
        e.mainPresetBar.showMessage = [this] (const juce::String& title, const juce::String& text) { messages.add (title + "|" + text); };
        e.mainPresetBar.menuPresenter = [this] (juce::PopupMenu& menu, std::function<void (int)> done)
        {
            shownMenu = std::make_unique<juce::PopupMenu> (menu);
            done (menuAnswer);
        };
        mouse = std::make_unique<PeerMouse> (*wrapper);
        return e;
    }

    void click (juce::Component& c)
    {
        mouse->click (wrapper->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat()));
        pumpMessages();
    }

    /** The filter button's menu, answered with `answer`. */
    void chooseInFilterMenu (int answer)
    {
        menuAnswer = answer;
        click (editor->presetFilterButton);
    }
    void chooseFilter (int filter) { chooseInFilterMenu (PresetBar::filterMenuBase + filter); }

    void saveAs (const juce::String& name)
    {
        ASSERT_TRUE (editor->mainPresetBar.saveToFile (processor->getPresetStore().getFolder (mainPresetKind).getChildFile (name)));
    }

    /** The box shows `name`, or "empty" (nothing selected) when name is empty. */
    static void expectShown (juce::ComboBox& box, const juce::String& name, const char* what)
    {
        if (name.isNotEmpty())
        {
            EXPECT_EQ (box.getText(), name) << what;
            return;
        }
        // The box's look writes "empty" into its label once it has painted nothing selected.
        EXPECT_EQ (box.getSelectedId(), 0) << what;
        EXPECT_TRUE (box.getText().isEmpty() || box.getText() == "empty") << what << ": " << box.getText();
    }

    /** Long enough for the editor's poll of the loaded preset. */
    static void waitForPoll() { pumpMessages (600); }

    /** The factory presets of category c (library indexes). */
    static std::vector<int> presetsOf (int c)
    {
        std::vector<int> found;
        const auto& library = FactoryLibrary::get();
        for (int i = 0; i < library.getNumPresets(); ++i)
            if (library.getPresetInfo (i).category == factoryCategories[(size_t) c])
                found.push_back (i);
        return found;
    }

    VelmoraAudioProcessorEditor* editor = nullptr;
    std::unique_ptr<PeerMouse> mouse;
    std::unique_ptr<juce::PopupMenu> shownMenu;
    int menuAnswer = 0;
    juce::StringArray messages;
};
} // namespace

TEST_F (PresetBrowserTest, FilterNarrowsTheListAndTheArrowsWrapWithinIt)
{
    auto& e = open();
    auto& box = e.presetBox;
    saveAs ("Alpha");
    saveAs ("Beta");
    const int users = 2;
    const auto& library = FactoryLibrary::get();
    ASSERT_GT (library.getNumPresets(), 2);
    EXPECT_EQ (e.presetFilterButton.getButtonText(), "All");
    EXPECT_EQ (box.getNumItems(), users + library.getNumPresets());

    int category = 0;
    while (presetsOf (category).size() < 2)
        ++category;
    const auto members = presetsOf (category);
    chooseFilter (PresetBar::firstCategoryFilter + category);
    EXPECT_EQ (e.presetFilterButton.getButtonText(), factoryCategories[(size_t) category]);
    EXPECT_EQ (processor->getPresetFilter(), PresetBar::firstCategoryFilter + category);
    ASSERT_EQ (box.getNumItems(), (int) members.size());
    EXPECT_EQ (box.getText(), "Beta") << "the loaded preset keeps its name outside the filter";

    // next: the first of the category; previous from there: its last; next again: its first.
    const int last = (int) members.size() - 1;
    for (const auto& [arrow, index] : { std::pair<juce::Button*, int> { &e.nextPresetButton, 0 }, { &e.previousPresetButton, last },
                                        { &e.nextPresetButton, 0 }, { &e.nextPresetButton, 1 } })
    {
        click (*arrow);
        EXPECT_EQ (processor->getLoadedMainPreset().factoryIndex, members[(size_t) index]);
        EXPECT_EQ (box.getText(), library.getPresetInfo (members[(size_t) index]).name);
    }

    // "User": the user's list only, with its heading as after any refresh; the arrows wrap in it.
    chooseFilter (PresetBar::userFilter);
    EXPECT_EQ (box.getNumItems(), users);
    EXPECT_EQ (box.getRootMenu()->getNumItems(), users + 1);
    click (e.previousPresetButton); // nothing of the list selected: clears, loads nothing
    click (e.nextPresetButton);
    EXPECT_EQ (processor->getLoadedMainPreset().name, box.getItemText (0));
    click (e.previousPresetButton);
    EXPECT_EQ (processor->getLoadedMainPreset().name, box.getItemText (users - 1));
    EXPECT_EQ (processor->getLoadedMainPreset().origin, LoadedPreset::Origin::user);

    // The choice outlives the editor.
    mouse.reset();
    closeEditor();
    auto& reopened = open();
    EXPECT_EQ (reopened.presetFilterButton.getButtonText(), "User");
    EXPECT_EQ (reopened.presetBox.getNumItems(), users);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (PresetBrowserTest, AKnobChangeMarksThePresetAndRevertTakesItBack)
{
    auto& e = open();
    const auto name = FactoryLibrary::get().getPresetInfo (0).name;
    e.presetBox.setSelectedId (PresetBar::factoryItemBase, juce::sendNotificationSync);
    waitForPoll();
    EXPECT_EQ (e.presetBox.getText(), name);
    const float volume = rawParameter (Param::masterVolume);

    // Revert is offered only once there is something to revert.
    chooseInFilterMenu (0);
    ASSERT_NE (shownMenu, nullptr);
    const auto revertEnabled = [this]
    {
        for (juce::PopupMenu::MenuItemIterator items (*shownMenu); items.next();)
            if (items.getItem().itemID == PresetBar::revertMenuId)
                return items.getItem().isEnabled;
        return false;
    };
    EXPECT_FALSE (revertEnabled());

    mouse->wheel (wrapper->getLocalPoint (&e.masterVolumeSlider, e.masterVolumeSlider.getLocalBounds().getCentre().toFloat()), -0.5f);
    waitForPoll();
    ASSERT_NE (rawParameter (Param::masterVolume), volume);
    EXPECT_EQ (e.presetBox.getText(), name + PresetBar::modifiedMarker);

    // Choosing the item already shown sends nothing: the change stays.
    e.presetBox.setSelectedId (PresetBar::factoryItemBase, juce::sendNotificationSync);
    EXPECT_NE (rawParameter (Param::masterVolume), volume);

    chooseInFilterMenu (0);
    EXPECT_TRUE (revertEnabled());
    chooseInFilterMenu (PresetBar::revertMenuId);
    EXPECT_EQ (rawParameter (Param::masterVolume), volume);
    EXPECT_EQ (e.presetBox.getText(), name);
    waitForPoll();
    EXPECT_EQ (e.presetBox.getText(), name);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (PresetBrowserTest, ARestoredStateShowsTheNameItCarriesWhenListedElseEmpty)
{
    processor->setPresetFilter (PresetBar::userFilter);
    auto& e = open();
    processor->setParameterValue (Param::masterVolume, -12.0f);
    saveAs ("Alpha");
    saveAs ("Beta");
    for (int i = 0; i < e.presetBox.getNumItems(); ++i)
        if (e.presetBox.getItemText (i) == "Alpha")
            e.presetBox.setSelectedItemIndex (i, juce::sendNotificationSync);
    ASSERT_EQ (processor->getLoadedMainPreset().name, "Alpha");
    juce::MemoryBlock alpha;
    processor->getStateInformation (alpha);
    const auto alphaText = alpha.toString();

    const struct { const char* what; juce::String state; juce::String shown; } cases[] {
        { "the same sound", alphaText, "Alpha" },
        { "a later edit", alphaText.replace ("\"MASTER_VOLUME\": -12.0", "\"MASTER_VOLUME\": -4.0"), "Alpha *" },
        { "a name in no list", alphaText.replace ("\"Alpha\"", "\"Gamma\""), "" },
    };
    for (const auto& c : cases)
    {
        if (c.shown != "Alpha")
        {
            ASSERT_NE (c.state, alphaText) << c.what;
        }
        // While the editor is open (a host restore), and in a new instance as after a restart.
        processor->setStateInformation (c.state.toRawUTF8(), (int) c.state.getNumBytesAsUTF8() + 1);
        pumpMessages();
        expectShown (editor->presetBox, c.shown, c.what);

        mouse.reset();
        closeEditor();
        processor = std::make_unique<VelmoraAudioProcessor>();
        processor->setPresetFilter (PresetBar::userFilter);
        processor->setStateInformation (c.state.toRawUTF8(), (int) c.state.getNumBytesAsUTF8() + 1);
        expectShown (open().presetBox, c.shown, c.what);
    }
}

TEST_F (PresetBrowserTest, AUserPresetNamedLikeAFactoryPresetHidesNeither)
{
    auto& e = open();
    const auto name = FactoryLibrary::get().getPresetInfo (0).name;
    e.presetBox.setSelectedId (PresetBar::factoryItemBase, juce::sendNotificationSync);
    const float factoryVolume = rawParameter (Param::masterVolume);
    processor->setParameterValue (Param::masterVolume, factoryVolume - 7.0f);
    saveAs (name);

    std::vector<int> ids;
    for (int i = 0; i < e.presetBox.getNumItems(); ++i)
        if (e.presetBox.getItemText (i) == name)
            ids.push_back (e.presetBox.getItemId (i));
    ASSERT_EQ (ids.size(), 2u) << "both listed";
    EXPECT_LT (ids[0], PresetBar::factoryItemBase);
    EXPECT_EQ (ids[1], PresetBar::factoryItemBase);

    e.presetBox.setSelectedId (ids[1], juce::sendNotificationSync);
    EXPECT_EQ (rawParameter (Param::masterVolume), factoryVolume);
    EXPECT_EQ (e.presetBox.getSelectedId(), ids[1]);
    e.presetBox.setSelectedId (ids[0], juce::sendNotificationSync);
    EXPECT_EQ (rawParameter (Param::masterVolume), factoryVolume - 7.0f);
    EXPECT_EQ (e.presetBox.getSelectedId(), ids[0]);
    EXPECT_EQ (processor->getLoadedMainPreset().origin, LoadedPreset::Origin::user);
}
} // namespace velmora::testing
