#pragma once

#include <array>
#include <vector>

namespace velmora
{
/** Oversamples a stereo signal by 2^stages through half-band stages, and brings it back down. The
    signal is kept as interleaved stereo frames at every rate.

    A stage is either polyphase IIR (two chains of first-order allpass sections, designed by the
    framework's half-band method: a narrow transition in few sections, with a delay that grows
    towards the band's edge) or a linear-phase FIR (the framework's equiripple half-band design:
    cheap where the transition is wide, as it is at the outer stages, with a constant delay).

    The four chains of an IIR stage (both channels' direct and delayed paths) run as the four lanes of
    one vector. A chain's sections run along diagonals: section j works on sample t while section
    j + 1 works on sample t - 1, so the sections of a diagonal do not wait for each other and the
    processor overlaps them. Every call finishes every sample it was given, so the output does not
    depend on how the signal is cut into calls, and each sample is what the sections in their plain
    order give. Nothing is rounded to zero between calls. The delay through a stage up and down
    (for the drive's stages about eight base-rate samples at low frequencies, 0.17 ms at 48 kHz) is
    not reported.

    prepare() allocates; the rest never does. Audio thread, but for prepare(). */
class HalfbandOversampler
{
public:
    /** One stage's kind, transition bands (fractions of its higher rate) and stopband levels (dB). */
    struct StageDesign
    {
        bool fir;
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

    /** The most tap pairs an FIR stage may have. */
    static constexpr int maxFirPairs = 8;

    /** One direction of an FIR stage: the taps beside the centre (0.5), the k-th at +-(2k + 1)
        samples of the higher rate, and the frames of the lower rate (going down: the even and the
        odd frames of the higher rate) it still needs from the calls before, in front of room for a
        call's. */
    struct HalfbandFir
    {
        std::vector<float> taps;
        std::vector<float> frames, oddFrames;
        int historyFrames = 0;
    };

private:
    struct Stage
    {
        bool fir = false;
        Chains up, down;
        /** The delayed paths' last outputs on the way down (left, right). */
        std::array<float, 2> downDelay {};
        HalfbandFir firUp, firDown;
    };

    std::vector<Stage> stages;
    /** The frames at each rate: levels[0] the base rate. */
    std::vector<std::vector<float>> levels;
};
} // namespace velmora
