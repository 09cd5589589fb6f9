/*
 * Multiplies a sine sweep by an amplitude curve, measures the spectrum of the product and then
 * copies that same cycle to the processor without resynthesis.
 */
#include "design/model/SineDesigner.h"

#include "design/model/CurveSlot.h"
#include "design/model/SweepSignal.h"
#include "engine/PluginProcessor.h"

namespace velmora
{
WaveFrame SineDesigner::render (const std::array<float, curveWidth>& pitchValues,
                                const std::array<float, curveWidth>& ampValues, float rate)
{
    auto out = SweepSignal::render (SweepSignal::upsample (pitchValues), rate);
    const auto amp = SweepSignal::upsample (ampValues);
    // The amplitude is applied after the sweep is complete, so it scales samples without
    // disturbing the running phase; at 0 a sample is silent while the sweep goes on.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= amp[i];
    return out;
}

const WaveFrame& SineDesigner::recalculate (VelmoraAudioProcessor& processor)
{
    wave = render (processor.curveValues[sinePitchCurveSlot], processor.curveValues[sineAmpCurveSlot],
                   processor.getRawParameter (ids::sineStartHz));

    synthesis.analyse (wave, processor.sineMagnitudes, &processor.sinePhases);

    processor.writeFrameLocked (processor.sineWave, wave);
    return wave;
}
} // namespace velmora
