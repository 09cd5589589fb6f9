#pragma once

#include "design/model/AdditiveSynthesis.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** The computation of the Chirp Phase designer: a chirp whose frequency follows the
    "MSEG_CHIRP" curve (to the fourth power) times "CHIRP_PHASE_HZ" is measured, and its harmonic
    phases are applied to a sawtooth spectrum (amplitudes 1 / k). Message thread only. */
class ChirpPhaseDesigner
{
public:
    /** Reads the processor's published Chirp curve values and "CHIRP_PHASE_HZ"; writes
        chirpPhases and chirpMagnitudes, and copies the normalised cycle into chirpWave under the
        callback lock. Returns the new cycle (for the display). */
    const WaveFrame& recalculate (VelmoraAudioProcessor& processor);

    /** Phases of the chirp's harmonics: angle atan2 (-re, -im) snapped to 0 within
        phaseSnapThreshold, in cycles in [0, 1); 0 where the raw bin magnitude is below
        magnitudeThreshold. */
    void measurePhases (const WaveFrame& chirp, HarmonicArray& phases);

    /** The last chirp signal (for the chirp display) and the last computed cycle. */
    const WaveFrame& chirpSignal() const noexcept { return chirp; }
    const WaveFrame& waveform() const noexcept { return wave; }

private:
    AdditiveSynthesis synthesis;
    WaveFrame chirp {};
    WaveFrame wave {};
};
} // namespace velmora
