/*
 * Moves wave frames between WAV files and the bank. The choose methods for importing and for
 * exporting one file ask for a file and pass it to the matching import or export method, which can
 * also be called directly. Import and append read everything before they touch the bank. Failures
 * and frames that did not fit go through message(), which uses the showMessage callback if one is
 * set and a warning box over the owner view if not.
 */
#include "views/bank/WavetableFileActions.h"

#include "bank/BankEdits.h"
#include "factory/FactoryLibrary.h"
#include "files/WavetableFile.h"
#include "ui/PopupParent.h"

namespace velmora
{
WavetableFileActions::WavetableFileActions (BankEdits& bankEdits, juce::Component& ownerView)
    : edits (bankEdits), owner (ownerView)
{
}

void WavetableFileActions::message (const juce::String& title, const juce::String& text)
{
    if (showMessage != nullptr)
        showMessage (title, text);
    else
        showWarningBox (title, text, &owner);
}

void WavetableFileActions::chooseWavetableFile (bool forSaving, std::function<void (const juce::File&)> chosen)
{
    if (askForWavetableFile != nullptr)
    {
        askForWavetableFile (forSaving, std::move (chosen));
        return;
    }

    if (forSaving)
    {
        // ".wav" is added to a name typed without it, and the overwrite warning concerns that file.
        saveDialog.launch ("Export bank as one file", juce::File(), "*.wav", std::move (chosen));
        return;
    }

    // Kept in a member because launchAsync returns at once and the chooser must live until the
    // user has answered.
    openChooser = makeFileChooser ("Import wavetable", juce::File(), "*.wav", owner);
    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    openChooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& chooser)
                              {
                                  const auto file = chooser.getResult();
                                  // JUCE gives a default File when the dialog is cancelled, so a
                                  // cancel ends here without calling chosen.
                                  if (file != juce::File())
                                      chosen (file);
                              });
}

void WavetableFileActions::chooseAndImport()
{
    // The answer can come after this object is gone; the weak reference is then null and the
    // choice is dropped.
    juce::WeakReference<WavetableFileActions> weakThis (this);
    chooseWavetableFile (false, [weakThis] (const juce::File& file)
    {
        if (weakThis != nullptr)
            weakThis->importWavetableFile (file);
    });
}

void WavetableFileActions::chooseAndExportBank()
{
    juce::WeakReference<WavetableFileActions> weakThis (this);
    chooseWavetableFile (true, [weakThis] (const juce::File& file)
    {
        if (weakThis != nullptr)
            weakThis->exportBankToFile (file);
    });
}

void WavetableFileActions::chooseAndExportAllFrames()
{
    exportDialog.exportAllWaveforms (edits.getBank().getFrames());
}

void WavetableFileActions::importWavetableFile (const juce::File& file)
{
    const auto table = wavetableFile::read (file);
    if (! table.succeeded())
    {
        message ("Import failed", table.error);
        return;
    }

    // The bank is replaced before the message. With 128 frames read and 72 dropped, the text tells
    // of 200 frames held and 128 imported.
    edits.replaceAllFrames (table.frames);
    if (table.droppedFrames > 0)
        message ("Wavetable imported", "The file held " + juce::String ((int) table.frames.size() + table.droppedFrames)
                                           + " frames; the first " + juce::String ((int) table.frames.size())
                                           + " were imported, as a bank holds at most " + juce::String (maxFrames) + ".");
}

void WavetableFileActions::importFactoryWavetable (int index)
{
    const auto frames = FactoryLibrary::get().readWavetable (index);
    if (frames.empty())
    {
        message ("Import failed", "The built-in wavetable could not be read.");
        return;
    }
    edits.replaceAllFrames (frames);
}

void WavetableFileActions::appendWavetableFiles (const juce::StringArray& paths)
{
    // Everything is read first, so a bad file anywhere leaves the bank as it was.
    std::vector<WaveFrame> frames;
    int offered = 0;
    for (const auto& path : paths)
    {
        const auto table = wavetableFile::read (juce::File (path));
        if (! table.succeeded())
        {
            message ("Import failed", table.error);
            return;
        }
        // Counts what the files held, including frames the reader dropped, so that the shortfall
        // below is measured against the whole offer. Two files of 100 frames give 200, while the
        // list stops at maxFrames.
        offered += (int) table.frames.size() + table.droppedFrames;
        for (const auto& frame : table.frames)
            if (frames.size() < (size_t) maxFrames)
                frames.push_back (frame);
    }

    const int appended = edits.appendFrames (frames);
    if (appended < offered)
        message ("Wavetable imported", juce::String (appended) + " of the " + juce::String (offered)
                                           + " frames were added: a bank holds at most " + juce::String (maxFrames) + ".");
}

void WavetableFileActions::exportBankToFile (const juce::File& file)
{
    if (auto error = wavetableFile::write (edits.getBank().getFrames(), file); error.isNotEmpty())
        message ("Export failed", error);
}

bool WavetableFileActions::areWavFiles (const juce::StringArray& paths)
{
    // One other file refuses the whole list, and so does an empty list. Only the extension is
    // tested, not the content.
    for (const auto& path : paths)
        if (! juce::File (path).hasFileExtension ("wav;wave"))
            return false;
    return ! paths.isEmpty();
}
} // namespace velmora
