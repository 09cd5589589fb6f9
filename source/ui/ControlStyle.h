#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** The editor's labels beside their controls: the text in the label grey, left-justified on its
    centre line (the label's own font and border). */
void styleLabel (juce::Label& label, const juce::String& text);

/** Adds names (an array of C strings, a choice parameter's list) to a box as items 1, 2, …: the
    item IDs a choice attachment expects (index + 1). */
template <typename Names>
void addChoiceItems (juce::ComboBox& box, const Names& names)
{
    int id = 1;
    for (const auto* name : names)
        box.addItem (name, id++);
}
} // namespace velmora
