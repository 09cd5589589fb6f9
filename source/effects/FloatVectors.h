#pragma once

#include <cstring>

namespace velmora
{
/** Four floats side by side, as the effects' vector code holds them (the compiler's vector
    extension: SSE on x86-64, NEON on AArch64), with loads and stores that need no alignment. */
typedef float Float4 __attribute__ ((vector_size (16)));

inline Float4 load4 (const float* p) noexcept
{
    Float4 v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}

inline void store4 (float* p, Float4 v) noexcept
{
    std::memcpy (p, &v, sizeof (v));
}
} // namespace velmora
