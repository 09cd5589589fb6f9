#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "parameters/ParameterTable.h"
#include "ui/ValueSlider.h"

namespace velmora
{
/** A row of parameters shown as labelled value boxes, left to right on a centre line: each a label
    (the text of the parameter's row) and a value box of the given size, dragged linearly (the way
    the boxes added to the instrument's own are worked). The row owns them and lays them out; they
    are children of the component the row is added to. The editor binds the boxes.

    Usage: construct with the parameters and the row's look, addTo (the owner), then place() from
    the owner's resized(). */
class ParameterBoxRow
{
public:
    /** One box: its parameter and size. */
    struct Item
    {
        Param param;
        int boxWidth, boxHeight;
    };

    /** How the row looks and is spaced. A label is as wide as its text in labelFont within
        labelBorder, plus labelPadding; its box follows after labelToBox, the next label after
        itemGap. */
    struct Look
    {
        juce::Font labelFont;
        juce::BorderSize<int> labelBorder;
        int labelPadding = 0;
        int labelToBox = 0;
        int itemGap = 0;
        /** The boxes' background (by default, the value slider's own). */
        juce::Colour boxBackground { palette::buttonFace };
    };

    ParameterBoxRow (std::initializer_list<Item> items, Look look);

    /** Adds every label and box to parent, visible. */
    void addTo (juce::Component& parent);

    /** Lays the row out on centreY after whatever ends at x (the first label's left edge is
        itemGap further); returns the right edge of the last box. */
    int place (int x, int centreY);

    int size() const noexcept { return (int) entries.size(); }
    Param paramAt (int index) const noexcept { return entries[(size_t) index]->param; }
    ValueSlider& boxAt (int index) noexcept { return entries[(size_t) index]->box; }
    juce::Label& labelAt (int index) noexcept { return entries[(size_t) index]->label; }

    /** The box and the label of p (which must be in the row). */
    ValueSlider& box (Param p) noexcept;
    juce::Label& label (Param p) noexcept;
    bool contains (Param p) const noexcept;

    /** The width a label of this text takes in the row. */
    int labelWidthFor (const juce::String& text) const;

private:
    struct Entry
    {
        Entry (Param p, int width, int height) : param (p), box (width, height) {}
        Param param;
        juce::Label label;
        ValueSlider box;
    };

    Look look;
    std::vector<std::unique_ptr<Entry>> entries;
    const Entry* find (Param p) const noexcept;

    JUCE_DECLARE_NON_COPYABLE (ParameterBoxRow)
};
} // namespace velmora
