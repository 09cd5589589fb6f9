/*
 * Renders a chirp, measures its harmonic phases and only then synthesises a cycle from those
 * phases and the processor's amplitude table, since each step feeds on the one before.
 */
#include "design/model/ChirpPhaseDesigner.h"

#include "design/model/CurveSlot.h"
#include "design/model/SweepSignal.h"
#include "engine/PluginProcessor.h"

#include <cmath>

namespace velmora
{
void ChirpPhaseDesigner::measurePhases (const WaveFrame& signal, HarmonicArray& phases)
{
    constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;
    const auto& bins = synthesis.forwardTransform (signal);

    // Bins hold interleaved real and imaginary parts. k starts at 1 because bin 0 is the constant
    // offset, so harmonic k lands in phases[k - 1].
    for (size_t k = 1; k <= phases.size(); ++k)
    {
        const float re = bins[2 * k];
        const float im = bins[2 * k + 1];
        const float m = std::sqrt (re * re + im * im);
        if (m < AdditiveSynthesis::magnitudeThreshold)
        {
            phases[k - 1] = 0.0;
            continue;
        }

        float angle = std::atan2 (-re, -im);
        // Without the snap, a tiny negative angle would wrap to almost 1 instead of 0. An angle of
        // -pi / 2 gives -0.25 cycles and is stored as 0.75.
        if (std::abs (angle) < AdditiveSynthesis::phaseSnapThreshold)
            angle = 0.0f;
        double phase = (double) angle / twoPi;
        if (phase < 0.0)
            phase += 1.0;
        phases[k - 1] = phase;
    }
}

const WaveFrame& ChirpPhaseDesigner::recalculate (VelmoraAudioProcessor& processor)
{
    const auto pitch = SweepSignal::upsample (processor.curveValues[chirpCurveSlot]);
    chirp = SweepSignal::render (pitch, processor.getRawParameter (ids::chirpPhaseHz));

    measurePhases (chirp, processor.chirpPhases);

    synthesis.synthesiseNormalised (processor.amplitudeTable, processor.chirpPhases, wave, processor.chirpMagnitudes);

    processor.writeFrameLocked (processor.chirpWave, wave);
    return wave;
}
} // namespace velmora
