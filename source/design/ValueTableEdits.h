#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "design/HarmonicArray.h"

namespace velmora
{
/** The computations behind the harmonic value table: which bin lies under the pointer, how a
    pointer height becomes a value, the line a drag draws and the menu's clear/generate entries.
    Kept apart from the component so they can be checked without a window. */
namespace valueTableEdits
{
    using Values = std::array<double, numHarmonics>;
    using BarTops = std::array<float, numHarmonics>;

    /** A pointer position in table pixels. */
    struct Position { float x = 0.0f, y = 0.0f; };

    /** Popup menu entry ids. */
    enum MenuId
    {
        clearAll = 1,
        clearLow = 2,
        clearHigh = 3,
        clearOdd = 4,
        clearEven = 5,
        generateSaw = 6,
        generateSquare = 7,
        generateRandom = 8
    };

    /** 0-based bin under x for a table of the given width; x must already be limited to the table. */
    int binAt (float x, int tableWidth) noexcept;

    /** floor((h - y) / h * scale) / scale: the value of a bar whose top is at y. */
    double valueAt (float y, float height, double scale) noexcept;

    /** The drag line: from the current bin towards the previous position's bin (both included) each
        bin takes the line's height at the bin edge reached so far (the current bin takes currentY),
        limited to 0..height; its bar top and value (four decimals) follow. */
    void drawLine (Values& data, BarTops& tops, float height, int tableWidth,
                   Position previous, Position current) noexcept;

    /** Phase tables treat 1 as 0: values of 1 or more are reduced by 1 until below 1. */
    void wrapPhases (Values& data) noexcept;

    /** After a phase-table gesture a bar at the very top (value 1) reads 0. */
    void clearFullPhases (Values& data) noexcept;

    /** Applies a menu entry; hoveredBin is 0-based. Ids outside the menu change nothing. */
    void applyMenuEntry (int id, Values& data, int hoveredBin, juce::Random& random);

    /** The menu's text for clearing below / above the hovered (1-based) bin. */
    juce::String lowFrequencyText (int binNumber);
    juce::String highFrequencyText (int binNumber);

    /** "Bin N: v %" with the percent format of the editor's read-outs. */
    juce::String binLabelText (int bin, double value);
} // namespace valueTableEdits
} // namespace velmora
