#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "state/PresetResult.h"
#include "state/PresetStore.h"
#include "ui/SaveFileDialog.h"

namespace velmora
{

/** Drives one preset bar: a preset box, a "previous" and a "next" arrow and a "Save As" button,
    all owned by the panel that places them. Kind 0 is the main bar (whole-instrument presets),
    kinds 1-3 the designer bars. Selecting an item loads it; the arrows step through the list,
    wrapping at both ends, and post the selection asynchronously so the load never runs inside the
    click; "Save As" asks for a file and writes the preset. The bar lists and names the presets
    through the preset store; the instrument loads and saves them (actions).
    Failures are shown in message boxes; the bar keeps its list and selection. */
class PresetBar
{
public:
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

    /** Runs after every load that read a file (the owner refreshes its views). */
    std::function<void()> onPresetLoaded;

    /** Shows one message box; tests replace it to capture the texts. Titles and texts arrive
        already translated. */
    std::function<void (const juce::String& title, const juce::String& message)> showMessage;

    int getKind() const noexcept { return kind; }

private:
    juce::String currentName() const;
    void report (const PresetResult& result);

    PresetStore& store;
    const Actions actions;
    const int kind;
    juce::ComboBox& box;
    SaveFileDialog saveDialog { box };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace velmora
