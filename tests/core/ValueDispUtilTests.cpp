/*
 * Checks how a display helper turns raw parameter values into short text with a unit, and how rate
 * text is formatted and parsed. A table of mode, input and expected text drives the first test,
 * which builds a fresh helper for each row so that no earlier result can leak in. The second test
 * reuses one helper per mode instead, because the helper remembers its last text or precision and
 * falls back on it for input it can't show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "parameters/ParameterTable.h"
#include "text/ValueDispUtil.h"
#include "text/ValueFormatText.h"

using namespace velmora;

namespace
{
struct Case
{
    int mode;
    // Seconds for time, semitones for frequency, a fraction for percent. 120 semitones are ten
    // octaves above 1 Hz, so 1024 Hz, shown as 1.02 kHz.
    double input;
    // Surplus digits are cut, not rounded: 999.9 s reads 999 s, and 0.9999f reads 999 ms.
    const char* text;
};

// Inputs written as floats are the parameter values the knobs hand over (single precision).
const Case cases[] = {
    // time: unit and precision change at 10 ms, 100 ms, 1 s, 10 s, 100 s
    { ValueDispUtil::time, 0.0005, "0.50 ms" },
    { ValueDispUtil::time, (double) 0.0001f, "0.10 ms" },
    { ValueDispUtil::time, (double) 0.00999f, "9.99 ms" },
    { ValueDispUtil::time, 0.05, "50.0 ms" },
    { ValueDispUtil::time, (double) 0.1f, "100 ms" },
    { ValueDispUtil::time, 0.5, "500 ms" },
    { ValueDispUtil::time, (double) 0.9999f, "999 ms" },
    { ValueDispUtil::time, 1.0, "1.00 s" },
    { ValueDispUtil::time, 1.5, "1.50 s" },
    { ValueDispUtil::time, 12.34, "12.3 s" },
    { ValueDispUtil::time, 100.0, "100 s" },
    { ValueDispUtil::time, 999.9, "999 s" },
    // frequency: semitones above 1 Hz
    { ValueDispUtil::frequency, 0.0, "1.00 Hz" },
    { ValueDispUtil::frequency, (double) filterFreqMin, "20.0 Hz" },
    { ValueDispUtil::frequency, 100.0, "322 Hz" },
    { ValueDispUtil::frequency, 120.0, "1.02 kHz" },
    { ValueDispUtil::frequency, 160.0, "10.3 kHz" },
    { ValueDispUtil::frequency, (double) filterFreqMax, "22.0 kHz" },
    // percent: decimals from the magnitude, sign kept
    { ValueDispUtil::percent, 0.0, "0.00 %" },
    { ValueDispUtil::percent, 0.05, "5.00 %" },
    { ValueDispUtil::percent, 0.5, "50.0 %" },
    { ValueDispUtil::percent, -0.5, "-50.0 %" },
    { ValueDispUtil::percent, 1.0, "100 %" },
    { ValueDispUtil::percent, 1.234, "123 %" },
    { ValueDispUtil::percent, -1.0, "-100 %" },
};
} // namespace

TEST (ValueDispUtil, FormatsEveryRangeOfEveryMode)
{
    for (const auto& c : cases)
    {
        ValueDispUtil display;
        display.mode = c.mode;
        EXPECT_EQ (display.toText (c.input), juce::String (c.text))
            << "mode " << c.mode << " input " << c.input;
    }
}

TEST (ValueDispUtil, OutOfRangeInputsRepeatTheLastText)
{
    ValueDispUtil time;
    time.mode = ValueDispUtil::time;
    EXPECT_EQ (time.toText (2.5), "2.50 s");
    // 1000 s lies past the last time range, so the text of 2.5 s must come back unchanged.
    EXPECT_EQ (time.toText (1000.0), "2.50 s");
    EXPECT_EQ (time.toText (std::numeric_limits<double>::quiet_NaN()), "2.50 s");

    ValueDispUtil freq;
    freq.mode = ValueDispUtil::frequency;
    EXPECT_EQ (freq.toText (100.0), "322 Hz");
    EXPECT_EQ (freq.toText (std::numeric_limits<double>::quiet_NaN()), "322 Hz");

    // A NaN fraction keeps the last precision; the text stays bounded and readable.
    ValueDispUtil pct;
    pct.mode = ValueDispUtil::percent;
    EXPECT_EQ (pct.toText (0.5), "50.0 %");
    // The returned text doesn't matter here; only the one decimal left by 50.0 % is checked next.
    pct.toText (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (pct.decimals, 1);
    EXPECT_TRUE (pct.toText (1.0e30).endsWith (" %"));
}

TEST (ValueFormatText, HertzReadsAndParsesRates)
{
    const std::pair<double, const char*> shown[] { { 0.01, "0.01 Hz" }, { 0.5, "0.50 Hz" }, { 9.994, "9.99 Hz" }, { 12.5, "12.5 Hz" }, { 150.0, "150 Hz" } };
    for (const auto& [hertz, text] : shown)
        EXPECT_EQ (formatValue (ValueFormat::hertz, hertz), text);

    // The unit is optional, k multiplies by 1000, and outer spaces and letter case are ignored.
    const std::pair<const char*, double> typed[] { { "2", 2.0 }, { "0.25 Hz", 0.25 }, { "1.5k", 1500.0 }, { " 3 hz ", 3.0 } };
    for (const auto& [text, hertz] : typed)
        EXPECT_DOUBLE_EQ (parseValue (ValueFormat::hertz, text, 1.0), hertz) << text;
    // Text without a number gives NaN, not the 1.0 passed as third argument.
    EXPECT_TRUE (std::isnan (parseValue (ValueFormat::hertz, "fast", 1.0)));
}
