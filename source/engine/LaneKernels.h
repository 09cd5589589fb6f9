#pragma once

#include "engine/LadderFilter.h"
#include "engine/OnePoleCascade.h"
#include "engine/OscillatorLanes.h"
#include "engine/SvfCascade.h"

namespace velmora
{
/** The lane-wise parts of the voices (the oscillator stage and the three filter families), built
    for one instruction set. Three sets exist: SSE2 (every x86-64 processor), AVX2 and AVX-512 (F
    and VL); each computes exactly what the per-voice code does, so any set gives the same bits.
    The sets are plain tables of functions; choose one off the audio thread. */
struct LaneKernels
{
    using OnePoleLanes = void (*) (const voiceLanes::PerLane<OnePoleCascade*>&, const voiceLanes::PerLane<float*>&,
                                   int, int, const voiceLanes::PerLane<const float*>&) noexcept;
    using SvfLanes = void (*) (const voiceLanes::PerLane<SvfCascade*>&, const voiceLanes::PerLane<float*>&,
                               int, int, const voiceLanes::PerLane<const float*>&) noexcept;
    using LadderLanes = void (*) (const voiceLanes::PerLane<LadderFilter*>&, const voiceLanes::PerLane<float*>&,
                                  int, int, const voiceLanes::PerLane<const float*>&) noexcept;

    const char* name;
    OscillatorLanes::Kernel oscillator;
    OnePoleLanes onePole;
    SvfLanes svf;
    LadderLanes ladder;

    static const LaneKernels& sse2() noexcept;
    static const LaneKernels& avx2() noexcept;
    static const LaneKernels& avx512() noexcept;

    /** Whether this processor runs the set. */
    static bool avx2Available() noexcept;
    static bool avx512Available() noexcept;
    /** The widest set this processor runs. */
    static const LaneKernels& widest() noexcept;
};
} // namespace velmora
