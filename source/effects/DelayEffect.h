#pragma once

#include <vector>

#include "effects/EffectMix.h"

namespace velmora
{
/** A stereo echo: each channel's line feeds back into itself (or, ping-pong, into the other one,
    the dry sum entering the left), through a one-pole low-pass ("Tone") in the loop, so every echo
    is darker and `feedback` times as loud as the one before. The delay time glides (about 60 ms)
    when it changes, reading between samples, so a change bends the echoes instead of clicking.

    prepare() sizes the lines for maxDelaySeconds at the rate in use; process() never allocates.
    Audio thread, but for prepare(). */
class DelayEffect
{
public:
    struct Settings
    {
        double delaySeconds = 0.375;
        float feedback = 0.35f, toneHz = 8000.0f, mix = 0.25f;
        bool pingPong = false;
    };

    /** The longest time between echoes (a longer note value at a slow tempo plays this). */
    static constexpr double maxDelaySeconds = 8.0;
    static constexpr double glideSeconds = 0.06;

    void prepare (double sampleRate);
    /** Empties the lines: the next sound starts from silence. */
    void reset() noexcept;
    void process (float* left, float* right, int numSamples, const Settings& settings) noexcept;

    /** How long the echoes of a sound last until they are below -100 dBFS. */
    static double tailSeconds (const Settings& settings) noexcept;

private:
    /** Where a line is read delaySamples behind the write position: the two samples around it
        and the fraction between them. */
    struct Tap
    {
        int index, next;
        float fraction;
        float read (const std::vector<float>& line) const noexcept
        {
            const float a = line[(size_t) index], b = line[(size_t) next];
            return a + fraction * (b - a);
        }
    };
    Tap tapAt (double delaySamples) const noexcept;

    double sampleRate = 48000.0;
    std::vector<float> lineLeft, lineRight;
    int writeIndex = 0;
    Glide delay;
    float toneLeft = 0.0f, toneRight = 0.0f;
    bool started = false;
};
} // namespace velmora
