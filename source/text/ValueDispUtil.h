#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** Turns a knob's plain value into the short text its caption shows while it is touched.

    Usage: set `mode` once (time, frequency or percent), then call toText (value) whenever the
    caption should show the value. The last chosen unit, precision and number stay cached, so an
    input outside every rule (1000 s or more, NaN) repeats the previous parts instead of making
    up a text. */
struct ValueDispUtil
{
    enum Mode
    {
        time      = 0, ///< input in seconds: ms below 1 s, s from 1 s up
        frequency = 1, ///< input in semitones above 1 Hz: Hz below 1 kHz, kHz from 1 kHz up
        percent   = 2  ///< input as a fraction, shown times 100
    };

    int mode = time;
    juce::String suffix;
    int decimals = 0;
    double value = 0.0;

    /** The display text for x in the current mode; updates suffix, decimals and value. */
    juce::String toText (double x);

    /** The plain value (seconds, semitones above 1 Hz, fraction) a typed text names in the current
        mode: a number with or without a unit ("250 ms", "1.5s"; "440 Hz", "2.2 kHz", "2.2k";
        "50 %"), a number alone read in the unit shown last (suffix; seconds, hertz or percent
        before anything was shown). NaN when the text holds no number, or names no frequency
        above 0 Hz. */
    double fromText (const juce::String& text) const;

private:
    void choose (double newValue, int newDecimals, const char* newSuffix);
    void chooseTime (double seconds);
    void chooseFrequency (double semitones);
    void choosePercent (double fraction);
    juce::String format() const;
};
} // namespace velmora
