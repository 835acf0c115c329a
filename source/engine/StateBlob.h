#pragma once

#include <juce_core/juce_core.h>

// Checks on the framework's state blob ("VC2!", 32-bit little-endian length, UTF-8 XML, zero byte).
namespace StateBlob
{
// The XML text as the framework reads it: the first min(size - 8, length field) bytes after the
// header; empty unless the blob is longer than 8 bytes, starts with the magic and has a length above 0.
juce::String xmlText(const void* data, int sizeInBytes);

// Whether the text ends where its root element ends. The framework's parser also returns an element
// for text cut off inside the root's start tag, inside an attribute value or inside the closing tag;
// such a blob is not a complete document and must not be restored.
bool endsWithRoot(const juce::String& text, const juce::String& rootTag);
} // namespace StateBlob
