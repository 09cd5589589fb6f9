#pragma once

#include <array>
#include <cstddef>

#include "engine/AntiAliasFilter.h"
#include "engine/EngineConstants.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** The oscillator stage of up to numLanes voices at once, one voice per lane: the
    oversamplingFactor-times oversampled table oscillator, the anti-alias sections and the keeping
    of every oversamplingFactor-th sample. Each voice writes its own lane (SynthVoice::writeOscillatorLane)
    and reads it back after the kernel ran; every lane's results are those of the voice alone.

    The voices of one batch share the frame they read and the anti-alias coefficients (Shared).
    Plain data, no allocation, no locks: audio thread. */
struct OscillatorLanes
{
    static constexpr int numSections = AntiAliasFilter::numSections;

    /** What the voices of a batch have in common: the frame they read, its length and their
        anti-alias coefficients (which follow the device rate). */
    struct Shared
    {
        const float* table = nullptr;
        int tableSize = frameSize;
        AntiAliasFilter::Coefficients coefficients {};

        bool operator== (const Shared& other) const noexcept
        {
            return table == other.table && tableSize == other.tableSize && coefficients == other.coefficients;
        }
    };

    Shared shared;
    /** Device-rate samples of this call: the oscillator runs oversamplingFactor times as many steps. */
    int numSamples = 0;

    // Per lane: oscillator phase and increment (table samples), sign, section states (by section,
    // then lane) and where every kept sample goes. A lane whose output is null is unused: it is
    // computed and its results are dropped.
    PerLane<double> phase {}, increment {}, polarity {};
    std::array<PerLane<float>, numSections> s1 {}, s2 {};
    PerLane<float*> output {};

    /** Makes lane `lane` unused: no output, a still oscillator, cleared sections. */
    void clearLane (int lane) noexcept;

    /** The stage for every lane, built once per vector width (floats per vector: 4, 8 or 16) in
        the LaneKernels* files; LaneKernels picks one. The sections run as a wavefront, so all
        sections of all lanes advance together in wide vectors. */
    template <int vectorWidth>
    static void render (OscillatorLanes& lanes) noexcept;

    using Kernel = void (*) (OscillatorLanes&) noexcept;
};
} // namespace velmora
