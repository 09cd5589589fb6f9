#pragma once
// The table oscillator as a voice alone runs it: one oversampled sample at a time.

namespace velmora::reference
{
/** The next sample of a table of `size` samples at `phase` (in [0, size)), times `polarity`; then
    the phase moves by `increment` and wraps. */
inline float oscillatorStep (const float* table, int size, double& phase, double increment, double polarity) noexcept
{
    const double tableSize = (double) size;
    const int i0 = (int) phase;
    const int i1 = i0 + 1 == size ? 0 : i0 + 1;
    const double frac = phase - (double) i0;
    const double s = (double) table[i0] + ((double) table[i1] - (double) table[i0]) * frac;
    phase += increment;
    while (phase >= tableSize)
        phase -= tableSize;
    return (float) (polarity * s);
}

/** The same step reading two tables at once and crossfading their samples by `fade` (0: the
    first table's sample as it is). */
inline float crossfadeStep (const float* first, const float* second, double fade, int size, double& phase, double increment,
                            double polarity) noexcept
{
    const double tableSize = (double) size;
    const int i0 = (int) phase;
    const int i1 = i0 + 1 == size ? 0 : i0 + 1;
    const double frac = phase - (double) i0;
    const double a = (double) first[i0] + ((double) first[i1] - (double) first[i0]) * frac;
    const double b = (double) second[i0] + ((double) second[i1] - (double) second[i0]) * frac;
    const double s = fade == 0.0 ? a : a + (b - a) * fade;
    phase += increment;
    while (phase >= tableSize)
        phase -= tableSize;
    return (float) (polarity * s);
}
} // namespace velmora::reference
