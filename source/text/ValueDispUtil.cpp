#include "text/ValueDispUtil.h"

#include <cmath>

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
    const float f = std::pow (1.059463f, (float) semitones);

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
