#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Painting shared by the editor's translucent menus (the combo boxes' lists and the context
    menus), so both look-and-feels draw the same background, item boxes and labels. */
namespace translucentMenu
{
    /** Sets the colours that make the framework open a non-opaque menu window. */
    void applyColours (juce::LookAndFeel& lookAndFeel);
    void paintBackground (juce::Graphics& g, int width, int height);
    /** The rounded box an item's highlight and tick fill. */
    juce::Rectangle<int> itemBox (const juce::Rectangle<int>& area);
    /** Highlight or tick box and the label, in the colour and font already set on g. */
    void paintItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isActive, bool isHighlighted,
                    bool isTicked, const juce::String& text);
    /** The small arrow at an item's right end that says it opens a menu of its own, in the colour
        already set on g. */
    void paintSubMenuArrow (juce::Graphics& g, const juce::Rectangle<int>& area);
    constexpr int idealItemWidth = 50;
    constexpr int idealItemHeight = 30;
} // namespace translucentMenu
} // namespace velmora
