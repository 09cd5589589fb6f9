/*
 * Replaces the C allocation functions with wrappers that bump per-thread counters and forward to
 * glibc. The counters move only while the calling thread's flag is on, which a
 * ScopedAllocationCount switches for its lifetime. Totals are never reset, so a scope keeps their
 * starting values and reports the difference.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>

extern "C"
{
// The wrappers must forward to these names; calling malloc from malloc would recurse without end.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
// Plain thread-locals of trivial types: reading them never allocates.
thread_local bool counting = false;
thread_local uint64_t allocationCount = 0;
thread_local uint64_t freeCount = 0;

// Set VELMORA_ALLOCATION_TRAP=1 and run under a debugger to stop at the first counted call.
bool trapRequested() noexcept
{
    // Read once, at the first counted call; only the first character matters, so 10 also enables
    // the trap.
    static const bool requested = [] { const char* v = std::getenv ("VELMORA_ALLOCATION_TRAP"); return v != nullptr && *v == '1'; }();
    return requested;
}

inline void noteAllocation() noexcept
{
    if (counting)
    {
        ++allocationCount;
        if (trapRequested())
            std::raise (SIGTRAP);
    }
}
} // namespace

extern "C"
{
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    // Counts as one allocation, whether the block grows, shrinks or moves.
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* pointer)
{
    // Freeing null releases nothing, so it is not counted.
    if (pointer != nullptr && counting)
    {
        ++freeCount;
        if (trapRequested())
            std::raise (SIGTRAP);
    }
    __libc_free (pointer);
}
}

namespace velmora::testing
{
ScopedAllocationCount::ScopedAllocationCount()
    : allocationsAtStart (allocationCount), freesAtStart (freeCount)
{
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    // The flag keeps no depth, so use one scope at a time per thread.
    counting = false;
}

// With 5 allocations at the start and 7 now, this gives 2.
uint64_t ScopedAllocationCount::allocations() const noexcept { return allocationCount - allocationsAtStart; }
uint64_t ScopedAllocationCount::frees() const noexcept { return freeCount - freesAtStart; }
} // namespace velmora::testing
