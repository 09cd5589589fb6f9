/*
 * Builds constant tables that pair each vector width with its kernel functions and a processor
 * test, and hands them out by position or by what the processor supports. The tables lie narrowest
 * first: baseline takes the front one and widest searches from the back, so an added set has to
 * keep that order.
 */
#include "engine/LaneKernels.h"

#include <array>

namespace velmora
{
namespace
{
    bool everywhere() noexcept
    {
        return true;
    }

    // The three filter members share one function type, so two of them swapped here would still
    // compile and then run the wrong filter.
    template <int vectorWidth>
    constexpr LaneKernels kernelsFor (const char* name, bool (*isSupported)() noexcept) noexcept
    {
        return { name,
                 &OscillatorLanes::render<vectorWidth>,
                 &OnePoleCascade::processLanes<vectorWidth>,
                 &SvfCascade::processLanes<vectorWidth>,
                 &LadderFilter::processLanes<vectorWidth>,
                 isSupported };
    }

#if VELMORA_X86_LANE_KERNELS
    // The wider sets are built only for x86-64 (LaneKernelsAvx2.cpp, LaneKernelsAvx512.cpp).
    bool hasAvx2() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2");
    }

    // Both features are required because the sixteen-float kernels are built with F and VL
    // enabled.
    bool hasAvx512() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl");
    }

    constexpr const char* baselineName = "SSE2";
    const std::array<LaneKernels, 3> builtSets { kernelsFor<4> (baselineName, &everywhere),
                                                 kernelsFor<8> ("AVX2", &hasAvx2),
                                                 kernelsFor<16> ("AVX-512", &hasAvx512) };
#else
 #if defined(__aarch64__)
    constexpr const char* baselineName = "NEON";
 #else
    constexpr const char* baselineName = "baseline";
 #endif
    const std::array<LaneKernels, 1> builtSets { kernelsFor<4> (baselineName, &everywhere) };
#endif
} // namespace

const LaneKernels& LaneKernels::baseline() noexcept
{
    return builtSets.front();
}

int LaneKernels::getNumBuilt() noexcept
{
    return (int) builtSets.size();
}

const LaneKernels& LaneKernels::getBuilt (int index) noexcept
{
    return builtSets[(size_t) index];
}

const LaneKernels& LaneKernels::widest() noexcept
{
    // With AVX2 but no AVX-512, the last set declines and the eight-float one is returned. The
    // first set's test accepts every processor, so the search ends there at the latest.
    for (auto set = builtSets.rbegin(); set != builtSets.rend(); ++set)
        if (set->isSupported())
            return *set;
    return baseline();
}
} // namespace velmora
