#pragma once

#include <cmath>

namespace velmora
{
/** What the effects share: the equal-gain crossfade of a dry and a wet sample, and the level below
    which an effect's input and tail count as silent (-100 dBFS). */
namespace effectMix
{
    inline constexpr float silence = 1.0e-5f;

    inline float crossfade (float dry, float wet, float mix) noexcept { return dry + mix * (wet - dry); }
} // namespace effectMix

/** A value that glides towards its target with a one-pole lag, one step per sample (so the glide
    does not depend on how the stream is cut into blocks). Once a step no longer moves the value
    (the rest of the way is below its rounding), it takes the target itself: a glide ends, and
    settled() tells the callers they may skip it. */
class Glide
{
public:
    /** Sets the lag's time constant at a sample rate; the value jumps to target. */
    void prepare (double sampleRate, double seconds, double target) noexcept
    {
        coefficient = 1.0 - std::exp (-1.0 / (seconds * sampleRate));
        value = target;
    }
    double next (double target) noexcept
    {
        const double moved = value + coefficient * (target - value);
        value = moved == value ? target : moved;
        return value;
    }
    bool settled (double target) const noexcept { return value == target; }
    double get() const noexcept { return value; }
    void jumpTo (double target) noexcept { value = target; }

private:
    double coefficient = 1.0, value = 0.0;
};
} // namespace velmora
