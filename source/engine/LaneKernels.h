#pragma once

#include "engine/FilterLanes.h"
#include "engine/OscillatorLanes.h"

namespace velmora
{
/** The lane kernels of the voices (the oscillator stage and the three filter families), built for
    one instruction set. The kernels are written once, in portable C++, and built once per vector
    width: the baseline set (four floats per vector: SSE2 on x86-64, NEON on AArch64, the target's
    own instructions elsewhere) always; on x86-64 also AVX2 (eight) and AVX-512 F and VL (sixteen),
    each used only where the processor has them. Every set computes exactly what a voice alone
    does, so any set gives the same bits. The sets are plain tables of functions; choose one off
    the audio thread. */
struct LaneKernels
{
    const char* name;
    OscillatorLanes::Kernel oscillator;
    FilterLanes::Kernel onePole;
    FilterLanes::Kernel svf;
    FilterLanes::Kernel ladder;
    /** Whether this processor runs the set. */
    bool (*isSupported)() noexcept;

    /** Four floats per vector: runs on every processor the engine is built for. */
    static const LaneKernels& baseline() noexcept;

    /** The sets built into this binary, narrowest first (index 0 is the baseline). */
    static int getNumBuilt() noexcept;
    static const LaneKernels& getBuilt (int index) noexcept;

    /** The widest set this processor runs. */
    static const LaneKernels& widest() noexcept;
};
} // namespace velmora
