#include "ui/SaveFileDialog.h"

#include "ui/PopupParent.h"

namespace velmora
{
SaveFileDialog::~SaveFileDialog() = default;

juce::File SaveFileDialog::withPatternExtension (const juce::File& typed, const juce::String& pattern)
{
    if (! pattern.startsWith ("*.") || pattern.length() < 3 || pattern.substring (2).containsAnyOf ("*?;, "))
        return typed;
    const auto extension = pattern.substring (1); // ".wav"
    if (typed == juce::File() || typed.getFileName().endsWithIgnoreCase (extension))
        return typed;
    return typed.getSiblingFile (typed.getFileName() + extension);
}

void SaveFileDialog::launch (const juce::String& title, const juce::File& initial, const juce::String& pattern,
                             std::function<void (const juce::File&)> chosen)
{
    // The framework's own warning would concern the name as typed, not the file written: this
    // class warns itself, once the extension is in place.
    chooser = makeFileChooser (title, initial, pattern, owner);
    constexpr int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;

    // The chooser belongs to this object (until the next request): if the object goes, the dialog
    // closes and this never runs.
    juce::WeakReference<SaveFileDialog> weakThis (this);
    chooser->launchAsync (flags, [weakThis, pattern, chosen = std::move (chosen)] (const juce::FileChooser& closed)
    {
        const auto typed = closed.getResult();
        if (weakThis == nullptr || typed == juce::File())
            return;

        const auto file = withPatternExtension (typed, pattern);
        if (file.exists())
            weakThis->confirmReplacing (file, chosen);
        else
            chosen (file);
    });
}

void SaveFileDialog::confirmReplacing (const juce::File& file, std::function<void (const juce::File&)> chosen)
{
    // The framework's dialog asks in these words too.
    const auto message = juce::translate ("There's already a file called: FLNM").replace ("FLNM", file.getFullPathName())
                       + "\n\n" + juce::translate ("Are you sure you want to overwrite it?");
    juce::WeakReference<SaveFileDialog> weakThis (this);
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (juce::translate ("File already exists"))
                                      .withMessage (message)
                                      .withButton (juce::translate ("Overwrite"))
                                      .withButton (juce::translate ("Cancel"))
                                      .withAssociatedComponent (&owner),
                                  [weakThis, file, chosen = std::move (chosen)] (int button)
                                  {
                                      if (weakThis != nullptr && button == 1)
                                          chosen (file);
                                  });
}
} // namespace velmora
