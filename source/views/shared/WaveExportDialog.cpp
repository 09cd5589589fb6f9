#include "views/shared/WaveExportDialog.h"

#include "files/WavExport.h"
#include "ui/MessageBoxes.h"
#include "ui/PopupParent.h"

namespace velmora
{
void WaveExportDialog::exportWaveform (const WaveFrame& frame)
{
    choose ("Save waveform", [copy = frame] (const juce::File& file) { return velmora::exportWaveform (copy, file); });
}

void WaveExportDialog::exportAllWaveforms (const std::vector<WaveFrame>& frames)
{
    choose ("Save waveforms", [copy = frames] (const juce::File& file)
            { return velmora::exportAllWaveforms (copy, file) == (int) copy.size(); });
}

void WaveExportDialog::choose (const juce::String& title, std::function<bool (const juce::File&)> write)
{
    // A new request replaces an open dialog (its request is dropped, nothing written).
    chooser = makeFileChooser (title, juce::File(), "*.wav", owner);
    constexpr int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;
    // The chooser belongs to this object (until the next request): if the object goes, the dialog
    // closes and this never runs.
    chooser->launchAsync (flags, [write = std::move (write), safeOwner = juce::Component::SafePointer<juce::Component> (&owner)]
                                 (const juce::FileChooser& closed)
    {
        const auto file = closed.getResult();
        if (file != juce::File() && ! write (file))
            showWarningBox (juce::translate ("Error"), juce::translate ("error."), safeOwner.getComponent());
    });
}
} // namespace velmora
