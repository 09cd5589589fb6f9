#pragma once

#include <array>
#include <vector>

namespace velmora
{
/** Oversamples a stereo signal by 2^stages through polyphase IIR half-band stages (two chains of
    first-order allpass sections per stage, designed by the framework's half-band method), and
    brings it back down. The signal is kept as interleaved stereo frames at every rate.

    The four chains of a stage (both channels' direct and delayed paths) run as the four lanes of
    one vector. A chain's sections run along diagonals: section j works on sample t while section
    j + 1 works on sample t - 1, so the sections of a diagonal do not wait for each other and the
    processor overlaps them. Every call finishes every sample it was given, so the output does not
    depend on how the signal is cut into calls, and each sample is what the sections in their plain
    order give. Nothing is rounded to zero between calls. The delay is a fraction of a sample in the
    pass band and is not reported.

    prepare() allocates; the rest never does. Audio thread, but for prepare(). */
class HalfbandOversampler
{
public:
    /** One stage's transition bands (fractions of its higher rate) and stopband levels (dB). */
    struct StageDesign
    {
        float transitionUp, attenuationUp, transitionDown, attenuationDown;
    };

    /** The most sections a chain of a stage may have. */
    static constexpr int maxSections = 8;

    /** The stages, from the one next to the base rate outwards, and the most base-rate samples a
        call takes. */
    void prepare (const std::vector<StageDesign>& stages, int maximumSamples);
    void reset() noexcept;

    /** Takes n (<= maximumSamples) samples of each channel up; the result is n x factor()
        interleaved stereo frames at upFrames(). */
    void up (const float* left, const float* right, int n) noexcept;
    float* upFrames() noexcept { return levels.back().data(); }
    /** Brings the n x factor() frames at upFrames() back down into left and right. */
    void down (float* left, float* right, int n) noexcept;

    int factor() const noexcept { return 1 << (int) stages.size(); }

    /** One direction of a stage: the coefficients of the four lanes (left direct, right direct,
        left delayed, right delayed) per section, the shorter path padded with sections that pass
        their input (coefficient 1, state 0), and the sections' states. */
    struct Chains
    {
        int sections = 0;
        std::array<std::array<float, 4>, maxSections> coefficients {};
        std::array<std::array<float, 4>, maxSections> state {};
    };

private:
    struct Stage
    {
        Chains up, down;
        /** The delayed paths' last outputs on the way down (left, right). */
        std::array<float, 2> downDelay {};
    };

    std::vector<Stage> stages;
    /** The frames at each rate: levels[0] the base rate. */
    std::vector<std::vector<float>> levels;
};
} // namespace velmora
