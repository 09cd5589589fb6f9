#pragma once

#include "design/Designer.h"

namespace velmora
{
/** The Arc Phase designer's computation: a sawtooth spectrum (amplitudes 1 / k) whose phases come
    from the "MSEG_ARC" curve times the "ARC_PHASE_HZ" rate. Harmonic k takes the curve value at
    column 2 (k - 1). The result is normalised to a peak of 1. Message thread only. */
class ArcPhaseDesigner : public Designer
{
public:
    explicit ArcPhaseDesigner (const juce::CriticalSection& outputLock) : Designer (outputLock, 1) {}

    void recalculate (float rate) override;

    /** phase of harmonic i + 1 = fractional part of (rate * values[2 i]), in single precision. */
    static void computePhases (const std::array<float, curveWidth>& values, float rate, HarmonicArray& phases);

private:
    WaveFrame wave {};
};
} // namespace velmora
