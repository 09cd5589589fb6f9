#pragma once

#include "design/Designer.h"

namespace velmora
{
/** The Chirp Phase designer's computation: a chirp whose frequency follows the "MSEG_CHIRP" curve
    (to the fourth power) times the "CHIRP_PHASE_HZ" rate is measured, and its harmonic phases are
    applied to a sawtooth spectrum (amplitudes 1 / k), normalised to a peak of 1. Message thread only. */
class ChirpPhaseDesigner : public Designer
{
public:
    explicit ChirpPhaseDesigner (const juce::CriticalSection& outputLock) : Designer (outputLock, 1) {}

    void recalculate (float rate) override;

    /** Phases of the chirp's harmonics: angle atan2 (-re, -im) snapped to 0 within
        phaseSnapThreshold, in cycles in [0, 1); 0 where the raw bin magnitude is below
        magnitudeThreshold. */
    void measurePhases (const WaveFrame& chirp, HarmonicArray& phases);

    /** The last chirp signal, for the chirp display. */
    const WaveFrame& getChirpSignal() const noexcept { return chirp; }

private:
    WaveFrame chirp {};
    WaveFrame wave {};
};
} // namespace velmora
