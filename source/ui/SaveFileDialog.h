#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmora
{
/** The editor's save dialog: the framework's file dialog inside the owner's PopupParent (so at the
    editor's zoom), asynchronous. A name typed without the extension that the filter names gets it
    ("Bright" saves as "Bright.velmora", "table" as "table.wav"), and the overwrite warning then
    concerns that name, the file that is really written. Owned by the view that offers the save:
    deleting it closes an open dialog without saving anything (a warning left open then saves
    nothing either). Message thread only. */
class SaveFileDialog
{
public:
    /** The dialogs open at the zoom of owner, the view that offers the save. */
    explicit SaveFileDialog (juce::Component& owner) : owner (owner) {}
    ~SaveFileDialog();

    /** Asks for a file (title, initial file or folder, one pattern such as "*.wav"); `chosen` runs
        with the file to write, its extension added where the typed name lacked it, once the user
        has confirmed replacing it if it exists. Cancelling the dialog or the warning runs nothing.
        A new request replaces an open one. */
    void launch (const juce::String& title, const juce::File& initial, const juce::String& pattern,
                 std::function<void (const juce::File&)> chosen);

    /** The file a typed name stands for under pattern ("*.ext"): the name with ".ext" added unless
        it already ends with it (in any case); other patterns leave it as typed. */
    static juce::File withPatternExtension (const juce::File& typed, const juce::String& pattern);

private:
    void confirmReplacing (const juce::File& file, std::function<void (const juce::File&)> chosen);

    juce::Component& owner;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SaveFileDialog)
    JUCE_DECLARE_NON_COPYABLE (SaveFileDialog)
};
} // namespace velmora
