#pragma once

#include <array>
#include <cstddef>


namespace velmora
{
struct FilterLanes;

/** Up to eight trapezoidal one-pole lowpass stages in series, 6 dB per octave each. The cutoff
    is given per sample; the coefficient follows it whenever it changes. A voice's cascade holds
    its states here and runs in FilterLanes (VoiceFilter writes it into a lane and reads it back). */
class OnePoleCascade
{
public:
    static constexpr int maxStages = 8;

    void prepare (double newSampleRate) noexcept;
    void reset() noexcept;

    /** Filters every lane's samples in place through the first `stages` stages (1..8) of the
        lane's cascade (with denormals flushed: see EnsembleSynthesiser). Built once per vector width (floats
        per vector) in the LaneKernels* files; LaneKernels picks one. Audio thread. */
    template <int vectorWidth>
    static void processLanes (FilterLanes& lanes, int stages) noexcept;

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
