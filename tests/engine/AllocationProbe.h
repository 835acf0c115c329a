#pragma once

#include <juce_core/juce_core.h>

// Hooks into every allocation of the test program (operator new, and on glibc malloc and friends).
namespace AllocationProbe
{
// Counts the allocations the calling thread makes while it lives.
class CountingScope
{
public:
    CountingScope();
    ~CountingScope();
    long count() const { return counted; }

private:
    long counted = 0;
};

// The calling thread's next allocation signals parked and then waits for release: a way to hold
// whatever lock the thread is in at that moment.
void parkInNextAllocation(juce::WaitableEvent& parked, juce::WaitableEvent& release);

// False in sanitizer builds, whose runtimes own the allocator: there the probe sees nothing.
bool available();
} // namespace AllocationProbe
