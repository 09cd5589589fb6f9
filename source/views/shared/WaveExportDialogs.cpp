// The file dialogs of the WAV export; the writing itself lives with the model (WavExport).
#include "views/shared/WaveExportDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/WavExport.h"
#include "ui/MessageBoxes.h"

namespace velmora
{
namespace
{
    void showWriteError()
    {
        showWarningBox (juce::translate ("Error"), juce::translate ("error."));
    }

    // Native save dialog with an overwrite warning; an empty result means the user cancelled.
    juce::File chooseFile (const juce::String& title)
    {
        juce::FileChooser chooser (title, juce::File(), "*.wav", true);
        if (! chooser.browseForFileToSave (true))
            return {};
        return chooser.getResult();
    }
}

void showExportWaveformDialog (const WaveFrame& frame)
{
    // Copied first: the dialog runs a modal loop, and the frame is what was shown when asked.
    const WaveFrame copy = frame;
    const auto file = chooseFile ("Save waveform");
    if (file == juce::File())
        return;
    if (! exportWaveform (copy, file))
        showWriteError();
}

void showExportAllWaveformsDialog (const std::vector<WaveFrame>& frames)
{
    const std::vector<WaveFrame> copy = frames;
    const auto file = chooseFile ("Save waveforms");
    if (file == juce::File())
        return;
    if (exportAllWaveforms (copy, file) != (int) copy.size())
        showWriteError();
}
} // namespace velmora
