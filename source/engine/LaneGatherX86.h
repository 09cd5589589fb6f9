#pragma once
// x86-64 only, and only for LaneKernelsAvx2.cpp and LaneKernelsAvx512.cpp: the table reads and
// lane permutes of the lane kernels that the portable vector extensions have no form for.
// Everything else in the kernels is portable.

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
typedef float FourFloats __attribute__ ((vector_size (16)));
typedef int FourInts __attribute__ ((vector_size (16)));
typedef double FourDoubles __attribute__ ((vector_size (32)));

/** Four floats or ints as doubles, in one instruction each (the vector extensions' conversion
    takes three). Needs AVX. */
__attribute__ ((always_inline)) inline FourDoubles widenFour (FourFloats v) noexcept
{
    return (FourDoubles) _mm256_cvtps_pd ((__m128) v);
}
__attribute__ ((always_inline)) inline FourDoubles widenFour (FourInts v) noexcept
{
    return (FourDoubles) _mm256_cvtepi32_pd ((__m128i) v);
}

/** v[index[i]] for the eight lanes (the low three bits of each index), in one permute. */
__attribute__ ((always_inline)) inline EightFloats permuteEight (EightFloats v, EightInts index) noexcept
{
    return (EightFloats) _mm256_permutevar8x32_ps ((__m256) v, (__m256i) index);
}

#ifdef __AVX512F__
typedef int SixteenInts __attribute__ ((vector_size (64)));
typedef float SixteenFloats __attribute__ ((vector_size (64)));

/** v[index[i]] for the sixteen lanes (the low four bits of each index). Needs AVX-512 F. */
__attribute__ ((always_inline)) inline SixteenFloats permuteSixteen (SixteenFloats v, SixteenInts index) noexcept
{
    // All lanes written: the masked form, whose source stands in for the unmasked one's undefined one.
    return (SixteenFloats) _mm512_mask_permutexvar_ps ((__m512) v, (__mmask16) 0xFFFF, (__m512i) index, (__m512) v);
}
#endif
} // namespace velmora::x86
