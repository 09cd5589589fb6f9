// The harmonic value table's computations: pointer to bin and value, the drag line, the menu.
#include <gtest/gtest.h>

#include "design/ValueTableEdits.h"

using namespace velmora;
using namespace velmora::valueTableEdits;

TEST (ValueTableEdits, PointerHeightBecomesValue)
{
    // Heights count down from the top edge, so y = 0 is full value and y = height is zero.
    EXPECT_EQ (valueAt (0.0f, 100.0f, 10000.0), 1.0);
    EXPECT_DOUBLE_EQ (valueAt (37.0f, 100.0f, 10000.0), 0.63);
    EXPECT_EQ (valueAt (100.0f, 100.0f, 10000.0), 0.0);
    // 1 - 33.333 / 100 is 0.66667; times the 100 steps that is 66.667, floored to 66, which gives
    // 0.66.
    EXPECT_DOUBLE_EQ (valueAt (33.333f, 100.0f, 100.0), 0.66); // two decimals, floored
}

TEST (ValueTableEdits, BinUnderPointerFollowsZoom)
{
    // The expected bins match x * 512 / width rounded down: 2 * 512 / 1023 is just above 1, so bin
    // 1. At zoom 4 the same bin needs about four times the distance.
    EXPECT_EQ (binAt (0.0f, 1023), 0);
    EXPECT_EQ (binAt (2.0f, 1023), 1);
    EXPECT_EQ (binAt (1022.0f, 1023), 511);
    EXPECT_EQ (binAt (5000.0f, 1023), 511); // limited, never past the last bin
    EXPECT_EQ (binAt (-5.0f, 1023), 0);
    EXPECT_EQ (binAt (4094.0f, 4095), 511); // zoom 4
    EXPECT_EQ (binAt (80.0f, 4095), 10);
}

TEST (ValueTableEdits, FastDragLeavesNoGaps)
{
    Values data {};
    BarTops tops {};
    tops.fill (100.0f);

    // One jump from bin 5 to bin 300 at the top: every bin between takes the line's height.
    drawLine (data, tops, 100.0f, 1023, { 10.0f, 0.0f }, { 600.0f, 0.0f });
    // x = 10 falls in bin 5 and x = 600 in bin 300 (600 * 512 / 1023 = 300.3); both ends belong to
    // the line.
    for (int b = 5; b <= 300; ++b)
        EXPECT_EQ (data[(size_t) b], 1.0) << b;
    EXPECT_EQ (data[4], 0.0);
    EXPECT_EQ (data[301], 0.0);

    // A sloped line from the bottom (bin 0) to the top (bin 100), drawn right to left.
    data.fill (0.0);
    // x = 201 lands in bin 100. Starting at the right end shows that the direction of the drag
    // doesn't matter.
    drawLine (data, tops, 100.0f, 1023, { 201.0f, 0.0f }, { 0.0f, 100.0f });
    EXPECT_EQ (data[0], 0.0);
    EXPECT_GT (data[50], 0.4);
    EXPECT_LT (data[50], 0.6);
    // Values may repeat but must not dip, whatever rounding the slope goes through.
    for (int b = 1; b <= 100; ++b)
        EXPECT_GE (data[(size_t) b], data[(size_t) b - 1]) << b;
}

TEST (ValueTableEdits, MenuEntries)
{
    juce::Random random (42);
    Values data {};

    auto filled = [] { Values v {}; v.fill (0.5); return v; };

    data = filled();
    // The index passed is zero-based while the menu text counts from 1. The hovered bin itself
    // survives both clearLow and clearHigh.
    applyMenuEntry (clearLow, data, 9, random); // bin 10 hovered
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (data[(size_t) i], 0.0);
    EXPECT_EQ (data[9], 0.5);
    EXPECT_EQ (data[511], 0.5);
    EXPECT_EQ (lowFrequencyText (10), "Lo Freq (start to 10)");
    EXPECT_EQ (highFrequencyText (10), "Hi Freq (10 to end)");

    data = filled();
    applyMenuEntry (clearHigh, data, 9, random);
    EXPECT_EQ (data[9], 0.5);
    EXPECT_EQ (data[10], 0.0);
    EXPECT_EQ (data[511], 0.0);

    data = filled();
    // Odd and even refer to the harmonic number, which is the index plus 1, so clearing odd
    // harmonics empties index 0.
    applyMenuEntry (clearOdd, data, 0, random);
    EXPECT_EQ (data[0], 0.0);
    EXPECT_EQ (data[1], 0.5);

    data = filled();
    applyMenuEntry (clearEven, data, 0, random);
    EXPECT_EQ (data[0], 0.5);
    EXPECT_EQ (data[1], 0.0);

    applyMenuEntry (generateSquare, data, 0, random);
    EXPECT_EQ (data[0], 1.0);
    EXPECT_EQ (data[1], 0.0);
    // Odd harmonic n gets 1 / n: index 2 is harmonic 3, index 4 is harmonic 5.
    EXPECT_DOUBLE_EQ (data[2], 1.0 / 3.0);
    EXPECT_EQ (data[3], 0.0);
    EXPECT_DOUBLE_EQ (data[4], 0.2);

    applyMenuEntry (generateSaw, data, 0, random);
    // Index 3 is harmonic 4, which the square left at 0, so the saw must have written it.
    EXPECT_DOUBLE_EQ (data[3], 0.25);

    applyMenuEntry (generateRandom, data, 0, random);
    for (auto v : data)
    {
        EXPECT_GE (v, 0.0);
        EXPECT_LT (v, 1.0);
    }

    applyMenuEntry (clearAll, data, 0, random);
    for (auto v : data)
        EXPECT_EQ (v, 0.0);
}

TEST (ValueTableEdits, PhaseWrappingAndLabel)
{
    Values data {};
    data[0] = 1.0;
    data[1] = 2.25;
    data[2] = 0.5;
    data[3] = std::numeric_limits<double>::quiet_NaN();
    // Phases count in full turns and keep only the fraction: 2.25 becomes 0.25, a full 1.0 becomes
    // 0, and NaN also becomes 0.
    wrapPhases (data);
    EXPECT_EQ (data[0], 0.0);
    EXPECT_DOUBLE_EQ (data[1], 0.25);
    EXPECT_EQ (data[2], 0.5);
    EXPECT_EQ (data[3], 0.0);

    data[4] = 1.0;
    clearFullPhases (data);
    EXPECT_EQ (data[4], 0.0);

    EXPECT_EQ (binLabelText (0, 1.0), "Bin 1: 100 %");
    EXPECT_EQ (binLabelText (0, 0.5), "Bin 1: 50.0 %");
    EXPECT_EQ (binLabelText (9, 0.05), "Bin 10: 5.00 %");
}
