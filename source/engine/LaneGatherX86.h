#pragma once
// x86-64 only, and only for LaneKernelsAvx2.cpp and LaneKernelsAvx512.cpp: the one table read of the lane kernels that the
// portable vector extensions have no form for. Everything else in the kernels is portable.

#include <immintrin.h>

namespace velmora::x86
{
typedef int EightInts __attribute__ ((vector_size (32)));
typedef float EightFloats __attribute__ ((vector_size (32)));

/** table[index[i]] for the eight indices, in one gather. Needs AVX2 (implied by AVX-512 F). */
__attribute__ ((always_inline)) inline EightFloats gatherEight (const float* table, EightInts index) noexcept
{
    return (EightFloats) _mm256_i32gather_ps (table, (__m256i) index, sizeof (float));
}
} // namespace velmora::x86
