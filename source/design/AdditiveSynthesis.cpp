/*
 * Converts between harmonic tables and one wave cycle, using separate in-place FFT buffers for
 * each direction. Synthesis builds bins, transforms them back and copies out the samples; analysis
 * copies the wave in, transforms it and reads the bins with the inverse scaling and angle
 * convention. The two conventions must change together, or an analysed wave no longer rebuilds
 * itself.
 */
#include "design/AdditiveSynthesis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace velmora
{
namespace
{
constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;
}

AdditiveSynthesis::AdditiveSynthesis() = default;

const HarmonicArray& AdditiveSynthesis::sawtoothAmplitudes()
{
    static const HarmonicArray table = []
    {
        HarmonicArray amplitudes {};
        for (size_t n = 0; n < amplitudes.size(); ++n)
            amplitudes[n] = 1.0 / (double) (n + 1);
        return amplitudes;
    }();
    return table;
}

void AdditiveSynthesis::synthesise (const HarmonicArray& amplitudes, const HarmonicArray& phases,
                                    WaveFrame& wave, const float* offset)
{
    // The last inverse transform left samples here; bin 0 and the bins above numHarmonics are not
    // written below and must be zero.
    synthesisBuffer.fill (0.0f);

    for (size_t k = 1; k <= (size_t) numHarmonics; ++k)
    {
        // A sine of amplitude A has a raw bin magnitude of A * N / 2, so amplitude 1 becomes 1024;
        // analyse divides by the same 1024.
        const double a = amplitudes[k - 1] * (double) fftSize * 0.5;
        const auto bin = std::polar (a, twoPi * phases[k - 1]);
        // re = -A sin(theta), im = -A cos(theta): the inverse transform then yields
        // A' sin (2 pi k n / N - theta), a sine starting at the harmonic's phase.
        synthesisBuffer[2 * k] = (float) -bin.imag();
        synthesisBuffer[2 * k + 1] = (float) -bin.real();
    }

    fft.performRealOnlyInverseTransform (synthesisBuffer.data());

    std::copy_n (synthesisBuffer.begin(), fftSize, wave.begin());
    if (offset != nullptr)
        for (auto& s : wave)
            s += *offset;
}

void AdditiveSynthesis::normalise (WaveFrame& wave)
{
    const auto [lo, hi] = std::minmax_element (wave.begin(), wave.end());
    const float peak = std::max (std::abs (*lo), std::abs (*hi));
    // Only exact silence is skipped, to avoid dividing by zero; a peak of 0.25 gets a gain of 4.
    if (peak == 0.0f)
        return;

    const float gain = 1.0f / peak;
    for (auto& s : wave)
        s *= gain;
}

// The returned reference is to the member buffer, so the next forward transform or analysis
// overwrites it.
const AdditiveSynthesis::SpectrumBuffer& AdditiveSynthesis::forwardTransform (const WaveFrame& wave)
{
    analysisBuffer.fill (0.0f);
    std::copy (wave.begin(), wave.end(), analysisBuffer.begin());
    fft.performRealOnlyForwardTransform (analysisBuffer.data(), true);
    return analysisBuffer;
}

void AdditiveSynthesis::analyse (const WaveFrame& wave, HarmonicArray& magnitudes, HarmonicArray* phases,
                                 float* offset)
{
    magnitudes.fill (0.0);
    if (phases != nullptr)
        phases->fill (0.0);

    const auto& bins = forwardTransform (wave);

    if (offset != nullptr)
    {
        // Bin 0 is the plain sum of the samples, hence the division by their number.
        const float mean = bins[0] / (float) fftSize;
        *offset = std::abs (mean) < offsetThreshold ? 0.0f : mean;
    }

    for (size_t k = 1; k <= (size_t) numHarmonics; ++k)
    {
        const float re = bins[2 * k];
        const float im = bins[2 * k + 1];
        const float m = std::sqrt (re * re + im * im);
        // Skipped harmonics keep the zeros filled in above, so noise gets no arbitrary phase.
        if (m < magnitudeThreshold)
            continue;

        magnitudes[k - 1] = (double) m / (double) (fftSize / 2);

        if (phases != nullptr)
        {
            // Undoes the synthesis convention: with re = -A sin(theta) and im = -A cos(theta),
            // this gives theta. Without the snap, a tiny negative angle such as -0.0005 would wrap
            // to a phase of about 0.9999.
            float angle = std::atan2 (-re, -im);
            if (std::abs (angle) < analysisPhaseSnap)
                angle = 0.0f;
            double phase = (double) angle / twoPi;
            // Moves negative turns into 0..1: an angle of -pi/2 is -0.25 and becomes 0.75.
            if (phase < 0.0)
                phase += 1.0;
            (*phases)[k - 1] = phase;
        }
    }
}

void AdditiveSynthesis::analyseMagnitudes (const WaveFrame& wave, HarmonicArray& magnitudes)
{
    analyse (wave, magnitudes, nullptr, nullptr);
}

// Measuring comes last, so the magnitudes describe the scaled cycle and not the amplitudes passed
// in.
void AdditiveSynthesis::synthesiseNormalised (const HarmonicArray& amplitudes, const HarmonicArray& phases,
                                              WaveFrame& wave, HarmonicArray& magnitudes)
{
    synthesise (amplitudes, phases, wave);
    normalise (wave);
    analyseMagnitudes (wave, magnitudes);
}
} // namespace velmora
