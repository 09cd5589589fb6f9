#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/WaveFrame.h"
#include "ui/SaveFileDialog.h"

namespace velmora
{
/** The file dialogs of the WAV export, asynchronous: the call returns at once, the chosen file is
    written when the dialog closes. The writing itself lives with the model (WavExport). Owned by
    the view that offers the export: deleting it closes an open dialog without writing anything.
    Message thread only. */
class WaveExportDialog
{
public:
    /** The dialogs and messages open at the zoom of owner, the view that offers the export. */
    explicit WaveExportDialog (juce::Component& owner) : owner (owner), dialog (owner) {}

    /** "Export": asks for a file ("Save waveform", *.wav, ".wav" added to a name typed without it,
        overwrite warning) and writes the frame as one mono 24-bit 44.1 kHz WAV file. The frame is copied now: what is written is what was
        shown when asked. Cancelling writes nothing; a file that cannot be written is reported in an
        "Error" box. */
    void exportWaveform (const WaveFrame& frame);

    /** "Export All": asks for a base file ("Save waveforms", as above) and writes every frame as base 001.wav,
        base 002.wav ... into the chosen file's folder (the chosen file itself is not written). Frames
        that fail are skipped and reported once at the end. */
    void exportAllWaveforms (const std::vector<WaveFrame>& frames);

private:
    /** Opens the dialog; `write` runs with the chosen file, and reports whether it all went well. */
    void choose (const juce::String& title, std::function<bool (const juce::File&)> write);

    juce::Component& owner;
    SaveFileDialog dialog;
};
} // namespace velmora
