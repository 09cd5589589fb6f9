/*
 * Builds the popup menus for a slot icon and for the wavetable as a whole, and carries out the
 * chosen item. Each fill method assigns the item ids that its matching handler switches on, so the
 * two must change together. Frame edits go to the bank edits object and file work to the file
 * actions, while the drag mode is kept here and shown as a tick the next time the icon menu is
 * filled.
 */
#include "views/bank/SlotMenus.h"

#include "bank/BankEdits.h"
#include "factory/FactoryLibrary.h"
#include "design/DesignerSet.h"
#include "design/WaveSource.h"
#include "ui/ParameterValues.h"
#include "views/bank/WavetableFileActions.h"

namespace velmora
{
SlotMenus::SlotMenus (BankEdits& bankEdits, const DesignerSet& designerSet, const juce::RangedAudioParameter& view,
                      WavetableFileActions& fileActions)
    : edits (bankEdits), designers (designerSet), viewParameter (view), files (fileActions)
{
}

juce::PopupMenu SlotMenus::fillIconMenu() const
{
    const auto view = (int) plainValue (viewParameter);

    juce::PopupMenu menu;
    menu.addSectionHeader ("Drag & Drop");
    menu.addItem (menuMove, "Move", true, dragMode == moveMode);
    menu.addItem (menuSwap, "Swap", true, dragMode == swapMode);
    menu.addItem (menuCopyPaste, "Copy & Paste", true, dragMode == copyMode);
    menu.addSectionHeader ("Import");
    // Greyed out while the wavetable source is the current view, since there is no designer output
    // to take.
    menu.addItem (menuFromEditor, "from Editor", view != wavetableSource, false);
    menu.addSectionHeader ("Edit");
    menu.addItem (menuCopy, "Copy");
    menu.addItem (menuPaste, "Paste");
    menu.addItem (menuRemove, "Remove");
    undoCommands.addTo (menu, menuUndo, menuRedo);
    return menu;
}

// JUCE reports 0 for a menu dismissed without a choice, which falls through to the default and
// changes nothing.
void SlotMenus::handleIconMenuResult (int result, int slot)
{
    switch (result)
    {
        case menuMove:      dragMode = moveMode; break;
        case menuSwap:      dragMode = swapMode; break;
        case menuCopyPaste: dragMode = copyMode; break;

        case menuFromEditor:
        {
            // The designer whose view is shown; the wave editor's own view has nothing to import.
            const auto view = (int) plainValue (viewParameter);
            // The range check comes before the lookup, so a view index that belongs to no designer
            // leaves the slot as it is.
            if (juce::isPositiveAndBelow (view, DesignerSet::numDesigners))
                edits.setFrame (slot, designers.get (view).getOutput());
            break;
        }

        case menuCopy:   edits.getBank().copyFrameToClipboard (slot); break;
        case menuPaste:  edits.pasteClipboardToFrame (slot); break;
        case menuRemove: removeSlot (slot); break;

        case menuUndo:
        case menuRedo:
            // Both ids go along with the result, so the command helper can tell which of the two
            // was picked.
            undoCommands.handle (result, menuUndo, menuRedo);
            break;

        default:
            break;
    }
}

juce::PopupMenu SlotMenus::fillWavetableMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Wavetables");
    menu.addItem (menuExportAll, "Export All");
    // The escaped bytes are a UTF-8 ellipsis; the explicit pointer type makes juce::String decode
    // them as such, as its plain char constructor expects ASCII.
    menu.addItem (menuImportWavetable, juce::String (juce::CharPointer_UTF8 ("Import wavetable\xe2\x80\xa6")));
    menu.addItem (menuExportBank, juce::String (juce::CharPointer_UTF8 ("Export bank as one file\xe2\x80\xa6")));
    const auto& library = FactoryLibrary::get();
    if (library.getNumWavetables() > 0)
    {
        juce::PopupMenu factory;
        // The id carries the library index: the third wavetable gets menuFactoryBase + 2, and the
        // handler subtracts the base to get 2 back.
        for (int i = 0; i < library.getNumWavetables(); ++i)
            factory.addItem (menuFactoryBase + i, library.getWavetableName (i) + "  (" + juce::String (library.getWavetableFrameCount (i)) + " frames)");
        menu.addSubMenu ("Factory", factory);
    }
    menu.addSeparator();
    menu.addItem (menuInitAll, "Init All ");
    menu.addItem (menuRemoveAll, "Remove All ");
    return menu;
}

void SlotMenus::handleWavetableMenuResult (int result)
{
    switch (result)
    {
        case menuExportAll:       files.chooseAndExportAllFrames(); break;
        case menuImportWavetable: files.chooseAndImport(); break;
        case menuExportBank:      files.chooseAndExportBank(); break;
        case menuInitAll:         edits.initAllFrames(); break;
        case menuRemoveAll:       edits.removeAllFrames(); break;
        default:
            // Any id from the base upwards without a case of its own is read as a factory index,
            // so ids for other new items must stay below the base.
            if (result >= menuFactoryBase)
                files.importFactoryWavetable (result - menuFactoryBase);
            break;
    }
}

void SlotMenus::removeSlot (int slot)
{
    const auto& bank = edits.getBank();
    // The last frame is kept: with two frames one can go, with one the request does nothing. The
    // menu item stays enabled either way, so the rule is enforced here, along with the slot's
    // range.
    if (bank.getNumFrames() >= 2 && juce::isPositiveAndBelow (slot, bank.getNumFrames()))
        edits.removeFrame (slot);
}
} // namespace velmora
