/*
 * Connects a preset box, its arrows and a save button to the store, which lists presets, and to
 * callbacks, which load and save them. The arrows only change the box's selection; the box's
 * onChange then runs loadSelected, and afterLoad reports the result and updates the display. After
 * enableBrowser the same paths work by item id instead of list position, and refills go through
 * fillBrowserBox and showLoaded. Updates that merely show a preset use dontSendNotification, so
 * that they do not load it.
 */
#include "views/shared/PresetBar.h"

#include "factory/FactoryLibrary.h"
#include "ui/MessageBoxes.h"

namespace velmora
{
PresetBar::PresetBar (PresetStore& presetStore, Actions presetActions, int presetKind, juce::ComboBox& presetBox,
                      juce::Button& previousButton, juce::Button& nextButton, juce::Button& saveAsButton)
    : store (presetStore), actions (std::move (presetActions)), kind (presetKind), box (presetBox)
{
    showMessage = [this] (const juce::String& title, const juce::String& message) { showWarningBox (title, message, &box); };

    box.setJustificationType (juce::Justification::centred);
    box.onChange = [this] { loadSelected(); };

    const bool main = kind == mainPresetKind;
    constexpr std::array<const char*, numPresetKinds> what { "main presets (the whole instrument)",
                                                             "Arc Phase presets (the designer's curve and rate)",
                                                             "Chirp Phase presets (the designer's curve and rate)",
                                                             "Sine presets (the designer's two curves and rate)" };
    // The clamp keeps the array access in range: a kind outside the table gets the text of the
    // nearest one.
    box.setTooltip (juce::String ("The ") + what[(size_t) juce::jlimit (0, numPresetKinds - 1, kind)] + ": choose one to load it");
    previousButton.setTooltip ("Loads the previous preset");
    nextButton.setTooltip ("Loads the next preset");
    saveAsButton.setTooltip (juce::String (main ? "Saves the whole instrument" : "Saves the designer's curves and rate")
                             + " as a preset file");
    previousButton.onClick = [this] { selectPrevious(); };
    nextButton.onClick = [this] { selectNext(); };
    saveAsButton.onClick = [this] { showSaveDialog(); };
}

PresetBar::~PresetBar()
{
    box.onChange = nullptr;
}

juce::String PresetBar::currentName() const
{
    return store.getName (kind);
}

void PresetBar::fillPresetBox()
{
    if (isBrowser())
    {
        fillBrowserBox (false);
        return;
    }
    box.clear (juce::dontSendNotification);
    box.addItemList (store.getList (kind), 1);
    box.setTextWhenNothingSelected ("empty");

    if (kind == mainPresetKind)
    {
        box.setTextWhenNoChoicesAvailable ("No Data");
        box.setSelectedId (1, juce::dontSendNotification); // shown, not loaded
    }
    else if (kind == arcPresetKind)
    {
        box.setTextWhenNoChoicesAvailable ("empty");
    }
}

void PresetBar::refreshPresetBox()
{
    if (isBrowser())
    {
        fillBrowserBox (true);
        return;
    }
    const auto names = store.getList (kind);
    // Looked up before the box is rebuilt; -1 when the current name is not in the list.
    const int chosen = names.indexOf (currentName()); // exact, case-sensitive

    box.clear (juce::dontSendNotification);
    if (juce::isPositiveAndBelow (kind, (int) presetKindFolders.size()))
        box.addSectionHeading (presetKindFolders[(size_t) kind]);
    box.addItemList (names, 1);
    // Ids are list index + 1, so a name at index 2 selects id 3, and a name not found selects id
    // 1. Nothing is loaded.
    box.setSelectedId (chosen >= 0 ? chosen + 1 : 1, juce::dontSendNotification);
}

void PresetBar::selectPrevious()
{
    // Wrapping works by stepping back from one past the end: with five items, index 0 becomes 5
    // and item 4 is selected.
    int index = box.getSelectedItemIndex();
    if (index == 0)
        index = box.getNumItems();

    // With nothing selected this names no item (index -2), which clears the selection.
    box.setSelectedId (box.getItemId (index - 1), juce::sendNotificationAsync);
}

void PresetBar::selectNext()
{
    const int count = box.getNumItems();
    if (count == 0)
        return;

    const int index = box.getSelectedItemIndex();
    // With five items, index 4 wraps to 0. With nothing selected the index is -1, so the first
    // item is chosen.
    const int target = (index + 1 == count) ? 0 : index + 1;
    box.setSelectedId (box.getItemId (target), juce::sendNotificationAsync);
}

void PresetBar::loadSelected()
{
    if (isBrowser())
    {
        // The ids say what an item is: the user's list index + 1, or a factory preset.
        const int id = box.getSelectedId();
        // Id 0 means no item is selected, as when the box shows only the name of a preset outside
        // the filtered list.
        if (id <= 0)
            return;
        // For example, id 100003 loads factory preset 3, while id 3 loads entry 2 of the user's
        // list.
        afterLoad (id >= factoryItemBase ? browser.loadFactory (id - factoryItemBase) : actions.load (kind, id - 1));
        return;
    }

    // Without a browser the box holds exactly the store's list in order, so the item index is the
    // list index; section headings do not count as items.
    const int index = box.getSelectedItemIndex();
    if (index < 0)
        return;
    afterLoad (actions.load (kind, index));
}

void PresetBar::afterLoad (const PresetResult& result)
{
    report (result);

    // Among the failures only this status stops here; any other result still runs onPresetLoaded
    // and updates the browser's text.
    if (result.status == PresetStatus::unreadable)
        return;
    if (onPresetLoaded != nullptr)
        onPresetLoaded();
    if (isBrowser())
        showLoaded();
}

//==================================================================================================
juce::String PresetBar::filterName (int filter)
{
    if (filter == userFilter)
        return "User";
    // Filter 3 gives category index 2, and allFilter gives -1, which falls through to "All".
    // Category filters stay clear of userFilter (10) as long as there are at most nine categories.
    const int category = filter - firstCategoryFilter;
    if (juce::isPositiveAndBelow (category, (int) factoryCategories.size()))
        return factoryCategories[(size_t) category];
    return "All";
}

void PresetBar::enableBrowser (juce::Button& button, Browser presetBrowser)
{
    jassert (kind == mainPresetKind);
    filterButton = &button;
    // The callbacks must be in place before filterName asks for the filter below. The box is not
    // refilled here; the next fillPresetBox or refreshPresetBox lists the browser's items.
    browser = std::move (presetBrowser);
    filterButton->setButtonText (filterName (browser.getFilter()));
    filterButton->setTooltip ("Which presets the box lists: all, the built-in presets of one category, or yours; "
                              "and Revert to saved, which loads the changed preset again");
    filterButton->onClick = [this] { showFilterMenu(); };
    box.setTooltip ("The presets: yours, then the built-in ones by category; choose one to load it");
}

void PresetBar::fillBrowserBox (bool withHeading)
{
    const int filter = browser.getFilter();
    box.clear (juce::dontSendNotification);
    itemNames.clear();
    // The marked id belongs to the list just cleared. Left set, it would make showLoaded restore
    // the text of an item that may be gone.
    markedId = 0;

    if (filter == allFilter || filter == userFilter)
    {
        const auto names = store.getList (kind);
        if (withHeading)
            box.addSectionHeading (presetKindFolders[(size_t) kind]);
        box.addItemList (names, 1);
        // The keys mirror the ids addItemList hands out, so idOfLoaded can search the names
        // without asking the box.
        for (int i = 0; i < names.size(); ++i)
            itemNames[i + 1] = names[i];
    }

    const auto& library = FactoryLibrary::get();
    const auto addPresetsOf = [&] (const juce::String& category, juce::PopupMenu& menu)
    {
        for (int i = 0; i < library.getNumPresets(); ++i)
        {
            const auto& info = library.getPresetInfo (i);
            if (info.category != category)
                continue;
            // The id carries the library's index, not the position within the category, so
            // loadSelected can pass it on after subtracting the base: preset 6 is 100006 under
            // every filter.
            menu.addItem (factoryItemBase + i, info.name);
            itemNames[factoryItemBase + i] = info.name;
        }
    };

    const int category = filter - firstCategoryFilter;
    if (filter == allFilter && library.getNumPresets() > 0)
    {
        // One sub-menu per category: the box walks into sub-menus for its items, so the arrows
        // step from the user's last preset into the first category and on.
        box.addSectionHeading ("Factory");
        for (const auto* name : factoryCategories)
        {
            juce::PopupMenu presets;
            addPresetsOf (name, presets);
            if (presets.getNumItems() > 0)
                box.getRootMenu()->addSubMenu (name, presets);
        }
    }
    else if (juce::isPositiveAndBelow (category, (int) factoryCategories.size()))
    {
        box.addSectionHeading (juce::String ("Factory: ") + factoryCategories[(size_t) category]);
        addPresetsOf (factoryCategories[(size_t) category], *box.getRootMenu());
    }

    box.setTextWhenNothingSelected ("empty");
    box.setTextWhenNoChoicesAvailable ("No Data");
    // Clearing the box dropped its selection, so the loaded preset is shown again once itemNames
    // is complete.
    showLoaded();
}

// Finds a factory preset by index and a user preset by name. itemNames holds plain names without
// the marker, so a changed preset still matches. If names repeat, the lowest id wins, as the map
// is sorted. Returns 0 when the preset is not listed.
int PresetBar::idOfLoaded (const LoadedPreset& loaded) const
{
    if (loaded.origin == LoadedPreset::Origin::factory)
        return itemNames.count (factoryItemBase + loaded.factoryIndex) > 0 ? factoryItemBase + loaded.factoryIndex : 0;
    if (loaded.origin == LoadedPreset::Origin::user)
        for (const auto& [id, name] : itemNames)
            if (id < factoryItemBase && name == loaded.name) // exact, case-sensitive
                return id;
    return 0;
}

void PresetBar::showLoaded()
{
    const auto loaded = browser.loaded();
    // These two record what the box shows, and updateLoadedMarker compares against them to decide
    // whether to call this again.
    shownModified = loaded.origin != LoadedPreset::Origin::none && browser.isModified();
    shownPreset = loaded;

    if (markedId != 0)
    {
        // Takes the marker off the previous item first, since the loaded preset may now be another
        // one or unchanged.
        box.changeItemText (markedId, itemNames[markedId]);
        markedId = 0;
    }

    const int id = idOfLoaded (loaded);
    const auto text = loaded.name + (shownModified ? modifiedMarker : "");
    if (id != 0)
    {
        if (shownModified)
        {
            // The item's text must change before it is selected: the box copies its text from the
            // item, and JUCE reports an item as selected only while the two texts match.
            box.changeItemText (id, text);
            markedId = id;
        }
        box.setSelectedId (id, juce::dontSendNotification);
    }
    else if (loaded.origin != LoadedPreset::Origin::none)
    {
        // Loaded but not in the filtered list: its name alone.
        box.setText (text, juce::dontSendNotification);
    }
    else
    {
        box.setSelectedId (0, juce::dontSendNotification);
    }
}

void PresetBar::updateLoadedMarker()
{
    if (! isBrowser())
        return;
    const auto loaded = browser.loaded();
    const bool modified = loaded.origin != LoadedPreset::Origin::none && browser.isModified();
    // The preset is compared as well as the marker, so a load made outside this bar also reaches
    // the box.
    if (modified != shownModified || loaded != shownPreset)
        showLoaded();
}

juce::PopupMenu PresetBar::createFilterMenu() const
{
    const int filter = browser.getFilter();
    juce::PopupMenu menu;
    menu.addSectionHeader ("Show");
    // Adding filterMenuBase keeps allFilter (0) away from id 0, which a popup menu returns when it
    // is dismissed. The highest filter id is userFilter + 1 = 11, below revertMenuId.
    const auto add = [&] (int f) { menu.addItem (filterMenuBase + f, filterName (f), true, f == filter); };
    add (allFilter);
    for (int c = 0; c < (int) factoryCategories.size(); ++c)
        add (firstCategoryFilter + c);
    add (userFilter);
    menu.addSeparator();
    const bool canRevert = browser.loaded().origin != LoadedPreset::Origin::none && browser.isModified();
    menu.addItem (revertMenuId, "Revert to saved", canRevert);
    return menu;
}

void PresetBar::handleFilterMenuResult (int result)
{
    if (result == revertMenuId)
    {
        afterLoad (browser.revert());
        return;
    }
    const int filter = result - filterMenuBase;
    // Menu result 4 means filter 3, the third category. A dismissed menu or an id that names no
    // filter changes nothing.
    if (result <= 0 || ! (filter == allFilter || filter == userFilter || juce::isPositiveAndBelow (filter - firstCategoryFilter, (int) factoryCategories.size())))
        return;
    // Stored first, because fillBrowserBox reads the filter back through getFilter. Changing the
    // filter loads no preset.
    browser.setFilter (filter);
    filterButton->setButtonText (filterName (filter));
    fillBrowserBox (true);
}

void PresetBar::showFilterMenu()
{
    if (filterButton == nullptr)
        return;
    auto menu = createFilterMenu();
    if (menuLookAndFeel != nullptr)
        menu.setLookAndFeel (menuLookAndFeel);
    // The choice may arrive after the bar is gone, so the callback holds a weak reference and then
    // does nothing.
    juce::WeakReference<PresetBar> weakThis (this);
    showContextMenu (menu, menuPresenter, *filterButton, [weakThis] (int result)
    {
        if (weakThis != nullptr)
            weakThis->handleFilterMenuResult (result);
    });
}

void PresetBar::report (const PresetResult& result)
{
    if (result.succeeded() || showMessage == nullptr)
        return;

    // A broken Sine preset fails once per curve and says so each time.
    const int boxes = juce::jmax (1, result.decodeFailures);
    // A failure without counted decode failures still shows one box; three decode failures show
    // three.
    for (int i = 0; i < boxes; ++i)
        showMessage (presetMessageTitle (result.status), presetMessageText (result.status));
}

void PresetBar::showSaveDialog()
{
    const auto folder = store.getFolder (kind);
    const auto name = currentName();
    // With a current name the dialog starts at that file, otherwise at the kind's folder.
    const auto initial = name.isEmpty() ? folder : folder.getChildFile (name);
    const juce::String pattern = juce::isPositiveAndBelow (kind, (int) presetWildcards.size())
                                     ? juce::String (presetWildcards[(size_t) kind]) : juce::String ("*");

    // A name typed without the kind's extension gets it (so the preset shows up in the list), and
    // the overwrite warning concerns that file.
    juce::WeakReference<PresetBar> weakThis (this);
    saveDialog.launch (juce::translate ("Save current preset"), initial, pattern, [weakThis] (const juce::File& file)
    {
        if (weakThis != nullptr)
            weakThis->saveToFile (file);
    });
}

bool PresetBar::saveToFile (const juce::File& chosen)
{
    auto file = chosen;
    // The extension is added after the whole name, in the same folder, so dots typed in the name
    // are kept. A kind without an entry in the table saves under the name as chosen.
    if (juce::isPositiveAndBelow (kind, (int) presetExtensions.size())
        && ! file.getFileName().endsWith (presetExtensions[(size_t) kind]))
        file = file.getSiblingFile (file.getFileName() + presetExtensions[(size_t) kind]);

    const auto result = actions.save (kind, file);
    report (result);

    if (! result.succeeded())
        return false;

    // Reached only after a successful save, so a failed one leaves the list and selection alone.
    refreshPresetBox();
    return true;
}
} // namespace velmora
