/*
 * Renders a sweep from the curve, measures the phase of each of its harmonics and gives those
 * phases to a sawtooth spectrum. The steps in recalculate must keep their order, since each reads
 * what the one before it left.
 */
#include "design/ChirpPhaseDesigner.h"

#include "design/SweepSignal.h"

#include <cmath>

namespace velmora
{
void ChirpPhaseDesigner::measurePhases (const WaveFrame& signal, HarmonicArray& result)
{
    constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;
    const auto& bins = synthesis.forwardTransform (signal);

    for (size_t k = 1; k <= result.size(); ++k)
    {
        const float re = bins[2 * k];
        const float im = bins[2 * k + 1];
        const float m = std::sqrt (re * re + im * im);
        if (m < AdditiveSynthesis::magnitudeThreshold)
        {
            result[k - 1] = 0.0;
            continue;
        }

        float angle = std::atan2 (-re, -im);
        if (std::abs (angle) < AdditiveSynthesis::phaseSnapThreshold)
            angle = 0.0f;
        double phase = (double) angle / twoPi;
        // Half of the circle comes out of atan2 as negative: a bin with re = 1 and im = 0 yields
        // -pi / 2, or -0.25 cycles, stored as 0.75.
        if (phase < 0.0)
            phase += 1.0;
        result[k - 1] = phase;
    }
}

void ChirpPhaseDesigner::recalculate (float rate)
{
    chirp = SweepSignal::render (SweepSignal::upsample (getCurve().values), rate);
    measurePhases (chirp, phases);
    synthesis.synthesiseNormalised (AdditiveSynthesis::sawtoothAmplitudes(), phases, wave, magnitudes);
    publishOutput (wave);
}
} // namespace velmora
