/*
 * Saturates a stereo block in place. process() turns the gain from decibels into a factor and cuts
 * the block into pieces; processChunk() upsamples a piece, shapes it, brings it back down and
 * mixes in the dry copy. Until prepare() has run, process() leaves the audio as it is.
 */
#include "effects/DriveEffect.h"

#include "effects/EffectMix.h"
#include "effects/FloatVectors.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
/** shape() on four samples at once, operation for operation. */
inline Float4 shape4 (Float4 x) noexcept
{
    // At the limit the curve gives 3 * 36 / 108 = 1.
    const Float4 limit { 3.0f, 3.0f, 3.0f, 3.0f };
    x = x > limit ? limit : x;
    x = x < -limit ? -limit : x;
    const Float4 x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
} // namespace

void DriveEffect::shapeFrames (float* samples, int count, float gain, float compensation) noexcept
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        store4 (samples + i, compensation * shape4 (gain * load4 (samples + i)));
    }
    for (; i < count; ++i)
        samples[i] = compensation * shape (gain * samples[i]);
}

void DriveEffect::prepare (double)
{
    oversampling.prepare ({ std::begin (oversamplingStages), std::end (oversamplingStages) }, pieceSamples);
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
    // All wet (the default) needs no dry copy: the crossfade at 1 gives the wet sample itself.
    const bool allWet = mix == 1.0f;
    // The oversampler writes its result back into left and right, so the dry samples have to be
    // saved first. A piece never exceeds pieceSamples, the size of the dry arrays.
    if (! allWet)
    {
        std::copy (left, left + n, dryLeft.begin());
        std::copy (right, right + n, dryRight.begin());
    }

    oversampling.up (left, right, n);
    // At a gain of 4, shape (2) is about 0.984, so the compensation is about 0.508 and an input of
    // 0.5 comes out at 0.5. The gain is at least 1, so the divisor is never zero.
    const float compensation = referenceLevel / shape (gain * referenceLevel);
    shapeFrames (oversampling.upFrames(), 2 * n * oversampling.factor(), gain, compensation);
    oversampling.down (left, right, n);

    if (allWet)
        return;
    for (int i = 0; i < n; ++i)
    {
        left[i] = effectMix::crossfade (dryLeft[(size_t) i], left[i], mix);
        right[i] = effectMix::crossfade (dryRight[(size_t) i], right[i], mix);
    }
}
} // namespace velmora
