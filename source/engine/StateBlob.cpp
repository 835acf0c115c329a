/*
 * Reads the framework's state blob and hands back its XML text, and turns a restored parameter
 * value into a finite double. xmlText checks the header, clamps the text to the bytes actually
 * present, and decodes only after isValidUtf8 has accepted every byte. finiteNumber takes numeric
 * vars as they are, and strings only when the whole trimmed text parses.
 */
#include "engine/StateBlob.h"

#include <algorithm>
#include <cmath>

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
    // A length field larger than the blob is cut to what is there: a 20-byte blob claiming 100
    // gives 12 bytes.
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
        // The lead plus its continuation bytes must fit in what is left. With 3 bytes, a 3-byte
        // lead at index 1 gives extra 2, which is at least 3 - 1, so it is rejected as truncated.
        if (extra >= numBytes - i)
            return false;

        unsigned codePoint = lead & (0x7fu >> extra);
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (s[i + k] & 0x3fu);
        }
        // The smallest code point each length may carry, so overlong forms fail: E0 80 80 decodes
        // to 0, below 0x800.
        const unsigned shortest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < shortest[extra] || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

std::optional<double> finiteNumber(const juce::var& value)
{
    std::optional<double> number;
    if (value.isDouble() || value.isInt() || value.isInt64())
        number = static_cast<double>(value);
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        auto reader = text.getCharPointer();
        const auto read = juce::CharacterFunctions::readDoubleValue(reader);
        // readDoubleValue advances reader, so an empty reader means every character was read. The
        // empty-text check is needed because "" leaves the reader empty at once.
        if (text.isNotEmpty() && reader.isEmpty())
            number = read;
    }
    return number && std::isfinite(*number) ? number : std::nullopt;
}
} // namespace StateBlob
