/*
 * Converts pointer positions in a bar table to bins and values, fills the bars along a drag, and
 * applies whole-table edits. A drag goes through drawLine, which finds both end bins with binAt
 * and derives each stored value from the bar top with valueAt, so the two arrays stay in step. No
 * state is kept between calls: the caller passes in the arrays, and clamping holds bin indices
 * inside them.
 */
#include "design/ValueTableEdits.h"

#include <cmath>

#include "text/ValueDispUtil.h"

namespace velmora::valueTableEdits
{
int binAt (float x, int tableWidth) noexcept
{
    if (tableWidth <= 0)
        return 0;
    const auto bin = (int) std::floor ((float) numHarmonics / (float) tableWidth * x);
    return juce::jlimit (0, numHarmonics - 1, bin);
}

double valueAt (float y, float height, double scale) noexcept
{
    if (height <= 0.0f)
        return 0.0;
    // Flooring before the division cuts the value to steps of 1 / scale: height 200, y 50 and
    // scale 10000 give 7500 steps, so 0.75. A pointer above or below the table clamps to 1 or 0.
    const auto v = std::floor ((double) (height - y) / (double) height * scale) / scale;
    return juce::jlimit (0.0, 1.0, v);
}

void drawLine (Values& data, BarTops& tops, float height, int tableWidth,
               Position previous, Position current) noexcept
{
    const int currentBin = binAt (current.x, tableWidth);
    const int previousBin = binAt (previous.x, tableWidth);
    const float binWidth = (float) tableWidth / (float) numHarmonics;
    const int step = previousBin < currentBin ? -1 : 1;
    const float dx = previous.x - current.x;

    auto heightAt = [&] (float x)
    {
        if (std::abs (dx) < 1.0e-6f)
            return current.y;
        return current.y + (previous.y - current.y) * (x - current.x) / dx;
    };

    // Both end bins are written, and a click within one bin runs the loop once. With bins 2 pixels
    // wide, current (10, 40) and previous (16, 100), bin 5 takes 40 and bins 6, 7 and 8 take the
    // line at x 12, 14 and 16: 60, 80 and 100.
    for (int b = currentBin;; b += step)
    {
        float y = current.y;
        if (b != currentBin)
            // Walking left we enter bin b through its right edge, walking right through its left edge.
            y = heightAt (step < 0 ? (float) (b + 1) * binWidth : (float) b * binWidth);

        y = juce::jlimit (0.0f, height, y);
        tops[(size_t) b] = y;
        data[(size_t) b] = valueAt (y, height, 10000.0);

        if (b == previousBin)
            break;
    }
}

void wrapPhases (Values& data) noexcept
{
    for (auto& v : data)
    {
        // Infinity minus its floor would be NaN, so non-finite values are replaced first. 2.25
        // becomes 0.25, and negative values stay as they are.
        if (! std::isfinite (v))
            v = 0.0;
        else if (v >= 1.0)
            v -= std::floor (v); // the same as subtracting 1 until below 1, without looping on huge values
    }
}

void clearFullPhases (Values& data) noexcept
{
    for (auto& v : data)
        if (v >= 1.0)
            v = 0.0;
}

void applyMenuEntry (int id, Values& data, int hoveredBin, juce::Random& random)
{
    hoveredBin = juce::jlimit (0, numHarmonics - 1, hoveredBin);

    switch (id)
    {
        case clearAll:
            data.fill (0.0);
            break;
        case clearLow:
            for (int i = 0; i < hoveredBin; ++i)
                data[(size_t) i] = 0.0;
            break;
        case clearHigh:
            for (int i = hoveredBin + 1; i < numHarmonics; ++i)
                data[(size_t) i] = 0.0;
            break;
        case clearOdd:
            // Indices are 0-based, so the even ones hold the odd harmonics 1, 3, 5.
            for (int i = 0; i < numHarmonics; i += 2)
                data[(size_t) i] = 0.0;
            break;
        case clearEven:
            for (int i = 1; i < numHarmonics; i += 2)
                data[(size_t) i] = 0.0;
            break;
        case generateSaw:
            for (int i = 0; i < numHarmonics; ++i)
                data[(size_t) i] = 1.0 / (double) (i + 1);
            break;
        case generateSquare:
            // The loop below skips the even harmonics, which would otherwise keep their old
            // values.
            data.fill (0.0);
            for (int i = 0; i < numHarmonics; i += 2)
                data[(size_t) i] = 1.0 / (double) (i + 1);
            break;
        case generateRandom:
            for (auto& v : data)
                v = (double) random.nextFloat();
            break;
        default:
            break;
    }
}

juce::String lowFrequencyText (int binNumber)
{
    return juce::String ("Lo Freq ") + "(start to " + juce::String (binNumber) + ")";
}

juce::String highFrequencyText (int binNumber)
{
    return juce::String ("Hi Freq ") + "(" + juce::String (binNumber) + " to end)";
}

juce::String binLabelText (int bin, double value)
{
    ValueDispUtil percent;
    percent.mode = ValueDispUtil::percent;
    return "Bin " + juce::String (bin + 1) + ": " + percent.toText (value);
}
} // namespace velmora::valueTableEdits
