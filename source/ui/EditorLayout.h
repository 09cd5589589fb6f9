#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/EditorCanvas.h"

/** Where the editor's parts sit, in its logical pixels: the bands stacked from top to bottom, the
    margins, the rows' centre lines, and the sizes and distances of the children. The editor's
    resized() and paint() and the slot strip read their numbers here; none is typed anywhere else.
    A part placed "centred" has its centre at the point given (top-left = centre - size / 2, halves
    in integer division). */
namespace velmora::editorLayout
{
/** The margin at both sides of the bands' content: the frame strip's first button, the slot strip,
    the bottom strip's first label and the panels' tables and curves start here, and rows end at
    contentRight. */
inline constexpr int sideMargin = 25;
inline constexpr int contentRight = editorWidth - sideMargin;

//==================================================================================================
// The bands, top to bottom, each the editor's full width.
inline constexpr int headerHeight = 50, tabHeight = 50, frameStripHeight = 50, slotStripHeight = 77;
/** Between the slot strip and the envelope band. */
inline constexpr int slotToEnvelopeGap = 13;
inline constexpr int envelopeHeight = 161, bottomStripHeight = 44, keyboardHeight = 50;

inline const juce::Rectangle<int> headerArea { 0, 0, editorWidth, headerHeight };
inline const juce::Rectangle<int> tabArea { 0, headerArea.getBottom(), editorWidth, tabHeight };
inline const juce::Rectangle<int> designerArea { 0, tabArea.getBottom(), panelWidth, panelHeight };
inline const juce::Rectangle<int> frameStripArea { 0, designerArea.getBottom(), editorWidth, frameStripHeight };
inline const juce::Rectangle<int> slotStripArea { 0, frameStripArea.getBottom(), editorWidth, slotStripHeight };
inline const juce::Rectangle<int> envelopeArea { 0, slotStripArea.getBottom() + slotToEnvelopeGap, editorWidth, envelopeHeight };
inline const juce::Rectangle<int> bottomStripArea { 0, envelopeArea.getBottom(), editorWidth, bottomStripHeight };
inline const juce::Rectangle<int> keyboardArea { 0, bottomStripArea.getBottom(), editorWidth, keyboardHeight };

//==================================================================================================
// The header: the logo at the left, the main preset bar in the middle.
inline const juce::Rectangle<int> logo = juce::Rectangle<int> (160, 40).withCentre ({ 110, headerArea.getCentreY() });
inline const juce::Rectangle<int> presetBox = juce::Rectangle<int> (350, 30).withCentre ({ 537, headerArea.getCentreY() });
/** The two preset arrows, stacked in the preset box's right end. */
inline constexpr int presetArrowWidth = 30, presetArrowHeight = 15;
/** "Save As", centred this far into the preset box from its left edge. */
inline constexpr int saveAsSize = 18, saveAsInset = 16;
/** The preset browser's filter button, left of the preset box. */
inline constexpr int presetFilterWidth = 96, presetFilterGap = 8;
inline const juce::Rectangle<int> presetFilterButton = juce::Rectangle<int> (presetFilterWidth, 30)
                                                           .withCentre ({ presetBox.getX() - presetFilterGap - presetFilterWidth / 2, headerArea.getCentreY() });

/** The Modulation and Effects views' buttons, in the header's free right-hand part. */
inline const juce::Rectangle<int> modulationButton = juce::Rectangle<int> (130, 30).withCentre ({ 844, headerArea.getCentreY() });
inline const juce::Rectangle<int> effectsButton = juce::Rectangle<int> (130, 30).withCentre ({ 984, headerArea.getCentreY() });

// The tab row: four view buttons, each with its source button inside its left end.
inline constexpr int viewButtonWidth = 200, viewButtonHeight = 30;
inline constexpr int firstViewButtonCentreX = 153, viewButtonPitch = 256;
inline constexpr int sourceButtonSize = 16, sourceButtonInset = 20;

/** The harmonic tables' zoom box, at the top right of the view area. */
inline constexpr int tableZoomInset = 25;
inline const juce::Rectangle<int> tableZoomBox
    = juce::Rectangle<int> (50, 20).withCentre ({ contentRight - tableZoomInset, designerArea.getY() + tableZoomInset });

//==================================================================================================
// The frame strip, left to right: "-", the frame slider, "+", the "Wavetables" menu, then the scan
// switch and its boxes.
inline constexpr int frameButtonSize = 24;
inline constexpr int frameSliderWidth = 100;
inline constexpr int frameStripControlHeight = 24;
inline constexpr int frameStripGap = 2;
/** From the menu button to the scan switch, and the switch's width. */
inline constexpr int scanGroupGap = 40, scanButtonWidth = 72;
/** Between the scan switch and each labelled box after it. */
inline constexpr int frameStripPairGap = 24;
/** The frame strip's labels end this far past their text (their box follows at once). */
inline constexpr int frameStripLabelPadding = 5;

//==================================================================================================
// The slot strip: a viewport across the band, within the margins, scrolling the strip of icons.
inline const juce::Rectangle<int> slotViewport = slotStripArea.withTrimmedLeft (sideMargin).withTrimmedRight (sideMargin);
inline constexpr int slotScrollBarThickness = 11;
/** One icon per frame: its size, the distance from one to the next, its margin from the strip's
    edges; the strip is at least the viewport's width and iconStripHeight high. */
inline constexpr int iconSize = 48, iconPitch = 52, iconMargin = 4;
inline constexpr int iconStripHeight = 66;

//==================================================================================================
// The envelope band: the amplitude and the filter envelope rows, the filter panel over the right
// part of the filter envelope's row.
inline constexpr int envelopeRowHeight = 70, envelopeRowTop = 8, envelopeRowGap = 5, filterPanelLeft = 519;
inline const juce::Rectangle<int> ampEnvelope { 0, envelopeArea.getY() + envelopeRowTop, editorWidth, envelopeRowHeight };
inline const juce::Rectangle<int> filterEnvelope { 0, ampEnvelope.getBottom() + envelopeRowGap, editorWidth, envelopeRowHeight };
inline const juce::Rectangle<int> filterPanel { filterPanelLeft, filterEnvelope.getY(), contentRight - filterPanelLeft, envelopeRowHeight };

//==================================================================================================
// The bottom strip, left to right: "Transpose" and its box, "PB" and its box, the voice settings,
// then from the right: the meter under the master volume, the clip light beside them, and the
// phase invert switch with its label.
inline constexpr int bottomBoxWidth = 50, bottomControlHeight = 18;
inline constexpr int transposeLabelWidth = 80;
/** "PB" is centred this far right of the transpose box. */
inline constexpr int bendLabelWidth = 32, bendLabelOffset = 50;
/** The voice settings' labels: smaller than the strip's others and hugging their text. */
inline constexpr float voiceLabelFontHeight = 13.0f;
inline constexpr int voiceLabelPadding = 1, voiceLabelToBox = 4, voicePairGap = 8;
/** The meter and the master volume share a centre at the strip's right; the meter sits a little
    below the centre line. */
inline constexpr int meterWidth = 136, meterHeight = 6, meterDrop = 4;
inline constexpr int masterVolumeWidth = 150, masterVolumeHeight = 14;
inline constexpr int volumeCentreX = contentRight - meterWidth / 2;
inline constexpr int clipLightSize = 8, clipLightGap = 2;
/** The phase invert switch is centred this far left of the meter, its label this far left of it. */
inline constexpr int phaseInvertSize = 25, phaseInvertOffset = 70;
inline constexpr int phaseInvertLabelWidth = 100, phaseInvertLabelOffset = 50;

//==================================================================================================
// What paint() draws: the lines between the bands, the dark backdrops under the slot strip and the
// Arc Phase view's table and curve, and the editor's outer frame.
inline constexpr float bandLineThickness = 1.5f, keyboardLineThickness = 0.5f;
/** The lines lie on the pixel row below each band's top edge. */
inline constexpr float lineOffset = 0.5f;
/** How far the backdrops reach beyond what they lie under (the inner part of that, which they
    cover at any zoom, is not painted under them), and their faint frames further. */
inline constexpr int backdropMargin = 3, backdropSurelyCovered = 1;
inline constexpr int frameMarginLeft = 4, frameMarginRight = 4, frameMarginTop = 2, frameMarginBottom = 4;
inline constexpr int outerFrameMargin = 2, outerFrameThickness = 4;
} // namespace velmora::editorLayout
