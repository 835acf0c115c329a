#include "engine/PlainXml.h"

#include <gtest/gtest.h>

// What the framework writes passes, and comments, which its parser skips; everything its parser could
// hang, recurse or expand on, and anything incomplete, does not.
TEST(PlainXml, AcceptsWhatTheFrameworkWritesAndNothingRisky)
{
    const struct
    {
        const char* text;
        bool plain;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<A b=\"1\" c='2'>\n  <B "
         "d=\"&lt;&amp;&#65;&#x1F3B5;\"/>\n</A>\n",
         true},
        {"<A>text &gt; with > and \"quotes\"<B/>more</A>", true},
        {"<A/>", true},
        {"<A b = \"x\" />", true},
        {"<A\xc3\xa4 b=\"\xe2\x82\xac\"></A\xc3\xa4>", true},
        // lone and reversed surrogates, as the framework writes them from a name pasted as UTF-16
        {"<A b=\"&#55296;x&#56320;&#55296;\">&#xDFFF;</A>", true},
        {"<!-- a --><?xml version=\"1.0\"?>\r\n<!-- b -->\r\n<A>x<!-- <?pi?> -->y <!--c--><!---->\r\n  "
         "<B/></A>\r\n<!-- d -->\r\n",
         true},
        // broken or incomplete
        {"", false},
        {"text", false},
        {"<A>", false},
        {"<A></B>", false},
        {"<A/><B/>", false},
        {"<A/>trailing", false},
        {"<A b=\"1\"", false},
        {"<A b=\"1></A>", false},
        {"<A b=1/>", false},
        {"<A b/>", false},
        {"<A b=\"1\"c=\"2\"/>", false},
        {"<A b=\"1\" c=\"2\" b=\"3\"/>", false},
        {"< A/>", false},
        {"<A b='<'/>", false},
        {"<A>&unknown;</A>", false},
        {"<A>&#;</A>", false},
        {"<A>&#0;</A>", false},
        {"<A>&#x110000;</A>", false},
        {"<A>&amp</A>", false},
        // markup the parser mishandles, and markup it never writes
        {"<A><?pi?>text</A>", false},
        {"<A b='1'/><?pi?>", false},
        {"<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>", false},
        {"<A><!-- open </A>", false},
        {"<A><!--></A>", false},
        {"<A <!-- c --> b='1'/>", false},
        {"<!-- only a comment -->", false},
        {"<A><![CDATA[x]]></A>", false},
        {"\xef\xbb\xbf<A/>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainXml::isPlainDocument(juce::String::fromUTF8(c.text), 8), c.plain) << c.text;
}

// The framework's parser reads comments and lone surrogates, and returns.
TEST(PlainXml, CommentsAndSurrogatesAreReadByTheFramework)
{
    const auto xml =
        juce::parseXML("<!-- a --><A b=\"&#55296;x\">x<!-- <?pi?> -->y<!--c--><B/></A><!-- d -->");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("b"), juce::String::charToString(0xd800) + "x");
    EXPECT_EQ(xml->getAllSubText(), "xy");
    EXPECT_NE(xml->getChildByName("B"), nullptr);
}

TEST(PlainXml, NestingUpToTheLimit)
{
    const auto nested = [](int levels)
    {
        return juce::String::repeatedString("<x a='>'><y/>", levels) +
               juce::String::repeatedString("</x>", levels);
    };
    EXPECT_TRUE(PlainXml::isPlainDocument(nested(3), 3));
    EXPECT_FALSE(PlainXml::isPlainDocument(nested(4), 3));
    // checked without recursion: any depth costs no stack
    EXPECT_FALSE(PlainXml::isPlainDocument(nested(1000000), 1000000 - 1));
    EXPECT_TRUE(PlainXml::isPlainDocument(nested(1000000), 1000000));
}
