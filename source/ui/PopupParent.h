#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora
{
/** Marks the component that the pop-ups of everything inside it belong to: the editor's canvas,
    which the zoom draws scaled. Menus, message boxes and file dialogs opened from any component
    inside it appear at that scale. */
class PopupParent
{
public:
    virtual ~PopupParent() = default;
};

/** The component a pop-up opened from `owner` belongs to: the nearest PopupParent holding it (or
    owner itself), else owner's top-level component. */
juce::Component& popupParentOf (juce::Component& owner);

/** A menu opened at the pointer from `owner`, drawn at owner's on-screen scale. */
juce::PopupMenu::Options menuOptionsAtPointer (juce::Component& owner);

/** A file chooser whose dialog opens inside owner's PopupParent (so at the editor's zoom, and
    within its window, also in a plug-in host) rather than as a separate window. */
std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& initial,
                                                    const juce::String& patterns, juce::Component& owner);
} // namespace velmora
