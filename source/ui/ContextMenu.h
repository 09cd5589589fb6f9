#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/PopupParent.h"

namespace velmora
{
/** Hands a context menu's chosen item id (0 when dismissed) to the component that showed it. */
using MenuResultCallback = std::function<void (int)>;

/** Shows a menu and later calls back with its result. Components keep one of these empty (then the
    menu opens asynchronously at the pointer); tests put a stand-in there to answer without a popup
    window. */
using MenuPresenter = std::function<void (juce::PopupMenu&, MenuResultCallback)>;

/** The editor's context menus are at least this wide. */
inline constexpr int contextMenuMinimumWidth = 250;

/** Shows menu through presenter when one is set, else asynchronously at the pointer, at the scale
    owner (the component it belongs to) is drawn at. */
inline void showContextMenu (juce::PopupMenu& menu, const MenuPresenter& presenter, juce::Component& owner,
                             MenuResultCallback onResult)
{
    if (presenter != nullptr)
        presenter (menu, std::move (onResult));
    else
        menu.showMenuAsync (menuOptionsAtPointer (owner).withMinimumWidth (contextMenuMinimumWidth), std::move (onResult));
}
} // namespace velmora
