#pragma once
// The heap counted: a benchmark program that includes this header (in its one source file)
// replaces operator new and delete; HeapAllocations() and HeapBytes() are the allocations and
// the bytes operator new has handed out since the start (a pass reads them before and after).
#include <atomic>
#include <cstdlib>
#include <new>

namespace HeapCountDetail {
inline std::atomic<long long> allocations{0};
inline std::atomic<long long> bytes{0};
} // namespace HeapCountDetail

inline long long HeapAllocations()
{
    return HeapCountDetail::allocations.load();
}
inline long long HeapBytes()
{
    return HeapCountDetail::bytes.load();
}

void* operator new(std::size_t size)
{
    HeapCountDetail::allocations.fetch_add(1, std::memory_order_relaxed);
    HeapCountDetail::bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
