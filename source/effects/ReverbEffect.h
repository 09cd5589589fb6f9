#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace velmora
{
/** The reverb: the framework's stereo reverb (parallel damped combs into allpasses per channel),
    run all wet, then crossfaded with the dry input here. Its decay grows with the size, damping
    darkens the tail, width 0 gives both channels the same tail.

    Audio thread, but for prepare(). */
class ReverbEffect
{
public:
    struct Settings
    {
        float size = 0.5f, damping = 0.5f, width = 1.0f, mix = 0.25f;
    };

    void prepare (double sampleRate, int maximumBlockSize);
    void reset() noexcept;
    void process (float* left, float* right, int numSamples, const Settings& settings) noexcept;

    /** How long the tail lasts until it is below -100 dBFS, from the combs' feedback at this size
        (an estimate on the safe side). */
    static double tailSeconds (const Settings& settings) noexcept;

private:
    void processChunk (float* left, float* right, int numSamples, float mix) noexcept;

    juce::Reverb reverb;
    std::vector<float> dryLeft, dryRight;
};
} // namespace velmora
