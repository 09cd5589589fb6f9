#pragma once

#include <array>
#include <vector>

namespace velmora
{
/** Oversamples a stereo signal by 2^stages through polyphase IIR half-band stages (two chains of
    first-order allpass sections per stage, designed by the framework's half-band method), and
    brings it back down. Both channels and both chains of a stage advance together, sample by
    sample, so the processor works on four independent chains at once rather than one after the
    other. Nothing is rounded to zero between calls: the output does not depend on how the signal
    is cut into calls. The delay is a fraction of a sample in the pass band and is not reported.

    prepare() allocates; the rest never does. Audio thread, but for prepare(). */
class HalfbandOversampler
{
public:
    /** One stage's transition bands (fractions of its higher rate) and stopband levels (dB). */
    struct StageDesign
    {
        float transitionUp, attenuationUp, transitionDown, attenuationDown;
    };

    /** The stages, from the one next to the base rate outwards, and the most base-rate samples a
        call takes. */
    void prepare (const std::vector<StageDesign>& stages, int maximumSamples);
    void reset() noexcept;

    /** Takes n (<= maximumSamples) samples of each channel up; the result is n x factor() samples
        of upLeft() and upRight(). */
    void up (const float* left, const float* right, int n) noexcept;
    float* upLeft() noexcept { return levels.back()[0].data(); }
    float* upRight() noexcept { return levels.back()[1].data(); }
    /** Brings the n x factor() samples of upLeft() and upRight() back down into left and right. */
    void down (float* left, float* right, int n) noexcept;

    int factor() const noexcept { return 1 << (int) stages.size(); }

private:
    struct Stage
    {
        std::vector<float> directUp, delayedUp, directDown, delayedDown;
        /** The sections' states per channel, in the order of the coefficients above. */
        std::array<std::vector<float>, 2> directUpState, delayedUpState, directDownState, delayedDownState;
        std::array<float, 2> downDelay {};
    };

    std::vector<Stage> stages;
    /** The signal at each rate, per channel: levels[0] the base rate (for the way down). */
    std::vector<std::array<std::vector<float>, 2>> levels;
};
} // namespace velmora
