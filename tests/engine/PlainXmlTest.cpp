#include "engine/PlainXml.h"

#include <gtest/gtest.h>

// What the framework writes passes; everything its parser could hang, recurse or expand on, and
// anything incomplete, does not.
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
        {"<A>&#xD800;</A>", false},
        {"<A>&#x110000;</A>", false},
        {"<A>&amp</A>", false},
        // markup the parser mishandles, and markup it never writes
        {"<A><?pi?>text</A>", false},
        {"<A b='1'/><?pi?>", false},
        {"<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>", false},
        {"<A><!-- note --></A>", false},
        {"<A><![CDATA[x]]></A>", false},
        {"\xef\xbb\xbf<A/>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainXml::isPlainDocument(juce::String::fromUTF8(c.text), 8), c.plain) << c.text;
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
