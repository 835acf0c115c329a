#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Checks on the framework's state blob ("VC2!", 32-bit little-endian length, UTF-8 XML, zero byte).
namespace StateBlob
{
// The XML text as the framework reads it: the first min(size - 8, length field) bytes after the
// header; empty unless the blob is longer than 8 bytes, starts with the magic and has a length above 0,
// and empty too when those bytes are not valid UTF-8 (the framework's decoder then reads past the
// end of the text; blobs the framework writes are always valid).
juce::String xmlText(const void* data, int sizeInBytes);

// Strict UTF-8: no stray continuation bytes, no truncated, overlong or surrogate sequences, nothing
// above U+10FFFF.
bool isValidUtf8(const char* bytes, size_t numBytes);

// A parameter's "value" as restored: a number written as the framework writes one, with blanks around
// it at most, and finite. None for a missing value, "", "abc", "0.5abc", "nan", "inf" or "1e999".
std::optional<double> finiteNumber(const juce::var& value);

// Far deeper than anything the plug-in writes (two levels), far shallower than any thread's stack.
constexpr int maxNesting = 256;
} // namespace StateBlob
