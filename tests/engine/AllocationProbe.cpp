/*
 * Replaces the program's global allocation functions so that tests can count one thread's
 * allocations or stall a thread inside one. The operator new forms call noteAllocation and then
 * malloc. On glibc, the C functions bump the counter and call the library's internal allocator.
 * CountingScope points the thread-local counter at its own field while it lives.
 * parkInNextAllocation arms signals that the next operator new on that thread consumes. In
 * sanitizer builds none of the replacements exist.
 */
#include "AllocationProbe.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLMAR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMAR_SANITIZED 1
#endif
#endif

namespace
{
// These pointers are thread-local, so other threads' allocations are never counted or parked.
thread_local long* counter = nullptr;
thread_local juce::WaitableEvent* parkedSignal = nullptr;
thread_local juce::WaitableEvent* releaseSignal = nullptr;

[[maybe_unused]] void noteAllocation()
{
    if (counter != nullptr)
        ++*counter;

    if (auto* release = releaseSignal)
    {
        // The release signal is cleared before waiting, so an allocation made while signalling or
        // waiting cannot park the thread a second time.
        releaseSignal = nullptr;
        parkedSignal->signal();
        release->wait();
    }
}

[[maybe_unused]] void* allocate(std::size_t size)
{
    noteAllocation();
    // A zero-byte request still gets a distinct non-null block, as operator new requires.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace AllocationProbe
{
CountingScope::CountingScope()
{
    counter = &counted;
}

CountingScope::~CountingScope()
{
    counter = nullptr;
}

void parkInNextAllocation(juce::WaitableEvent& parked, juce::WaitableEvent& release)
{
    parkedSignal = &parked;
    releaseSignal = &release;
}

bool available()
{
#ifdef QUILLMAR_SANITIZED
    return false;
#else
    return true;
#endif
}
} // namespace AllocationProbe

// Sanitizer runtimes bring their own operator new and malloc, and the two cannot both be linked.
#ifndef QUILLMAR_SANITIZED
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms count and park like the throwing ones but return null on failure instead
    // of throwing.
    noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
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

// On glibc, C allocations are counted too, by standing in front of the library's malloc.
#if defined(__GLIBC__)
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);

    void* malloc(std::size_t size)
    {
        // These functions only count; C allocations never park the thread.
        if (counter != nullptr)
            ++*counter;
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        if (counter != nullptr)
            ++*counter;
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, std::size_t size)
    {
        if (counter != nullptr)
            ++*counter;
        return __libc_realloc(p, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        if (counter != nullptr)
            ++*counter;
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size)
    {
        if (counter != nullptr)
            ++*counter;
        *result = __libc_memalign(alignment, size);
        // Failure is reported through the return value, as posix_memalign does, not through errno.
        return *result != nullptr ? 0 : ENOMEM;
    }
}
#endif
#endif
