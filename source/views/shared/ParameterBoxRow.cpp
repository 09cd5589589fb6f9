/*
 * Builds a label and value box for each parameter, hands them to a parent as children and
 * positions them in construction order. The entries stay owned here, so the row must live as long
 * as the parent shows them. Lookups by parameter search the entries in turn.
 */
#include "views/shared/ParameterBoxRow.h"

#include "ui/ControlStyle.h"

#include <cmath>

namespace velmora
{
ParameterBoxRow::ParameterBoxRow (std::initializer_list<Item> items, Look rowLook)
    : look (std::move (rowLook))
{
    for (const auto& item : items)
    {
        // Each entry has its own allocation, so references from box() and label() stay valid
        // however the vector grows.
        auto entry = std::make_unique<Entry> (item.param, item.boxWidth, item.boxHeight);
        styleLabel (entry->label, specOf (item.param).labelText());
        entry->label.setFont (look.labelFont);
        entry->label.setBorderSize (look.labelBorder);
        entry->box.backgroundColour = look.boxBackground;
        entry->box.setTextValueSuffix ({});
        entry->box.setSliderSnapsToMousePosition (false);
        entry->box.setDragStyle (ValueSlider::DragStyle::linear);
        entries.push_back (std::move (entry));
    }
}

void ParameterBoxRow::addTo (juce::Component& parent)
{
    for (auto& entry : entries)
    {
        parent.addAndMakeVisible (entry->label);
        parent.addAndMakeVisible (entry->box);
    }
}

int ParameterBoxRow::labelWidthFor (const juce::String& text) const
{
    const auto border = look.labelBorder.getLeftAndRight();
    // Rounded up so that a fractional text width never clips: 30.2 of text, 4 of border and 2 of
    // padding give 35 + 2 = 37.
    return (int) std::ceil (look.labelFont.getStringWidthFloat (text) + (float) border) + look.labelPadding;
}

int ParameterBoxRow::place (int x, int centreY)
{
    int right = x;
    for (auto& entry : entries)
    {
        auto& box = entry->box;
        const int top = centreY - box.height / 2;
        entry->label.setBounds (right + look.itemGap, top, labelWidthFor (entry->label.getText()), box.height);
        // With x = 100, itemGap 8, label width 40, labelToBox 4 and box width 64, the label spans
        // 108 to 148 and the box 152 to 216, where the next item starts counting. An empty row
        // returns x.
        box.setBounds (entry->label.getRight() + look.labelToBox, top, box.width, box.height);
        right = box.getRight();
    }
    return right;
}

const ParameterBoxRow::Entry* ParameterBoxRow::find (Param p) const noexcept
{
    for (const auto& entry : entries)
        if (entry->param == p)
            return entry.get();
    return nullptr;
}

bool ParameterBoxRow::contains (Param p) const noexcept
{
    return find (p) != nullptr;
}

ValueSlider& ParameterBoxRow::box (Param p) noexcept
{
    jassert (contains (p));
    return const_cast<Entry*> (find (p))->box;
}

juce::Label& ParameterBoxRow::label (Param p) noexcept
{
    jassert (contains (p));
    return const_cast<Entry*> (find (p))->label;
}
} // namespace velmora
