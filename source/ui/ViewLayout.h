#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/EditorCanvas.h"

/** Where the parts of a view sit (the three designers and the wave editor), in the view's own
    logical pixels: the value tables at the top, the row of knobs and buttons under them, the curve
    area, and the buttons under it. Both kinds of view read their numbers here. */
namespace velmora::viewLayout
{
/** The row above the tables (the wave editor's offset box): its label and box. */
inline const juce::Rectangle<int> headerLabel { 25, 15, 100, 20 };
inline const juce::Rectangle<int> headerBox { 125, 15, 70, 20 };

inline const juce::Rectangle<int> tableArea { 25, 52, 1024, 164 };
inline const juce::Rectangle<int> knobRowArea { 25, 218, 1024, 50 };
inline const juce::Rectangle<int> curveArea { 25, 270, 1024, 400 };

/** A knob of the knob row: its label, then its box, both this high. */
inline constexpr int knobLabelWidth = 100, knobBoxWidth = 70, knobHeight = 20;
/** The knob row's toggles and the wave editor's transform buttons, and the buttons' pitch. */
inline constexpr int toggleWidth = 100, toggleHeight = 25, transformButtonPitch = 115;

/** The buttons under the curve area ("Send to wavetable", "Export"), centred this far below it;
    the designers' two left and right of the middle, the wave editor's one in the middle. */
inline constexpr int buttonWidth = 200, buttonHeight = 20;
inline constexpr int buttonCentreY = 670 + 28;
inline constexpr int sendCentreX = 432, exportCentreX = 642, middleButtonCentreX = 537;

/** Places a component of the given size with its centre at (x, y), halves in integer division. */
inline void placeCentred (juce::Component& c, int width, int height, int centreX, int centreY)
{
    c.setBounds (centreX - width / 2, centreY - height / 2, width, height);
}
} // namespace velmora::viewLayout
