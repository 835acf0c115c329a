#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry points libFuzzer calls, declared once so that each target's definitions match them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Shared by the fuzz targets: a failed invariant aborts, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzSupport
{
// Arbitrary bytes as the text a host or a user could hand over: a juce::String always holds valid
// text, so each byte becomes one character (Latin-1).
inline juce::String textFromBytes(const uint8_t* data, size_t size)
{
    juce::String text;
    text.preallocateBytes(size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString((juce::juce_wchar)data[i]);
    return text;
}
} // namespace FuzzSupport
