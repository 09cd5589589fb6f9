#pragma once

#include <array>
#include <vector>

namespace velmora
{
/** The reverb: a feedback delay network of eight lines (lengths between 30 and 61 ms, mutually
    prime, scaled to the rate), fed through four allpass diffusers (3 to 8 ms) that smear each
    sound into many echoes from the start, and mixed through an orthonormal Hadamard matrix, so that every echo
    feeds every line and the echoes multiply without the regular ringing of parallel combs. Each
    line's loop gain gives the same decay time (RT60 from the size: 0.3 s at 0, 1.7 s at 0.5, 9.6 s
    at 1); damping is a one-pole low-pass in every loop, so the highs die sooner. The left input
    feeds four lines, the right the other four; the two outputs take the lines with orthogonal
    signs, and the width crossfades them towards their mean (identical channels at 0). Mix
    crossfades with the dry input.

    The eight lines run as two four-lane vectors. Audio thread, but for prepare(). */
class ReverbEffect
{
public:
    struct Settings
    {
        float size = 0.5f, damping = 0.5f, width = 1.0f, mix = 0.25f;
    };

    static constexpr int numLines = 8;
    static constexpr int numDiffusers = 4;

    void prepare (double sampleRate, int maximumBlockSize);
    void reset() noexcept;
    void process (float* left, float* right, int numSamples, const Settings& settings) noexcept;

    /** The time to fall 60 dB at a size (0 .. 1), in seconds. */
    static double decaySeconds (float size) noexcept;
    /** How long the tail lasts until it is below -100 dBFS: the decay time for 120 dB (room for a
        tail that starts above full scale) and the longest line once more. */
    static double tailSeconds (const Settings& settings) noexcept;

private:
    double sampleRate = 48000.0;
    /** The lines' samples interleaved: frame t holds the eight lines' values written at time t. */
    std::vector<float> lines;
    int mask = 0, writeIndex = 0;
    std::array<int, numLines> lengths {};
    /** The loop low-passes' states. */
    std::array<float, numLines> lowpass {};
    /** The settings the loop gains were computed for. */
    float gainsSize = -1.0f;
    std::array<float, numLines> gains {};
    float inputGain = 0.0f;

    /** The allpasses the input runs through before the lines (both channels): their lengths, and
        their samples interleaved as the lines' are (frame t: each one's left and right). */
    std::array<int, numDiffusers> diffuserLengths {};
    std::vector<float> diffuserFrames;
    int diffuserMask = 0, diffuserIndex = 0;
};
} // namespace velmora
