// Counts every heap allocation of a benchmark program: the replaced global operator new.
// Include it in exactly one source file of the program; AllocationCount() reads the total.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace kx::bench {
inline std::atomic<int64_t> g_allocations{0};
inline int64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace kx::bench

void* operator new(std::size_t size) {
    kx::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
