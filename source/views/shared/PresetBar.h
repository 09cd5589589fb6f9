#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

#include "state/LoadedPreset.h"
#include "state/PresetResult.h"
#include "state/PresetStore.h"
#include "ui/ContextMenu.h"
#include "ui/SaveFileDialog.h"

namespace velmora
{

/** Drives one preset bar: a preset box, a "previous" and a "next" arrow and a "Save As" button,
    all owned by the panel that places them. Kind 0 is the main bar (whole-instrument presets),
    kinds 1-3 the designer bars. Selecting an item loads it; the arrows step through the list,
    wrapping at both ends, and post the selection asynchronously so the load never runs inside the
    click; "Save As" asks for a file and writes the preset. The bar lists and names the presets
    through the preset store; the instrument loads and saves them (actions).
    Failures are shown in message boxes; the bar keeps its list and selection.

    The main bar may also be a browser (enableBrowser): its box lists the user's presets, then the
    built-in (factory) presets under a "Factory" heading, one sub-menu per category; a filter
    button beside the box narrows the list to one category or to the user's presets ("User": the
    bar as it is without a browser), and its menu also offers "Revert to saved". The box shows
    the loaded preset's name (or "empty" when none is loaded), with a trailing marker while the
    sound differs from it. */
class PresetBar
{
public:
    /** The browser's filters: all presets, one factory category (firstCategoryFilter + the
        category's index in factoryCategories), or the user's presets only. */
    static constexpr int allFilter = 0;
    static constexpr int firstCategoryFilter = 1;
    static constexpr int userFilter = 10;
    /** The filter button's text for a filter. */
    static juce::String filterName (int filter);

    /** Item IDs: the user's presets from 1 (list index + 1), the factory presets from
        factoryItemBase (+ the library's index). */
    static constexpr int factoryItemBase = 100000;
    /** Ids of the filter button's menu: the filters from filterMenuBase, then "Revert to saved". */
    static constexpr int filterMenuBase = 1;
    static constexpr int revertMenuId = 100;
    /** What the box adds to the name of a loaded preset whose sound was changed. */
    static constexpr const char* modifiedMarker = " *";

    /** What the main bar's browser asks of the instrument (message thread). */
    struct Browser
    {
        std::function<PresetResult (int factoryIndex)> loadFactory;
        std::function<PresetResult()> revert;
        std::function<LoadedPreset()> loaded;
        std::function<bool()> isModified;
        std::function<int()> getFilter;
        std::function<void (int)> setFilter;
    };
    /** How the instrument loads entry itemIndex of a kind's list and saves a kind's preset into a
        file (both message thread). */
    struct Actions
    {
        std::function<PresetResult (int kind, int itemIndex)> load;
        std::function<PresetResult (int kind, const juce::File& file)> save;
    };

    PresetBar (PresetStore& store, Actions actions, int kind, juce::ComboBox& box,
               juce::Button& previousButton, juce::Button& nextButton, juce::Button& saveAsButton);
    ~PresetBar();

    /** Fills the box at editor construction: the kind's preset names with IDs from 1, the texts for
        "nothing selected" and "empty list", and (main bar only) the first preset shown, not loaded. */
    void fillPresetBox();

    /** Rebuilds the box after its list or chosen name changed: a section heading with the kind's
        folder name, the names, and the kind's current name selected (else the first), silently. */
    void refreshPresetBox();

    /** The arrows: previous (first wraps to last) and next (last wraps to first). */
    void selectPrevious();
    void selectNext();

    /** Loads the selected item (the box's change handler). */
    void loadSelected();

    /** Opens the save dialog; a chosen file is written by saveToFile. */
    void showSaveDialog();

    /** Writes the kind's preset into file (the extension is appended when missing) and, when the
        file was written, refreshes the box to show it. Returns whether it was written. */
    bool saveToFile (const juce::File& file);

    /** Makes this (main) bar a browser, with filterButton beside its box. */
    void enableBrowser (juce::Button& filterButton, Browser browser);
    bool isBrowser() const noexcept { return filterButton != nullptr; }
    /** The filter button's menu, and what its choice does (0: nothing). */
    juce::PopupMenu createFilterMenu() const;
    void handleFilterMenuResult (int result);
    /** Shows the filter menu (through menuPresenter when set, else at the button). */
    void showFilterMenu();
    MenuPresenter menuPresenter;
    juce::LookAndFeel* menuLookAndFeel = nullptr;
    /** Shows the loaded preset's name with or without the marker as the sound now differs from it or
        not; cheap when nothing changed (the owner calls it from a timer). */
    void updateLoadedMarker();
    /** Whether the box marks the loaded preset as changed. */
    bool isShowingModified() const noexcept { return shownModified; }

    /** Runs after every load that read a file (the owner refreshes its views). */
    std::function<void()> onPresetLoaded;

    /** Shows one message box; tests replace it to capture the texts. Titles and texts arrive
        already translated. */
    std::function<void (const juce::String& title, const juce::String& message)> showMessage;

    int getKind() const noexcept { return kind; }

private:
    juce::String currentName() const;
    void report (const PresetResult& result);
    /** The browser's box: the filtered list (with the user's section heading when withHeading),
        then the loaded preset shown. */
    void fillBrowserBox (bool withHeading);
    /** The loaded preset as the box's selection (its item when listed, else its name alone). */
    void showLoaded();
    int idOfLoaded (const LoadedPreset& loaded) const;
    void afterLoad (const PresetResult& result);

    PresetStore& store;
    const Actions actions;
    const int kind;
    juce::ComboBox& box;
    SaveFileDialog saveDialog { box };

    juce::Button* filterButton = nullptr;
    Browser browser;
    /** Each listed item's name (the marker is added to the shown one's text). */
    std::map<int, juce::String> itemNames;
    int markedId = 0;
    /** What the box shows as loaded. */
    bool shownModified = false;
    LoadedPreset shownPreset;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace velmora
