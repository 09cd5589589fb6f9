#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "ui/MessageBoxes.h"
#include "ui/SaveFileDialog.h"
#include "views/shared/WaveExportDialog.h"

namespace velmora
{
class BankEdits;

/** The bank's files as the slot strip offers them: "Import wavetable…" (the bank becomes a
    wavetable file's frames), WAV files dropped on the strip (their frames go after the last one),
    "Export bank as one file…" and "Export All" (a file per frame). Each bank change is one undo
    step; a file that cannot be read is reported and changes nothing. The dialogs open at the zoom
    of owner, the view that offers them. Message thread only. */
class WavetableFileActions
{
public:
    WavetableFileActions (BankEdits& edits, juce::Component& owner);

    /** Ask for a file, then import, export the bank into one file, or export every frame. */
    void chooseAndImport();
    void chooseAndExportBank();
    void chooseAndExportAllFrames();

    /** The bank becomes the frames of the wavetable file (up to 128, slot 0 current). */
    void importWavetableFile (const juce::File& file);
    /** The bank becomes built-in wavetable `index` (the factory library's order), as an imported
        file would; an index without a wavetable is reported and changes nothing. */
    void importFactoryWavetable (int index);
    /** The frames of the files, in order, go after the last frame, as many as the bank has room for.
        If any file cannot be read, that is reported and nothing changes. */
    void appendWavetableFiles (const juce::StringArray& paths);
    /** Every frame into one wavetable file (32-bit float). */
    void exportBankToFile (const juce::File& file);

    /** Whether every path names a WAV file (what a drop onto the strip takes). */
    static bool areWavFiles (const juce::StringArray& paths);

    /** Where messages go (import and export failures, frames that did not fit). Empty: a message
        box; tests record them instead. */
    MessagePresenter showMessage;

    /** Asks for a wavetable file (to save, or to open) and hands the choice to the callback (not
        called when the user cancels). Empty (the default) shows the framework's dialog
        asynchronously; tests put a stand-in here. */
    std::function<void (bool forSaving, std::function<void (const juce::File&)> chosen)> askForWavetableFile;

private:
    void message (const juce::String& title, const juce::String& text);
    void chooseWavetableFile (bool forSaving, std::function<void (const juce::File&)> chosen);

    BankEdits& edits;
    juce::Component& owner;
    std::unique_ptr<juce::FileChooser> openChooser;
    SaveFileDialog saveDialog { owner };
    WaveExportDialog exportDialog { owner };

    JUCE_DECLARE_WEAK_REFERENCEABLE (WavetableFileActions)
    JUCE_DECLARE_NON_COPYABLE (WavetableFileActions)
};
} // namespace velmora
