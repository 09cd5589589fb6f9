/*
 * Writes a parameter's value as text and reads typed text back as a value, with a ValueFormat
 * choosing the rule in both directions. The fixed formats are handled here by small helpers, while
 * time, frequency and percent go through a ValueDispUtil made for the single call, so no display
 * state carries over to the next. percentTenths and percentWhole have their own writers but are
 * read in the percent mode.
 */
#include "text/ValueFormatText.h"

#include "text/ValueDispUtil.h"

#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
    /** A fraction as a percentage: one decimal below 100 %, none from there; never "-0.0%". */
    juce::String percentTenthsText (double fraction)
    {
        // Rounding comes before the 100 % test, so 0.9996 becomes 100.0 and is written "100%", not
        // "100.0%".
        double tenths = std::round (fraction * 1000.0) / 10.0;
        // Negative zero compares equal to 0.0, so this assignment drops its sign: -0.0004 rounds
        // to -0.0 above.
        if (tenths == 0.0)
            tenths = 0.0;
        if (std::abs (tenths) < 100.0)
            return juce::String (tenths, 1) + "%";
        return juce::String (juce::roundToInt (tenths)) + "%";
    }

    juce::String hertzText (double hertz)
    {
        if (std::abs (hertz) >= 1000.0)
            return juce::String (hertz / 1000.0, 2) + " kHz";
        const int decimals = std::abs (hertz) < 10.0 ? 2 : std::abs (hertz) < 100.0 ? 1 : 0;
        return juce::String (hertz, decimals) + " Hz";
    }

    juce::String millisecondsText (double ms)
    {
        // The unrounded time picks the decimals, so 99.96 is written "100.0 ms".
        return juce::String (ms, std::abs (ms) < 100.0 ? 1 : 0) + " ms";
    }

    /** A number typed with an optional unit: the number times `scale` when the unit starts with
        `scaledUnit`; NaN without a number. */
    double typedNumber (const juce::String& text, const char* scaledUnit, double scale)
    {
        const auto typed = text.trim().toLowerCase().removeCharacters (" ");
        const auto number = typed.initialSectionContainingOnly ("+-0123456789.");
        // A lone sign or point passes the filter above, and getDoubleValue would turn it into 0
        // instead of no value.
        if (! number.containsAnyOf ("0123456789"))
            return std::numeric_limits<double>::quiet_NaN();
        const auto unit = typed.substring (number.length());
        // "2.2 kHz" has become "2.2khz" by now: number 2.2, unit "khz", and with "k" and 1000 the
        // result is 2200.
        return number.getDoubleValue() * (unit.startsWith (scaledUnit) && ! unit.startsWith ("ms") ? scale : 1.0);
    }
} // namespace

int readoutModeOf (ValueFormat format) noexcept
{
    switch (format)
    {
        case ValueFormat::time: return ValueDispUtil::time;
        case ValueFormat::frequency: return ValueDispUtil::frequency;
        default: return ValueDispUtil::percent;
    }
}

juce::String formatValue (ValueFormat format, double value)
{
    switch (format)
    {
        case ValueFormat::plain: return juce::String (value);
        case ValueFormat::percentTenths: return percentTenthsText (value);
        case ValueFormat::percentWhole: return juce::String (juce::roundToInt (value * 100.0)) + "%";
        case ValueFormat::hertz: return hertzText (value);
        case ValueFormat::decibels: return juce::String (value, 1) + " dB";
        case ValueFormat::milliseconds: return millisecondsText (value);
        case ValueFormat::time:
        case ValueFormat::frequency:
        case ValueFormat::percent:
        {
            ValueDispUtil display;
            display.mode = readoutModeOf (format);
            return display.toText (value);
        }
    }
    // Each enumerator returns above; only a value cast from outside the enum gets here.
    return {};
}

double parseValue (ValueFormat format, const juce::String& text, double shownValue)
{
    switch (format)
    {
        case ValueFormat::hertz: return typedNumber (text, "k", 1000.0);
        case ValueFormat::decibels: return typedNumber (text, "", 1.0);
        case ValueFormat::milliseconds: return typedNumber (text, "s", 1000.0);
        case ValueFormat::plain:
        case ValueFormat::time:
        case ValueFormat::frequency:
        case ValueFormat::percent:
        case ValueFormat::percentTenths:
        case ValueFormat::percentWhole:
        default:
            break;
    }
    if (format == ValueFormat::plain)
    {
        // Reading stops at the first other character, so a suffix is ignored: "12 st" gives 12.
        const auto number = text.trim().initialSectionContainingOnly ("+-0123456789.");
        return number.containsAnyOf ("0123456789") ? number.getDoubleValue() : std::numeric_limits<double>::quiet_NaN();
    }
    ValueDispUtil display;
    display.mode = readoutModeOf (format);
    // Called for the state it leaves in display, so it must come before fromText; the returned
    // text is dropped.
    display.toText (shownValue); // the unit a number alone is read in
    return display.fromText (text);
}
} // namespace velmora
