#include "ui/PopupParent.h"

namespace velmora
{
juce::Component& popupParentOf (juce::Component& owner)
{
    for (auto* c = &owner; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<PopupParent*> (c) != nullptr)
            return *c;

    return *owner.getTopLevelComponent();
}

juce::PopupMenu::Options menuOptionsAtPointer (juce::Component& owner)
{
    // The target component gives the menu window its scale (the framework multiplies the
    // transforms above it); the pointer then replaces the target's area as the menu's position.
    return juce::PopupMenu::Options().withTargetComponent (&owner).withMousePosition();
}

std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& initial,
                                                    const juce::String& patterns, juce::Component& owner)
{
    // The framework's own dialog: a platform dialog could be neither scaled nor kept in the window.
    return std::make_unique<juce::FileChooser> (title, initial, patterns, false, false, &popupParentOf (owner));
}
} // namespace velmora
