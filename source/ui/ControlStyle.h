#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** The editor's labels beside their controls: the text in the label grey, left-justified on its
    centre line (the label's own font and border). */
void styleLabel (juce::Label& label, const juce::String& text);
} // namespace velmora
