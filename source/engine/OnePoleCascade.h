#pragma once

#include <array>
#include <cstddef>

#include "engine/VoiceLanes.h"

namespace velmora
{
/** Up to eight trapezoidal one-pole lowpass stages in series, 6 dB per octave each. The cutoff
    is given per sample and the coefficient recomputed for every sample. */
class OnePoleCascade
{
public:
    static constexpr int maxStages = 8;

    void prepare (double newSampleRate) noexcept;
    void reset() noexcept;

    /** Filters in place through the first `stages` stages (1..8), then snaps states below 1e-8. */
    void process (float* samples, int numSamples, int stages, const float* cutoffs) noexcept;

    /** process() for up to four filters at once, one per lane, each on its own samples and
        cutoffs: the same operations lane by lane, so each filter ends as process() leaves it.
        Built once per instruction set (voiceLanes::Isa); LaneKernels chooses. */
    template <int isa>
    static void processLanes (const voiceLanes::PerLane<OnePoleCascade*>& filters, const voiceLanes::PerLane<float*>& samples,
                              int numSamples, int stages, const voiceLanes::PerLane<const float*>& cutoffs) noexcept;

    float getCutoff() const noexcept { return cutoff; }
    float getG() const noexcept { return G; }
    float getState (int index) const noexcept { return s[static_cast<std::size_t> (index)]; }

private:
    void updateCoefficient (float newCutoff) noexcept;

    int stageCount = 0;
    float G = 0.0f;
    std::array<float, maxStages> s {};
    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
};
} // namespace velmora
