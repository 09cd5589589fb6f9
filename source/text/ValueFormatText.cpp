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
        double tenths = std::round (fraction * 1000.0) / 10.0;
        if (tenths == 0.0)
            tenths = 0.0;
        if (std::abs (tenths) < 100.0)
            return juce::String (tenths, 1) + "%";
        return juce::String (juce::roundToInt (tenths)) + "%";
    }

    juce::String hertzText (double hertz)
    {
        const int decimals = std::abs (hertz) < 10.0 ? 2 : std::abs (hertz) < 100.0 ? 1 : 0;
        return juce::String (hertz, decimals) + " Hz";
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
        case ValueFormat::time:
        case ValueFormat::frequency:
        case ValueFormat::percent:
        {
            ValueDispUtil display;
            display.mode = readoutModeOf (format);
            return display.toText (value);
        }
    }
    return {};
}

double parseValue (ValueFormat format, const juce::String& text, double shownValue)
{
    if (format == ValueFormat::hertz)
    {
        const auto typed = text.trim().toLowerCase().removeCharacters (" ");
        const auto number = typed.initialSectionContainingOnly ("+-0123456789.");
        if (! number.containsAnyOf ("0123456789"))
            return std::numeric_limits<double>::quiet_NaN();
        return number.getDoubleValue() * (typed.substring (number.length()).startsWith ("k") ? 1000.0 : 1.0);
    }
    if (format == ValueFormat::plain)
    {
        const auto number = text.trim().initialSectionContainingOnly ("+-0123456789.");
        return number.containsAnyOf ("0123456789") ? number.getDoubleValue() : std::numeric_limits<double>::quiet_NaN();
    }
    ValueDispUtil display;
    display.mode = readoutModeOf (format);
    display.toText (shownValue); // the unit a number alone is read in
    return display.fromText (text);
}
} // namespace velmora
