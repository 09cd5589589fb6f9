#include "effects/DriveEffect.h"

#include "effects/EffectMix.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void DriveEffect::prepare (double)
{
    // The stage next to the base rate has the narrowest transition going down: the curve's
    // harmonics just above half the rate (the fifth of a 5 kHz tone at 25 kHz) would otherwise fold
    // back into the band a little below it. The stages further out only keep the band below a
    // quarter of the base rate's Nyquist frequency from folding into itself, so their transition can
    // be wide and their filters short.
    std::vector<HalfbandOversampler::StageDesign> stages;
    for (int stage = 0; stage < oversamplingOrder; ++stage)
    {
        const bool first = stage == 0;
        stages.push_back ({ first ? firstStageUpTransition : outerStageTransition, -90.0f,
                            first ? firstStageTransition : outerStageTransition, -90.0f });
    }
    oversampling.prepare (stages, pieceSamples);
    prepared = true;
    reset();
}

void DriveEffect::reset() noexcept
{
    oversampling.reset();
}

void DriveEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (! prepared)
        return;
    const float gain = std::pow (10.0f, std::clamp (s.gainDb, 0.0f, 60.0f) / 20.0f);
    const float mix = std::clamp (s.mix, 0.0f, 1.0f);
    for (int done = 0; done < numSamples; done += pieceSamples)
        processChunk (left + done, right + done, std::min (pieceSamples, numSamples - done), gain, mix);
}

void DriveEffect::processChunk (float* left, float* right, int n, float gain, float mix) noexcept
{
    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());

    oversampling.up (left, right, n);
    const float compensation = referenceLevel / shape (gain * referenceLevel);
    float* frames = oversampling.upFrames();
    const int m = 2 * n * oversampling.factor();
    for (int i = 0; i < m; ++i)
        frames[i] = compensation * shape (gain * frames[i]);
    oversampling.down (left, right, n);

    for (int i = 0; i < n; ++i)
    {
        left[i] = effectMix::crossfade (dryLeft[(size_t) i], left[i], mix);
        right[i] = effectMix::crossfade (dryRight[(size_t) i], right[i], mix);
    }
}
} // namespace velmora
