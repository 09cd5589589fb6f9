#pragma once

#include "design/Designer.h"

namespace velmora
{
/** The Sine phase designer's computation: one sine sweep written sample by sample, its frequency
    following the pitch curve ("MSEG_SinePhasePitch", curve 0, to the fourth power) times the
    "SINE_START_HZ" rate and its amplitude the amplitude curve ("MSEG_SinePhaseAmp", curve 1).
    Not normalised; the spectrum of the result is measured for display. Message thread only. */
class SineDesigner : public Designer
{
public:
    static constexpr int pitchCurve = 0;
    static constexpr int ampCurve = 1;

    explicit SineDesigner (const juce::CriticalSection& outputLock) : Designer (outputLock, 2) {}

    void recalculate (float rate) override;

    /** The cycle from the published pitch and amplitude values. */
    static WaveFrame render (const std::array<float, curveWidth>& pitchValues,
                             const std::array<float, curveWidth>& ampValues, float rate);

private:
    WaveFrame wave {};
};
} // namespace velmora
