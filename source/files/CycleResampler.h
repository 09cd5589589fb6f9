#pragma once

#include <complex>
#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** Turns one cycle of any length (1 .. maxCycleLength samples) into a 2048-sample frame without
    aliasing: the cycle's harmonics are measured exactly (a discrete Fourier transform of the
    whole cycle) and the frame is built from those that fit below its Nyquist frequency (harmonics
    1 .. 1023; a cycle of even length up to 2048 also keeps its own Nyquist term). A 2048-sample
    cycle comes back as it went in, up to rounding.

    Made for one cycle length and reused for every cycle of it; its buffers are sized at
    construction (at most a few megabytes). Any thread, one user at a time. */
class CycleResampler
{
public:
    /** The longest cycle accepted. */
    static constexpr int maxCycleLength = 65536;

    /** length: the samples per cycle, clamped to 1 .. maxCycleLength. */
    explicit CycleResampler (int length);

    int getLength() const noexcept { return length; }

    /** Resamples cycle (getLength() samples) into frame. */
    void resample (const float* cycle, WaveFrame& frame);

private:
    using Complex = std::complex<double>;

    /** Writes bins 0 .. numBins - 1 of the cycle's transform into bins. */
    void measure (const float* cycle);

    int length;
    int numBins;                 // harmonics kept, plus the constant term
    bool bluestein = false;      // lengths that are not a power of two
    std::vector<Complex> bins;
    std::vector<Complex> work;   // transform scratch
    std::vector<Complex> chirp;  // Bluestein: exp (-i pi n^2 / length)
    std::vector<Complex> kernel; // Bluestein: the transformed conjugate chirp
    std::vector<Complex> frameSpectrum;
    std::vector<Complex> cycleTwiddles, frameTwiddles;
};
} // namespace velmora
