#pragma once

#include "design/model/AdditiveSynthesis.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** The computation of the Sine phase designer: one sine sweep written sample by sample, its
    frequency following the "MSEG_SinePhasePitch" curve (to the fourth power) times
    "SINE_START_HZ" and its amplitude the "MSEG_SinePhaseAmp" curve. Not normalised; the
    spectrum of the result is measured for display. Message thread only. */
class SineDesigner
{
public:
    /** Reads both published Sine curves and "SINE_START_HZ"; writes sineMagnitudes and
        sinePhases, and copies the cycle into sineWave under the callback lock. Returns the new
        cycle (for the display). */
    const WaveFrame& recalculate (VelmoraAudioProcessor& processor);

    /** The cycle from upsampled pitch and amplitude profiles. */
    static WaveFrame render (const std::array<float, curveWidth>& pitchValues,
                             const std::array<float, curveWidth>& ampValues, float rate);

    const WaveFrame& waveform() const noexcept { return wave; }

private:
    AdditiveSynthesis synthesis;
    WaveFrame wave {};
};
} // namespace velmora
