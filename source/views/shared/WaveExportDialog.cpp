/*
 * Pairs each kind of export with a write function and hands it to choose, which runs it once a
 * file is picked and shows one error box if it returns false.
 */
#include "views/shared/WaveExportDialog.h"

#include "files/WavExport.h"
#include "ui/MessageBoxes.h"

namespace velmora
{
void WaveExportDialog::exportWaveform (const WaveFrame& frame)
{
    // The velmora:: prefix is needed: inside the class, the member of the same name hides the free
    // function.
    choose ("Save waveform", [copy = frame] (const juce::File& file) { return velmora::exportWaveform (copy, file); });
}

void WaveExportDialog::exportAllWaveforms (const std::vector<WaveFrame>& frames)
{
    choose ("Save waveforms", [copy = frames] (const juce::File& file)
            { return velmora::exportAllWaveforms (copy, file) == (int) copy.size(); });
}

void WaveExportDialog::choose (const juce::String& title, std::function<bool (const juce::File&)> write)
{
    // The owner is held weakly, so the message box gets null if it no longer exists.
    dialog.launch (title, juce::File(), "*.wav",
                   [write = std::move (write), safeOwner = juce::Component::SafePointer<juce::Component> (&owner)] (const juce::File& file)
                   {
                       if (! write (file))
                           showWarningBox (juce::translate ("Error"), juce::translate ("error."), safeOwner.getComponent());
                   });
}
} // namespace velmora
