#pragma once

#include <array>

#include "engine/AntiAliasFilter.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** The oscillator stage of up to four voices at once, one voice per lane: the 16x table
    oscillator, the eight anti-alias sections and the keeping of every 16th sample, as
    SynthVoice::renderOscillatorStage does for one voice. Each lane performs exactly that stage's
    operations in the same order, so each lane's results are bit-identical to the voice's own.

    The sections run as a wavefront (at oversampled step t section j works on sample t - j), so
    all eight sections of all four voices advance together in wide vectors; the oscillator's work
    fills the time each step waits on the sections' recurrences.

    The voices share the frame they read and the filter coefficients (they are prepared together
    and read the same current frame). Plain data, no allocation, no locks: audio thread. */
struct OscillatorLanes
{
    static constexpr int numLanes = 4;
    static constexpr int numSections = AntiAliasFilter::numSections;
    static constexpr int oversampling = 16;

    /** The frame every lane reads, and its length. */
    const float* table = nullptr;
    int tableSize = frameSize;
    /** Device-rate samples of this call: the oscillator runs oversampling times as many steps. */
    int numSamples = 0;
    AntiAliasFilter::Coefficients coefficients {};

    // Per lane: oscillator phase and increment (table samples), sign, section states (by section,
    // then lane) and where every 16th output goes. A lane whose output is null is computed and
    // ignored: the caller neither reads nor writes back its state.
    std::array<double, numLanes> phase {}, increment {}, polarity {};
    std::array<std::array<float, numLanes>, numSections> s1 {}, s2 {};
    std::array<float*, numLanes> output {};

    /** One implementation of the stage. */
    using Kernel = void (*) (OscillatorLanes&) noexcept;

    /** Four, eight and sixteen floats per vector (SSE2, AVX2, AVX-512): see LaneKernels. */
    static void renderSse2 (OscillatorLanes&) noexcept;
    static void renderAvx2 (OscillatorLanes&) noexcept;
    static void renderAvx512 (OscillatorLanes&) noexcept;
};
} // namespace velmora
