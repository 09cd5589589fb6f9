#pragma once

#include <juce_core/juce_core.h>

#include "text/ValueFormat.h"

namespace velmora
{
/** The ValueDispUtil mode of a read-out format (time, frequency; percent for any other). */
int readoutModeOf (ValueFormat format) noexcept;

/** The text of value in format (plain: the number as it is, without decimals' rounding). */
juce::String formatValue (ValueFormat format, double value);

/** The value a typed text names in format, NaN when it names none. A unit may be typed or left
    out ("250 ms", "0.25s"; "2.2 kHz", "440"; "40 %", "40"): a number alone is read in the format's
    unit (the read-out formats: the unit of `shownValue`'s text). */
double parseValue (ValueFormat format, const juce::String& text, double shownValue = 0.0);
} // namespace velmora
