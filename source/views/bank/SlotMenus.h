#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "ui/UndoCommands.h"

namespace velmora
{
class BankEdits;
class DesignerSet;
class WavetableFileActions;

/** The slot strip's menus and what their entries do: a slot icon's menu (what a drag of an icon
    does — Move, Swap, Copy & Paste —, "from Editor", Copy, Paste, Remove, Undo, Redo) and the
    editor's "Wavetables" menu (Export All, Import wavetable…, Export bank as one file…, the "Factory"
    sub-menu of the built-in wavetables, Init All, Remove All). Every bank change is one of the bank's recorded edits. Message thread only. */
class SlotMenus
{
public:
    /** What dropping a dragged icon onto another does. */
    enum DragMode { moveMode = 0, swapMode = 1, copyMode = 2 };
    static constexpr std::array<const char*, 3> dragModeNames { "Move", "Swap", "Copy" };

    /** Ids of the slot icon's menu. */
    enum IconMenuId { menuMove = 1, menuSwap = 2, menuCopyPaste = 3, menuFromEditor = 6, menuCopy = 7, menuPaste = 8, menuRemove = 9,
                      menuUndo = 10, menuRedo = 11 };

    /** Ids of the editor's "Wavetables" menu. */
    enum WavetableMenuId { menuExportAll = 1, menuInitAll = 2, menuRemoveAll = 3, menuImportWavetable = 4, menuExportBank = 5,
                           /** + the factory wavetable's index in the library */
                           menuFactoryBase = 1000 };

    /** view: "OSC_VIEW", whose designer "from Editor" takes the waveform of. */
    SlotMenus (BankEdits& edits, const DesignerSet& designers, const juce::RangedAudioParameter& view, WavetableFileActions& files);

    /** A slot icon's menu ("from Editor" enabled only while a designer's view is shown). */
    juce::PopupMenu fillIconMenu() const;
    /** Applies a choice of slot's icon menu; 0 (dismissed) does nothing. */
    void handleIconMenuResult (int result, int slot);

    static juce::PopupMenu fillWavetableMenu();
    /** Applies a choice of the "Wavetables" menu; 0 (dismissed) does nothing. */
    void handleWavetableMenuResult (int result);

    /** Removes slot unless it is the only frame (the icon menu's "Remove", the editor's "-"). */
    void removeSlot (int slot);

    int dragMode = moveMode;
    /** The icon menu's "Undo" and "Redo" (empty: shown disabled). */
    UndoCommands undoCommands;

private:
    BankEdits& edits;
    const DesignerSet& designers;
    const juce::RangedAudioParameter& viewParameter;
    WavetableFileActions& files;

    JUCE_DECLARE_NON_COPYABLE (SlotMenus)
};
} // namespace velmora
