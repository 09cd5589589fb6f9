#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

#include "design/HarmonicArray.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** Turns a spectrum of 512 harmonics into one 2048-sample cycle and back, through a 2048-point
    FFT. The buffers are members, so no call allocates; one instance per user (designer or wave
    editor), message thread only.

    synthesise gives wave[n] = offset + sum_k amp[k-1] * sin (2 pi (k n / 2048 - phase[k-1])),
    and analyse inverts it, except that magnitudes whose raw bin magnitude is below
    magnitudeThreshold read as 0 and phases within 0.001 rad of 0 read as 0. */
class AdditiveSynthesis
{
public:
    AdditiveSynthesis();

    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    /** Interleaved complex layout of the framework's real-only transforms. */
    using SpectrumBuffer = std::array<float, 2 * fftSize>;

    /** Raw FFT magnitude below which a harmonic counts as absent. */
    static constexpr float magnitudeThreshold = 0.2f;
    /** Mean value below which a measured offset counts as zero. */
    static constexpr float offsetThreshold = 0.01f;
    /** Angle (radians) below which a designer's measured phase snaps to 0 (used by the chirp). */
    static constexpr float phaseSnapThreshold = 0.01f;
    /** Angle (radians) below which analyse snaps a phase to 0. */
    static constexpr float analysisPhaseSnap = 0.001f;

    /** Writes the cycle of the given spectrum into wave; adds *offset to every sample when given. */
    void synthesise (const HarmonicArray& amplitudes, const HarmonicArray& phases, WaveFrame& wave,
                     const float* offset = nullptr);

    /** The sawtooth spectrum's amplitudes, entry n = 1 / (n + 1): what the phase designers give
        every harmonic. Computed once. */
    static const HarmonicArray& sawtoothAmplitudes();

    /** Scales wave in place to a peak of 1; a silent wave is left unchanged. */
    static void normalise (WaveFrame& wave);

    /** Measures the magnitudes (and, when given, the phases and the offset) of wave. */
    void analyse (const WaveFrame& wave, HarmonicArray& magnitudes, HarmonicArray* phases = nullptr,
                  float* offset = nullptr);

    /** The magnitude half of analyse. */
    void analyseMagnitudes (const WaveFrame& wave, HarmonicArray& magnitudes);

    /** The phase designers' common step: synthesise the spectrum, normalise the cycle to a peak
        of 1 and measure its magnitudes for display. */
    void synthesiseNormalised (const HarmonicArray& amplitudes, const HarmonicArray& phases, WaveFrame& wave,
                               HarmonicArray& magnitudes);

    /** Runs the unscaled forward transform of wave into the analysis buffer and returns it:
        bin k is (buffer[2k], buffer[2k + 1]). For designers that read bins themselves. */
    const SpectrumBuffer& forwardTransform (const WaveFrame& wave);

private:
    juce::dsp::FFT fft { fftOrder };
    SpectrumBuffer analysisBuffer {};
    SpectrumBuffer synthesisBuffer {};
};
} // namespace velmora
