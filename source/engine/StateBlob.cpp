#include "engine/StateBlob.h"

namespace StateBlob
{
juce::String xmlText(const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != magic)
        return {};

    const auto length = static_cast<int>(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4)));
    if (length <= 0)
        return {};

    return juce::String::fromUTF8(static_cast<const char*>(data) + 8, std::min(sizeInBytes - 8, length));
}

bool endsWithRoot(const juce::String& text, const juce::String& rootTag)
{
    const auto trimmed = text.trimEnd();
    const int lastTag = trimmed.lastIndexOfChar('<');
    if (lastTag < 0 || !trimmed.endsWithChar('>'))
        return false;

    const auto tag = trimmed.substring(lastTag); // "</ROOT>", or the root's own "<ROOT .../>"
    if (tag.startsWith("</"))
        return tag.substring(2, tag.length() - 1).trim() == rootTag;

    const auto afterName = tag.substring(1 + rootTag.length());
    return tag.endsWith("/>") && tag.substring(1).startsWith(rootTag) &&
           (afterName.startsWith("/") || juce::CharacterFunctions::isWhitespace(afterName[0]));
}
} // namespace StateBlob
