#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Look-and-feel of the editor's context menus ("Wavetables", curve and table menus): the
    translucent menu of LAF_ComboBox with a fixed 20-pixel font, thin separators and dimmed
    inactive items. Section headers keep the framework's drawing.

    Usage: owned by the main editor (or the panel that shows the menu); pass it to
    juce::PopupMenu::setLookAndFeel (or the menu's options) before showing. */
class LAF_Popupmenu : public juce::LookAndFeel_V4
{
public:
    LAF_Popupmenu();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
};
} // namespace velmora
