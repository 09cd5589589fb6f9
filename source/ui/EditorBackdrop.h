#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's ground, drawn under its children: the bands of the layout in their gradients, the
    lines between them, the dark backdrops behind the slot strip and the designer's tables with
    their faint frames, and the editor's outer frame. */
namespace velmora::editorBackdrop
{
/** Paints the ground of an editor of the given bounds (logical pixels) with dark backdrops behind
    the given areas. What the backdrops surely cover is left out of the gradients, so a repaint of
    a covered part costs no gradient fill. */
void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& backdrops);
} // namespace velmora::editorBackdrop
