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
/** A note of several oscillators keeps each phase in fixed point: 32 bits, the top 11 the frame
    sample, the low 21 its fraction (so the phase wraps round a frame of 2048 samples by itself),
    and reads and interpolates in floats. The phase and increment (frame samples) in fixed point,
    and the phase back. */
inline unsigned toFixedPhase (double phase) noexcept
{
    return (unsigned) (long long) (phase * 2097152.0);
}
inline unsigned toFixedIncrement (double increment) noexcept
{
    return (unsigned) (long long) (increment * 2097152.0 + 0.5);
}
inline double fromFixedPhase (unsigned phase) noexcept
{
    return (double) phase / 2097152.0;
}

/** A frame of 2048 samples at a fixed-point phase, interpolated in floats. */
inline float readFixed (const float* table, unsigned phase) noexcept
{
    const unsigned i0 = phase >> 21;
    const unsigned i1 = (i0 + 1) & 2047u;
    const float frac = (float) (int) (phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
    return table[i0] + (table[i1] - table[i0]) * frac;
}

/** The same of a frame crossfaded towards another by `fade`: each of the two samples crossfaded,
    a + (b - a) x fade, then interpolated. */
inline float readFixedCrossfaded (const float* first, const float* second, float fade, unsigned phase) noexcept
{
    const unsigned i0 = phase >> 21;
    const unsigned i1 = (i0 + 1) & 2047u;
    const float frac = (float) (int) (phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
    const float w0 = first[i0] + (second[i0] - first[i0]) * fade;
    const float w1 = first[i1] + (second[i1] - first[i1]) * fade;
    return w0 + (w1 - w0) * frac;
}

/** One oscillator of such a note: its sample (of `first` crossfaded towards `second` by `fade`,
    when there is a second table and the fade is not 0) times `polarity`; then the phase moves by
    `increment`. */
inline float fixedStep (const float* first, const float* second, float fade, unsigned& phase, unsigned increment,
                        float polarity) noexcept
{
    const float s = second != nullptr && fade != 0.0f ? readFixedCrossfaded (first, second, fade, phase) : readFixed (first, phase);
    phase += increment;
    return s * polarity;
}
} // namespace velmora::reference
