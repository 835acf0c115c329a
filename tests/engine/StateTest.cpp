#include "EngineTestHelpers.h"
#include "engine/StateBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace EngineTest;

namespace
{
juce::MemoryBlock save(QuillmarAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation(block);
    return block;
}

// A blob the way the framework writes one, around any XML text.
juce::MemoryBlock blobAround(const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    out.writeInt(0x21324356);
    out.writeInt((int)xmlText.getNumBytesAsUTF8());
    out.write(xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    out.writeByte(0);
    out.flush();
    return block;
}

juce::String xmlTextOf(const juce::MemoryBlock& blob)
{
    return juce::String::fromUTF8((const char*)blob.getData() + 8, (int)blob.getSize() - 9);
}

void restore(QuillmarAudioProcessor& p, const juce::MemoryBlock& blob)
{
    p.setStateInformation(blob.getData(), (int)blob.getSize());
}

void setAll(QuillmarAudioProcessor& p, float pan, float depth, float cut, const juce::String& name)
{
    setPlain(p, "pan", pan);
    setPlain(p, "ratio", depth);
    setPlain(p, "sideLowCutHz", cut);
    p.setTrackName(name);
}
} // namespace

TEST(State, BlobOfANewInstance)
{
    QuillmarAudioProcessor p;
    const auto blob = save(p);
    const auto* bytes = static_cast<const juce::uint8*>(blob.getData());
    ASSERT_GT(blob.getSize(), 9u);
    EXPECT_EQ(juce::String::fromUTF8((const char*)bytes, 4), "VC2!");
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 4), (juce::uint32)blob.getSize() - 9);
    EXPECT_EQ(bytes[blob.getSize() - 1], 0);

    const auto text = xmlTextOf(blob);
    EXPECT_FALSE(text.containsChar('\n'));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS"));
    const auto xml = juce::parseXML(text);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("savedTrackName"), "Track");
    EXPECT_EQ(xml->getNumChildElements(), 3);
    for (const auto* param : xml->getChildWithTagNameIterator("PARAM"))
        EXPECT_EQ(param->getDoubleAttribute("value", -1.0), 0.0) << param->getStringAttribute("id");

    EXPECT_EQ(save(p), blob); // saving again changes nothing
    EXPECT_FALSE(p.apvts.state.hasProperty("savedTrackName"));
}

// A restored instance saves the very bytes it was restored from; its own id stays its own.
TEST(State, RoundTrip)
{
    QuillmarAudioProcessor original;
    setAll(original, -0.25f, 0.5f, 120.0f, "Bass Gtr \xc3\xa9");
    const auto blob = save(original);

    QuillmarAudioProcessor restored;
    const auto id = restored.getInstanceId();
    restore(restored, blob);
    EXPECT_EQ(plain(restored, "pan"), plain(original, "pan"));
    EXPECT_EQ(plain(restored, "ratio"), plain(original, "ratio"));
    EXPECT_EQ(plain(restored, "sideLowCutHz"), plain(original, "sideLowCutHz"));
    EXPECT_EQ(restored.getTrackName(), original.getTrackName());
    EXPECT_EQ(restored.getInstanceId(), id);
    EXPECT_EQ(save(restored), blob);
}

TEST(State, TrackNameIsRestoredAsStored)
{
    const auto withName = [](const juce::String& attribute)
    { return blobAround("<PARAMETERS" + attribute + "><PARAM id=\"pan\" value=\"0.5\"/></PARAMETERS>"); };
    struct Case
    {
        juce::String attribute, expected;
    };
    const juce::String longName = juce::String::repeatedString("x", 70);
    for (const auto& c : {Case{"", "Kept"}, Case{" savedTrackName=\"\"", ""},
                          Case{" savedTrackName=\"  spaced  \"", "  spaced  "},
                          Case{" savedTrackName=\"" + longName + "\"", longName}})
    {
        QuillmarAudioProcessor p;
        p.setTrackName("Kept");
        restore(p, withName(c.attribute));
        EXPECT_NEAR(plain(p, "pan"), 0.5f, 1.0e-6f);
        EXPECT_EQ(p.getTrackName(), c.expected) << c.attribute;
    }
}

TEST(State, RootNameIgnoresCaseAndIsKept)
{
    QuillmarAudioProcessor p;
    restore(p, blobAround(
                   "<parameters savedTrackName=\"lower\"><PARAM id=\"ratio\" value=\"0.75\"/></parameters>"));
    EXPECT_NEAR(plain(p, "ratio"), 0.75f, 1.0e-6f);
    EXPECT_EQ(p.getTrackName(), "lower");
    EXPECT_TRUE(xmlTextOf(save(p)).contains("<parameters"));
}

TEST(State, OneParamMissingKeepsThatParameter)
{
    QuillmarAudioProcessor p;
    setAll(p, 0.1f, 0.2f, 300.0f, "Before");
    restore(p, blobAround("<PARAMETERS><PARAM id=\"pan\" value=\"-0.5\"/><PARAM id=\"sideLowCutHz\" "
                          "value=\"50\"/></PARAMETERS>"));
    EXPECT_NEAR(plain(p, "pan"), -0.5f, 1.0e-6f);
    EXPECT_NEAR(plain(p, "sideLowCutHz"), 50.0f, 1.0e-4f);
    EXPECT_NEAR(plain(p, "ratio"), 0.2f, 1.0e-6f);
    EXPECT_EQ(p.getTrackName(), "Before");
}

// Every child with a parameter's id is applied in order; one whose "value" is missing or not a finite
// number changes nothing, so the last good value wins, and with none the value from before stays.
// No listener ever sees a value that is not finite.
TEST(State, ValuesThatAreNotFiniteNumbersChangeNothing)
{
    struct Case
    {
        const char* children; // PARAM children for "pan"
        float pan;            // expected; 0.3 is the value from before, 0 the default
    };
    const Case cases[] = {
        {"<PARAM id='pan'/>", 0.3f},
        {"<PARAM id='pan' value=''/>", 0.3f},
        {"<PARAM id='pan' value='abc'/>", 0.3f},
        {"<PARAM id='pan' value='0.5abc'/>", 0.3f},
        {"<PARAM id='pan' value='nan'/>", 0.3f},
        {"<PARAM id='pan' value='-inf'/>", 0.3f},
        {"<PARAM id='pan' value='1e999'/>", 0.3f},
        {"<PARAM id='pan' value=' -0.25 '/>", -0.25f},
        {"<PARAM id='pan' value='0.5'/><PARAM id='pan' value='nan'/>", 0.5f},
        {"<PARAM id='pan' value='nan'/><PARAM id='pan' value='0.5'/>", 0.5f},
        {"<PARAM id='pan' value='0.5'/><PARAM id='pan' value='abc'/><PARAM id='pan' value='-0.5'/>", -0.5f},
        {"<PARAM id='pan' value='0.5'/><PARAM id='pan'/>", 0.5f},
        {"<PARAM id='pan' value='abc'/><PARAM id='pan' value=''/>", 0.3f},
        {"<OTHER id='pan' value='nan'/><PARAM id='pan' value='nan'/>", 0.3f},
    };

    struct Recorder : juce::AudioProcessorValueTreeState::Listener
    {
        bool allFinite = true;
        void parameterChanged(const juce::String&, float value) override
        {
            allFinite &= std::isfinite(value);
        }
    };

    for (const auto& c : cases)
    {
        QuillmarAudioProcessor p;
        setAll(p, 0.3f, 0.6f, 120.0f, "Before");
        Recorder recorder;
        for (auto* id : {"pan", "ratio", "sideLowCutHz"})
            p.apvts.addParameterListener(id, &recorder);

        restore(p, blobAround(juce::String("<PARAMETERS>") + c.children +
                              "<PARAM id='ratio' value='nan'/><PARAM id='sideLowCutHz' value='inf'/>"
                              "<PARAM id='sideLowCutHz' value='0.5abc'/></PARAMETERS>"));
        EXPECT_NEAR(plain(p, "pan"), c.pan, 1.0e-6f) << c.children;
        EXPECT_NEAR(plain(p, "ratio"), 0.6f, 1.0e-6f) << c.children;
        EXPECT_NEAR(plain(p, "sideLowCutHz"), 120.0f, 1.0e-4f) << c.children;
        EXPECT_TRUE(recorder.allFinite) << c.children;

        p.prepareToPlay(48000.0, 256);
        for (float sample : process(p, noise(1024), 256).left)
            ASSERT_TRUE(std::isfinite(sample)) << c.children;

        for (auto* id : {"pan", "ratio", "sideLowCutHz"})
            p.apvts.removeParameterListener(id, &recorder);
    }
}

// Whatever name the plug-in holds, what it saves restores it exactly, with the parameters, into a
// fresh instance. Names pasted as UTF-16 may carry lone surrogates, which the framework writes as
// character references.
TEST(State, EveryTrackNameComesBackExactly)
{
    const std::vector<std::vector<juce::uint16>> names = {
        {},
        {' ', ' ', 'B', 'a', 's', 's', ' ', ' '},
        std::vector<juce::uint16>(70, 'x'),
        {'V', 'o', 'x', ' ', 0xd83c, 0xdfb5},
        {'"', '<', '&', '>', '\''},
        {'t', 'a', 'b', '\t', 'n', 'e', 'w', '\n', 'l', 'i', 'n', 'e'},
        {0x0001},
        {0xfffe},
        {0xd800, 'x'},
        {'x', 0xdc00},
        {0xdc00, 0xd800},
    };

    for (const auto& units : names)
    {
        auto terminated = units;
        terminated.push_back(0);
        const juce::String name(juce::CharPointer_UTF16(
            reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(terminated.data())));
        const auto shown = juce::String::toHexString(units.data(), (int)(units.size() * 2));

        QuillmarAudioProcessor original;
        setAll(original, -0.42f, 0.77f, 345.6f, name);
        const auto blob = save(original);

        QuillmarAudioProcessor restored;
        restore(restored, blob);
        EXPECT_EQ(restored.getTrackName(), name) << shown;
        const auto restoredName = restored.getTrackName();
        std::vector<juce::uint16> back;
        for (auto* unit = restoredName.toUTF16().getAddress(); *unit != 0; ++unit)
            back.push_back((juce::uint16)*unit);
        EXPECT_EQ(back, units) << shown;
        for (auto* id : {"pan", "ratio", "sideLowCutHz"})
            EXPECT_EQ(plain(restored, id), plain(original, id)) << shown << " " << id;
        EXPECT_EQ(save(restored), blob) << shown;
    }
}

// The framework's parser returns an element for text cut off at many places; none of them restores.
TEST(State, EveryTruncationOfASavedBlobIsIgnored)
{
    QuillmarAudioProcessor source;
    setAll(source, -0.3f, 0.7f, 250.0f, "Source");
    const auto blob = save(source);

    QuillmarAudioProcessor p;
    setAll(p, 0.4f, 0.3f, 80.0f, "Steady");
    const auto before = save(p);
    for (size_t size = 9; size < blob.getSize() - 1; ++size)
    {
        restore(p, juce::MemoryBlock(blob.getData(), size));
        ASSERT_EQ(save(p), before) << "cut to " << size << " bytes";
    }
    restore(p, juce::MemoryBlock(blob.getData(), blob.getSize() - 1)); // without the zero byte: complete
    EXPECT_EQ(p.getTrackName(), "Source");
}

// Every kind of bad blob is ignored: the parameters, the name and the next save stay as they were.
TEST(State, BadBlobsChangeNothing)
{
    QuillmarAudioProcessor p;
    setAll(p, 0.4f, 0.3f, 80.0f, "Steady");
    const auto before = save(p);

    const auto good =
        blobAround("<PARAMETERS savedTrackName=\"Other\"><PARAM id=\"pan\" value=\"-1\"/></PARAMETERS>");
    auto withLength = [&](juce::uint32 length)
    {
        auto b = good;
        juce::ByteOrder::littleEndianInt(static_cast<char*>(b.getData()) + 4); // keep the layout obvious
        auto* bytes = static_cast<juce::uint8*>(b.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = (juce::uint8)(length >> (8 * i));
        return b;
    };
    auto wrongMagic = good;
    static_cast<char*>(wrongMagic.getData())[0] = 'X';
    juce::MemoryBlock eightBytes(good.getData(), 8);
    juce::MemoryBlock cutShort(good.getData(), good.getSize() / 2); // length field says more than there is

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    const Case cases[] = {
        {"empty", {}},
        {"eight bytes", eightBytes},
        {"another magic", wrongMagic},
        {"length 0", withLength(0)},
        {"length with the top bit set", withLength(0x80000010u)},
        {"cut short", cutShort},
        {"not XML", blobAround("this is not xml <<")},
        {"another root",
         blobAround("<STATE savedTrackName=\"Other\"><PARAM id=\"pan\" value=\"-1\"/></STATE>")},
        {"plain XML without the wrapper", juce::MemoryBlock(good.begin() + 8, good.getSize() - 8)},
    };
    for (const auto& c : cases)
    {
        restore(p, c.blob);
        EXPECT_EQ(save(p), before) << c.what;
        EXPECT_EQ(p.getTrackName(), "Steady") << c.what;
    }
    p.setStateInformation(nullptr, 0);
    p.setStateInformation(good.getData(), -5);
    EXPECT_EQ(save(p), before);
}

// A length field larger than the bytes present is cut to them; a complete document still counts.
TEST(State, OverlongLengthWithACompleteDocumentIsAccepted)
{
    QuillmarAudioProcessor p;
    auto blob =
        blobAround("<PARAMETERS savedTrackName=\"Long\"><PARAM id=\"pan\" value=\"0.25\"/></PARAMETERS>");
    auto* bytes = static_cast<juce::uint8*>(blob.getData());
    bytes[4] = 0xff;
    bytes[5] = 0xff;
    restore(p, blob);
    EXPECT_NEAR(plain(p, "pan"), 0.25f, 1.0e-6f);
    EXPECT_EQ(p.getTrackName(), "Long");
}

// The parser recurses once per level: a blob nested deeper than any saved state is refused before
// it is parsed, so it cannot overflow the restoring thread's stack; depth up to the limit restores.
TEST(State, DeeplyNestedBlobIsRefusedBeforeParsing)
{
    auto nested = [](int levels)
    {
        return blobAround("<PARAMETERS savedTrackName=\"Deep\"><PARAM id=\"pan\" value=\"0.5\"/>" +
                          juce::String::repeatedString("<x a='>'>", levels - 1) +
                          juce::String::repeatedString("</x>", levels - 1) + "</PARAMETERS>");
    };

    QuillmarAudioProcessor p;
    setAll(p, -0.2f, 0.3f, 80.0f, "Steady");
    const auto before = save(p);
    restore(p, nested(1000000));
    EXPECT_EQ(save(p), before);

    restore(p, nested(StateBlob::maxNesting));
    EXPECT_NEAR(plain(p, "pan"), 0.5f, 1.0e-6f);
    EXPECT_EQ(p.getTrackName(), "Deep");
}

// The framework's parser never returns from an instruction inside an element that text follows,
// and expands a declaration's entities without bound; with an attribute given twice, the parser
// and the tree read different ids and the next save lost a parameter. All refused unparsed.
TEST(State, BlobsThatAreNotPlainXmlAreRefused)
{
    QuillmarAudioProcessor p;
    setAll(p, -0.2f, 0.3f, 80.0f, "Steady");
    const auto before = save(p);
    for (const char* xml :
         {"<PARAMETERS savedTrackName=\"Hang\"><PARAM id=\"pan\" value=\"0.5\"/><?pi?>x</PARAMETERS>",
          "<PARAMETERS savedTrackName=\"Hang\">< id.4\"/>0\" <?pi \"?>x</PARAMETERS>",
          "<!DOCTYPE PARAMETERS [<!ENTITY e \"Hang\">]><PARAMETERS savedTrackName=\"&e;\"/>",
          "<PARAMETERS savedTrackName=\"Twice\"><PARAM id=\"pan\" id=\"other\" value=\"0.5\"/></PARAMETERS>"})
    {
        restore(p, blobAround(xml));
        EXPECT_EQ(save(p), before) << xml;
    }
}

// Text that is not valid UTF-8 makes the framework's decoder read past its end: refused unparsed.
TEST(State, BlobWithInvalidUtf8IsRefused)
{
    QuillmarAudioProcessor p;
    setAll(p, -0.2f, 0.3f, 80.0f, "Steady");
    const auto before = save(p);
    for (const char* bad : {"\xe0\x80", "\xff", "\xc3", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
    {
        juce::MemoryBlock blob;
        juce::MemoryOutputStream out(blob, false);
        const std::string xml = std::string("<PARAMETERS savedTrackName=\"") + bad +
                                "\"><PARAM id=\"pan\" value=\"0.5\"/></PARAMETERS>";
        out.writeInt(0x21324356);
        out.writeInt((int)xml.size());
        out.write(xml.data(), xml.size());
        out.writeByte(0);
        out.flush();
        restore(p, blob);
        EXPECT_EQ(save(p), before) << juce::String::toHexString(bad, (int)strlen(bad));
    }
    const char* valid = "R 50\xc2\xa0%\xe2\x82\xac\xf0\x9f\x8e\xb5";
    EXPECT_TRUE(StateBlob::isValidUtf8(valid, std::strlen(valid)));
}
