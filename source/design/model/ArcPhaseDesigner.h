#pragma once

#include "design/model/AdditiveSynthesis.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** The computation of the Arc Phase designer: a sawtooth spectrum (amplitudes 1 / k) whose
    phases come from the "MSEG_ARC" curve times "ARC_PHASE_HZ". Harmonic k takes the curve value
    at column 2 (k - 1). Owned by whoever recalculates (the panel, or a temporary at start-up);
    message thread only. */
class ArcPhaseDesigner
{
public:
    /** Reads the processor's published Arc curve values and "ARC_PHASE_HZ"; writes arcPhases and
        arcMagnitudes, and copies the normalised cycle into arcWave under the callback lock.
        Returns the new cycle (for the display). */
    const WaveFrame& recalculate (VelmoraAudioProcessor& processor);

    /** phase of harmonic i + 1 = fractional part of (rate * values[2 i]), in single precision. */
    static void computePhases (const std::array<float, curveWidth>& values, float rate, HarmonicArray& phases);

    /** The last computed cycle. */
    const WaveFrame& waveform() const noexcept { return wave; }

private:
    AdditiveSynthesis synthesis;
    WaveFrame wave {};
};
} // namespace velmora
