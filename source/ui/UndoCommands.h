#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{
/** What a view's menu needs of the undo history: whether there is a step to take back or to
    make again, and how to do it (the editor's own undo and redo, which refresh every view).
    Empty functions: the menu shows the entries disabled. */
struct UndoCommands
{
    std::function<bool()> canUndo, canRedo;
    std::function<void()> undo, redo;

    /** The shortcuts the editor takes, as the menus show them. */
    static constexpr const char* undoShortcut = "Ctrl+Z";
    static constexpr const char* redoShortcut = "Ctrl+Shift+Z";

    /** Adds "Undo" (undoId) and "Redo" (redoId) to menu. */
    void addTo (juce::PopupMenu& menu, int undoId, int redoId) const
    {
        const auto entry = [] (int id, const char* text, bool enabled, const char* shortcut)
        {
            juce::PopupMenu::Item item (text);
            item.setID (id).setEnabled (enabled);
            item.shortcutKeyDescription = shortcut;
            return item;
        };
        menu.addItem (entry (undoId, "Undo", canUndo != nullptr && canUndo(), undoShortcut));
        menu.addItem (entry (redoId, "Redo", canRedo != nullptr && canRedo(), redoShortcut));
    }

    /** Runs the command of a chosen menu id; false for any other id. */
    bool handle (int result, int undoId, int redoId) const
    {
        if (result == undoId && undo != nullptr)
            undo();
        else if (result == redoId && redo != nullptr)
            redo();
        else
            return result == undoId || result == redoId;
        return true;
    }
};
} // namespace velmora
