#include "engine/StateBlob.h"

#include <algorithm>
#include <string_view>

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

    const auto* text = static_cast<const char*>(data) + 8;
    const int numBytes = std::min(sizeInBytes - 8, length);
    if (!isValidUtf8(text, (size_t)numBytes))
        return {};
    return juce::String::fromUTF8(text, numBytes);
}

bool isValidUtf8(const char* bytes, size_t numBytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < numBytes;)
    {
        const unsigned lead = s[i];
        size_t extra = 0;
        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
            extra = 2;
        else if (lead >= 0xf0 && lead <= 0xf4)
            extra = 3;
        else if (lead >= 0x80)
            return false;
        if (extra >= numBytes - i)
            return false;

        unsigned codePoint = lead & (0x7fu >> extra);
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (s[i + k] & 0x3fu);
        }
        const unsigned shortest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < shortest[extra] || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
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
namespace
{
// The position just past the first `end` at or after `from`, or npos.
size_t skipPast(std::string_view s, size_t from, std::string_view end)
{
    const auto at = s.find(end, from);
    return at == std::string_view::npos ? at : at + end.size();
}

// The position of the '>' that ends the start tag opened at `from`, passing over quoted values.
size_t endOfStartTag(std::string_view s, size_t from)
{
    char quote = 0;
    for (size_t i = from + 1; i < s.size(); ++i)
    {
        if (quote != 0)
            quote = s[i] == quote ? 0 : quote;
        else if (s[i] == '"' || s[i] == '\'')
            quote = s[i];
        else if (s[i] == '>')
            return i;
    }
    return std::string_view::npos;
}
} // namespace

bool nestsDeeperThan(const juce::String& text, int limit)
{
    // Markup characters are ASCII, so the UTF-8 bytes can be scanned directly.
    const std::string_view s(text.toRawUTF8(), text.getNumBytesAsUTF8());
    int depth = 0;
    for (size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i))
    {
        const auto rest = s.substr(i + 1);
        if (rest.substr(0, 3) == "!--")
            i = skipPast(s, i, "-->");
        else if (rest.substr(0, 8) == "![CDATA[")
            i = skipPast(s, i, "]]>");
        else if (rest.substr(0, 1) == "?" || rest.substr(0, 1) == "!")
            i = skipPast(s, i, ">");
        else if (rest.substr(0, 1) == "/")
        {
            depth = std::max(0, depth - 1);
            i = skipPast(s, i, ">");
        }
        else
        {
            const auto end = endOfStartTag(s, i);
            if (end == std::string_view::npos)
                break;
            if (s[end - 1] != '/' && ++depth > limit)
                return true;
            i = end + 1;
        }
    }
    return false;
}
} // namespace StateBlob
