/*
 * Renders a sweep from the pitch curve, scales it sample by sample with the amplitude curve, and
 * derives the spectrum from that product.
 */
#include "design/SineDesigner.h"

#include "design/SweepSignal.h"

namespace velmora
{
WaveFrame SineDesigner::render (const std::array<float, curveWidth>& pitchValues,
                                const std::array<float, curveWidth>& ampValues, float rate)
{
    auto out = SweepSignal::render (SweepSignal::upsample (pitchValues), rate);
    const auto amp = SweepSignal::upsample (ampValues);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= amp[i];
    return out;
}

void SineDesigner::recalculate (float rate)
{
    // Built in a working frame, so the output lock is held only for the final copy.
    wave = render (getCurve (pitchCurve).values, getCurve (ampCurve).values, rate);
    synthesis.analyse (wave, magnitudes, &phases);
    publishOutput (wave);
}
} // namespace velmora
