#pragma once
// Counts calls into the C allocator (every C++ allocation ends there too) made by one thread while
// counting is switched on for it. AllocationCounter.cpp replaces malloc and friends for the whole
// test executable and forwards them to glibc's own.

#include <cstdint>

namespace velmora::testing
{
/** Switches counting on for the calling thread for its lifetime; the counts are of that thread only. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    /** Allocations (malloc, calloc, realloc, aligned forms) and frees since construction. */
    uint64_t allocations() const noexcept;
    uint64_t frees() const noexcept;

private:
    uint64_t allocationsAtStart, freesAtStart;
};
} // namespace velmora::testing
