#include "engine/LaneKernels.h"

namespace velmora
{
namespace
{
    template <int isa>
    LaneKernels kernelsFor (const char* name, OscillatorLanes::Kernel oscillator)
    {
        return { name, oscillator, &OnePoleCascade::processLanes<isa>, &SvfCascade::processLanes<isa>,
                 &LadderFilter::processLanes<isa> };
    }
} // namespace

const LaneKernels& LaneKernels::sse2() noexcept
{
    static const auto kernels = kernelsFor<voiceLanes::sse2> ("SSE2", &OscillatorLanes::renderSse2);
    return kernels;
}

const LaneKernels& LaneKernels::avx2() noexcept
{
    static const auto kernels = kernelsFor<voiceLanes::avx2> ("AVX2", &OscillatorLanes::renderAvx2);
    return kernels;
}

const LaneKernels& LaneKernels::avx512() noexcept
{
    static const auto kernels = kernelsFor<voiceLanes::avx512> ("AVX-512", &OscillatorLanes::renderAvx512);
    return kernels;
}

bool LaneKernels::avx2Available() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

bool LaneKernels::avx512Available() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl");
#else
    return false;
#endif
}

const LaneKernels& LaneKernels::widest() noexcept
{
    if (avx512Available())
        return avx512();
    return avx2Available() ? avx2() : sse2();
}
} // namespace velmora
