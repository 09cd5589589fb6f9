#pragma once

namespace velmora
{
/** How the editor writes a parameter's value and reads a value typed for it.

    - plain: the parameter's own text (a number, with the control's suffix);
    - time, frequency, percent: the knobs' read-outs (ValueDispUtil's modes: seconds as " ms" or
      " s", semitones above 1 Hz as " Hz" or " kHz", a fraction as " %");
    - percentTenths: a fraction as a percentage with one decimal below 100 % ("37.5%", "100%");
    - percentWhole: a fraction as a whole percentage ("50%");
    - hertz: a rate in hertz, with two decimals below 10 Hz, one below 100 ("0.50 Hz", "12.5 Hz"),
      kilohertz from 1000 Hz ("8.00 kHz"); typed values take "k" for kilohertz;
    - decibels: a gain in dB with one decimal ("12.0 dB");
    - milliseconds: a time held in milliseconds, whole ones from 100 ms ("375 ms", "12.5 ms"); typed
      values take "s" for seconds. */
enum class ValueFormat
{
    plain,
    time,
    frequency,
    percent,
    percentTenths,
    percentWhole,
    hertz,
    decibels,
    milliseconds
};
} // namespace velmora
