#include "effects/ReverbEffect.h"

#include "effects/EffectMix.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
// The framework's reverb scales its wet level by 3 (so a third is unity) and turns the size into
// the combs' feedback as 0.7 + 0.28 x size; its longest comb is 1617 samples at 44.1 kHz.
constexpr float unityWet = 1.0f / 3.0f;
constexpr double feedbackBase = 0.7, feedbackPerSize = 0.28, longestCombSeconds = 1617.0 / 44100.0;
} // namespace

void ReverbEffect::prepare (double sampleRate, int maximumBlockSize)
{
    // All wet at unity from the start: the rate's setting takes the levels without a glide.
    juce::Reverb::Parameters p;
    p.wetLevel = unityWet;
    p.dryLevel = 0.0f;
    reverb.setParameters (p);
    reverb.setSampleRate (sampleRate > 0.0 ? sampleRate : 48000.0);
    dryLeft.assign ((size_t) std::max (1, maximumBlockSize), 0.0f);
    dryRight.assign (dryLeft.size(), 0.0f);
    reset();
}

void ReverbEffect::reset() noexcept
{
    reverb.reset();
}

double ReverbEffect::tailSeconds (const Settings& s) noexcept
{
    // Each round through the longest comb multiplies the tail by its feedback.
    const double feedback = feedbackBase + feedbackPerSize * std::clamp ((double) s.size, 0.0, 1.0);
    const double rounds = std::log (1.0e-5) / std::log (feedback);
    return rounds * longestCombSeconds;
}

void ReverbEffect::process (float* left, float* right, int numSamples, const Settings& s) noexcept
{
    if (dryLeft.empty())
        return;
    juce::Reverb::Parameters p;
    p.roomSize = std::clamp (s.size, 0.0f, 1.0f);
    p.damping = std::clamp (s.damping, 0.0f, 1.0f);
    p.width = std::clamp (s.width, 0.0f, 1.0f);
    p.wetLevel = unityWet;
    p.dryLevel = 0.0f;
    const auto current = reverb.getParameters();
    if (current.roomSize != p.roomSize || current.damping != p.damping || current.width != p.width)
        reverb.setParameters (p);

    const float mix = std::clamp (s.mix, 0.0f, 1.0f);
    const int chunk = (int) dryLeft.size();
    for (int done = 0; done < numSamples; done += chunk)
        processChunk (left + done, right + done, std::min (chunk, numSamples - done), mix);
}

void ReverbEffect::processChunk (float* left, float* right, int n, float mix) noexcept
{
    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());
    reverb.processStereo (left, right, n);
    for (int i = 0; i < n; ++i)
    {
        left[i] = effectMix::crossfade (dryLeft[(size_t) i], left[i], mix);
        right[i] = effectMix::crossfade (dryRight[(size_t) i], right[i], mix);
    }
}
} // namespace velmora
