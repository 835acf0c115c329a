#include "engine/PlainXml.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace PlainXml
{
namespace
{
bool isNameChar(char c)
{
    // what the framework's parser takes for a name, plus any non-ASCII byte
    return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == ':' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Reader
{
public:
    explicit Reader(std::string_view textToRead) : s(textToRead) {}

    bool document(int maxNesting)
    {
        if (!skipSpaceAndComments())
            return false;
        if (startsWith("<?xml") && !skipPast("?>"))
            return false;
        if (!skipSpaceAndComments() || !element(maxNesting) || !skipSpaceAndComments())
            return false;
        return pos == s.size();
    }

private:
    std::string_view s;
    size_t pos = 0;

    bool startsWith(std::string_view prefix) const { return s.substr(pos, prefix.size()) == prefix; }
    char peek() const { return pos < s.size() ? s[pos] : '\0'; }

    bool skipPast(std::string_view end)
    {
        const auto at = s.find(end, pos);
        pos = at == std::string_view::npos ? s.size() : at + end.size();
        return at != std::string_view::npos;
    }

    bool skipSpace()
    {
        const auto start = pos;
        while (isSpace(peek()))
            ++pos;
        return pos > start;
    }

    // The parser skips a comment up to the first "-->" wherever white space may stand; false when
    // one is left open.
    bool skipSpaceAndComments()
    {
        skipSpace();
        while (startsWith("<!--"))
        {
            pos += 4;
            if (!skipPast("-->"))
                return false;
            skipSpace();
        }
        return true;
    }

    std::string_view name()
    {
        const auto start = pos;
        while (pos < s.size() && isNameChar(s[pos]))
            ++pos;
        return s.substr(start, pos - start);
    }

    bool reference()
    {
        ++pos; // '&'
        for (std::string_view named : {"amp;", "lt;", "gt;", "quot;", "apos;"})
            if (startsWith(named))
                return pos += named.size(), true;

        if (peek() != '#')
            return false;
        ++pos;
        const bool hex = peek() == 'x';
        pos += hex ? 1 : 0;
        const int base = hex ? 16 : 10;
        long codePoint = 0;
        int digits = 0;
        for (int digit; (digit = hex ? juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)peek())
                                     : (juce::CharacterFunctions::isDigit(peek()) ? peek() - '0' : -1)) >= 0;
             ++pos)
        {
            if (++digits > 8)
                return false;
            codePoint = codePoint * base + digit;
        }
        return digits > 0 && codePoint > 0 && codePoint <= 0x10ffff && peek() == ';' && (++pos, true);
    }

    // Text up to the next '<' (or to `quote` inside an attribute value); false on a bad reference.
    bool characters(char quote)
    {
        while (pos < s.size() && s[pos] != '<' && s[pos] != quote)
            if (s[pos] == '&' ? !reference() : (++pos, false))
                return false;
        return true;
    }

    // An element's content up to its next tag: text and comments.
    bool content()
    {
        while (characters('\0'))
        {
            if (!startsWith("<!--"))
                return true;
            if (!skipSpaceAndComments())
                return false;
        }
        return false;
    }

    bool attribute(std::unordered_set<std::string_view>& namesSoFar)
    {
        // a second value of one name is not XML, and the parser and the tree built from it
        // would each take a different one
        if (const auto attributeName = name();
            attributeName.empty() || !namesSoFar.insert(attributeName).second)
            return false;
        skipSpace();
        if (peek() != '=')
            return false;
        ++pos;
        skipSpace();
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return false;
        ++pos;
        if (!characters(quote) || peek() != quote)
            return false;
        ++pos;
        return true;
    }

    // An element and everything inside it, iteratively so that depth costs no stack.
    bool element(int maxNesting)
    {
        std::vector<std::string_view> open;
        do
        {
            if (peek() != '<')
                return false;
            ++pos;
            if (peek() == '/')
            {
                ++pos;
                if (open.empty() || name() != open.back())
                    return false;
                skipSpace();
                if (peek() != '>')
                    return false;
                ++pos;
                open.pop_back();
            }
            else if (!startTag(open, maxNesting))
                return false;

            if (!open.empty() && !content())
                return false;
        } while (!open.empty());
        return true;
    }

    bool startTag(std::vector<std::string_view>& open, int maxNesting)
    {
        const auto tag = name();
        if (tag.empty())
            return false;
        std::unordered_set<std::string_view> attributeNames;
        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith("/>"))
                return pos += 2, true;
            if (peek() == '>')
            {
                ++pos;
                open.push_back(tag);
                return (int)open.size() <= maxNesting;
            }
            if (!spaced || !attribute(attributeNames))
                return false;
        }
    }
};
} // namespace

bool isPlainDocument(const juce::String& text, int maxNesting)
{
    // Markup is ASCII, so the UTF-8 bytes can be read directly.
    return Reader({text.toRawUTF8(), text.getNumBytesAsUTF8()}).document(maxNesting);
}
} // namespace PlainXml
