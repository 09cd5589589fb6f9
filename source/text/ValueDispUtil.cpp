#include "text/ValueDispUtil.h"

#include "units/Units.h"

#include <cmath>
#include <limits>

namespace velmora
{
juce::String ValueDispUtil::toText (double x)
{
    switch (mode)
    {
        case time:      chooseTime (x); break;
        case frequency: chooseFrequency (x); break;
        case percent:   choosePercent (x); break;
        default:        break;
    }
    return format();
}

double ValueDispUtil::fromText (const juce::String& text) const
{
    const auto typed = text.trim().toLowerCase().removeCharacters (" ");
    const auto number = typed.initialSectionContainingOnly ("+-0123456789.");
    if (! number.containsAnyOf ("0123456789"))
        return std::numeric_limits<double>::quiet_NaN();
    const double x = number.getDoubleValue();
    auto unit = typed.substring (number.length());
    if (unit.isEmpty())
        unit = suffix.trim().toLowerCase();

    switch (mode)
    {
        case time:
            return unit.startsWith ("ms") ? x / 1000.0 : x;
        case frequency:
        {
            const double hertz = unit.startsWith ("k") ? x * 1000.0 : x;
            if (! (hertz > 0.0))
                return std::numeric_limits<double>::quiet_NaN();
            return hertzToSemitones (hertz);
        }
        case percent:
            return x / 100.0;
        default:
            return x;
    }
}

void ValueDispUtil::choose (double newValue, int newDecimals, const char* newSuffix)
{
    value = newValue;
    decimals = newDecimals;
    suffix = newSuffix;
}

void ValueDispUtil::chooseTime (double x)
{
    // Below one second the text switches to milliseconds so short envelope stages keep three
    // significant digits; truncation (not rounding) keeps "999 ms" from turning into "1000 ms".
    if (x < 0.01)        choose (x * 1000.0, 2, " ms");
    else if (x < 0.1)    choose (x * 1000.0, 1, " ms");
    else if (x < 1.0)    choose ((double) (int) (x * 1000.0), 0, " ms");
    else if (x < 10.0)   choose (x, 2, " s");
    else if (x < 100.0)  choose (x, 1, " s");
    else if (x < 1000.0) choose ((double) (int) x, 0, " s");
    // 1000 s and above (and NaN) fall through every rule: the cached parts stay.
}

void ValueDispUtil::chooseFrequency (double semitones)
{
    // The engine converts "FILTER_FREQ" in single precision; the text must name the same hertz.
    const float f = semitonesToHertz ((float) semitones);

    if (std::isnan (f))
        return;

    if (f < 10.0f)         choose (f, 2, " Hz");
    else if (f < 100.0f)   choose (f, 1, " Hz");
    else if (f < 1000.0f)  choose ((double) (int) f, 0, " Hz");
    else if (f < 10000.0f) choose (f / 1000.0, 2, " kHz");
    else                   choose (f / 1000.0, 1, " kHz");
}

void ValueDispUtil::choosePercent (double x)
{
    value = x * 100.0;
    suffix = " %";

    // Precision follows the magnitude so the sign never costs a digit.
    const double magnitude = std::abs (x);
    if (magnitude < 0.1)      decimals = 2;
    else if (magnitude < 1.0) decimals = 1;
    else if (magnitude >= 1.0) decimals = 0;
    // NaN: decimals unchanged.
}

juce::String ValueDispUtil::format() const
{
    // Non-finite or astronomically large numbers cannot be rounded to an integer safely;
    // they get the library's general form instead.
    if (! std::isfinite (value) || std::abs (value) >= 1.0e15)
        return juce::String (value) + suffix;

    if (decimals > 0)
        return juce::String (value, decimals) + suffix;

    return juce::String ((juce::int64) std::llround (value)) + suffix;
}
} // namespace velmora
