#include "views/shared/PresetBar.h"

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
    const auto names = store.getList (kind);
    const int chosen = names.indexOf (currentName()); // exact, case-sensitive

    box.clear (juce::dontSendNotification);
    if (juce::isPositiveAndBelow (kind, (int) presetKindFolders.size()))
        box.addSectionHeading (presetKindFolders[(size_t) kind]);
    box.addItemList (names, 1);
    box.setSelectedId (chosen >= 0 ? chosen + 1 : 1, juce::dontSendNotification);
}

void PresetBar::selectPrevious()
{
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
    const int target = (index + 1 == count) ? 0 : index + 1;
    box.setSelectedId (box.getItemId (target), juce::sendNotificationAsync);
}

void PresetBar::loadSelected()
{
    const int index = box.getSelectedItemIndex();
    if (index < 0)
        return;

    const auto result = actions.load (kind, index);
    report (result);

    if (result.status != PresetStatus::unreadable && onPresetLoaded != nullptr)
        onPresetLoaded();
}

void PresetBar::report (const PresetResult& result)
{
    if (result.succeeded() || showMessage == nullptr)
        return;

    // A broken Sine preset fails once per curve and says so each time.
    const int boxes = juce::jmax (1, result.decodeFailures);
    for (int i = 0; i < boxes; ++i)
        showMessage (presetMessageTitle (result.status), presetMessageText (result.status));
}

void PresetBar::showSaveDialog()
{
    const auto folder = store.getFolder (kind);
    const auto name = currentName();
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
    if (juce::isPositiveAndBelow (kind, (int) presetExtensions.size())
        && ! file.getFileName().endsWith (presetExtensions[(size_t) kind]))
        file = file.getSiblingFile (file.getFileName() + presetExtensions[(size_t) kind]);

    const auto result = actions.save (kind, file);
    report (result);

    if (! result.succeeded())
        return false;

    refreshPresetBox();
    return true;
}
} // namespace velmora
