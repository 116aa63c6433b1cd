#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Replaces the global operator new and delete of the test program with ones that keep
// count. The sizes come from the allocator itself (malloc_usable_size), so a delete
// without a size subtracts exactly what its new added.
namespace
{
std::atomic<size_t> g_live{ 0 };
std::atomic<size_t> g_peak{ 0 };
std::atomic<size_t> g_total{ 0 };

void* countedAllocate(size_t size, size_t alignment = 0)
{
    size = size == 0 ? 1 : size;
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* p = alignment == 0
                ? std::malloc(size)
                : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    const size_t usable = malloc_usable_size(p);
    g_total += usable;
    const size_t live = g_live += usable;
    size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live))
    {
    }
    return p;
}

void countedFree(void* p) noexcept
{
    if (p != nullptr)
    {
        g_live -= malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace

void* operator new(size_t size)
{
    return countedAllocate(size);
}
void* operator new[](size_t size)
{
    return countedAllocate(size);
}
void operator delete(void* p) noexcept
{
    countedFree(p);
}
void operator delete[](void* p) noexcept
{
    countedFree(p);
}
void operator delete(void* p, size_t) noexcept
{
    countedFree(p);
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return countedAllocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return countedAllocate(size, static_cast<size_t>(alignment));
}
void operator delete(void* p, std::align_val_t) noexcept
{
    countedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    countedFree(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    countedFree(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    countedFree(p);
}
void operator delete[](void* p, size_t) noexcept
{
    countedFree(p);
}

namespace corvane::testing
{

AllocationScope::AllocationScope()
  : m_liveAtStart(g_live.load())
  , m_totalAtStart(g_total.load())
{
    g_peak = m_liveAtStart;
}

size_t AllocationScope::peakBytes() const
{
    const size_t peak = g_peak.load();
    return peak > m_liveAtStart ? peak - m_liveAtStart : 0;
}

size_t AllocationScope::totalBytes() const
{
    return g_total.load() - m_totalAtStart;
}

} // namespace corvane::testing
