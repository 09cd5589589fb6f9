#include "effects/DriveEffect.h"

#include "effects/EffectMix.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
DriveEffect::DriveEffect() = default;
DriveEffect::~DriveEffect() = default;

void DriveEffect::prepare (double)
{
    // Three halving stages of polyphase IIR half-band filters. The one next to the sample rate has
    // the narrowest transition going down: the curve's harmonics just above half the rate (the
    // fifth of a 5 kHz tone at 25 kHz) would otherwise fold back into the band a little below it.
    using Oversampling = juce::dsp::Oversampling<float>;
    oversampling = std::make_unique<Oversampling> (2);
    oversampling->clearOversamplingStages();
    // The stages further out only keep the band below a quarter of the base rate's Nyquist
    // frequency from folding into itself, so their transition can be wide (and their filters short).
    for (int stage = 0; stage < oversamplingOrder; ++stage)
    {
        const bool first = stage == 0;
        oversampling->addOversamplingStage (Oversampling::filterHalfBandPolyphaseIIR, first ? firstStageUpTransition : outerStageTransition,
                                            -90.0f, first ? firstStageTransition : outerStageTransition, -90.0f);
    }
    oversampling->initProcessing ((size_t) pieceSamples);
    reset();
}

void DriveEffect::reset() noexcept
{
    if (oversampling != nullptr)
        oversampling->reset();
    samplesDone = 0;
}

void DriveEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (oversampling == nullptr)
        return;
    const float gain = std::pow (10.0f, std::clamp (s.gainDb, 0.0f, 60.0f) / 20.0f);
    const float mix = std::clamp (s.mix, 0.0f, 1.0f);
    for (int done = 0; done < numSamples;)
    {
        const int n = std::min (numSamples - done, pieceSamples - (int) (samplesDone % pieceSamples));
        processChunk (left + done, right + done, n, gain, mix);
        done += n;
        samplesDone += n;
    }
}

void DriveEffect::processChunk (float* left, float* right, int n, float gain, float mix) noexcept
{
    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());


    float* channels[] { left, right };
    juce::dsp::AudioBlock<float> block (channels, 2, (size_t) n);
    auto up = oversampling->processSamplesUp (block);
    const float compensation = referenceLevel / shape (gain * referenceLevel);
    for (size_t ch = 0; ch < up.getNumChannels(); ++ch)
    {
        auto* samples = up.getChannelPointer (ch);
        for (size_t i = 0; i < up.getNumSamples(); ++i)
            samples[i] = compensation * shape (gain * samples[i]);
    }
    oversampling->processSamplesDown (block);

    for (int i = 0; i < n; ++i)
    {
        left[i] = effectMix::crossfade (dryLeft[(size_t) i], left[i], mix);
        right[i] = effectMix::crossfade (dryRight[(size_t) i], right[i], mix);
    }
}
} // namespace velmora
