#pragma once

#include <array>

namespace velmora
{
/** Up to four voices processed together, one per lane of a vector: the lane count and the
    per-lane pointer arrays the lane-wise DSP takes. A null entry marks a lane that is unused:
    its results are computed and dropped, and its object is not touched. */
namespace voiceLanes
{
    inline constexpr int numLanes = 4;

    template <typename T>
    using PerLane = std::array<T, numLanes>;

    typedef float Floats __attribute__ ((vector_size (16)));
    typedef double Doubles __attribute__ ((vector_size (32)));

    /** The instruction sets a lane-wise function is built for (LaneKernels picks one). */
    enum Isa { sse2 = 0, avx2 = 1, avx512 = 2 };
} // namespace voiceLanes
} // namespace velmora
