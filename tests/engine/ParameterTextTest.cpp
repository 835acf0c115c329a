/*
 * Checks the three parameters' text conversions in both directions and the parameter layout a host
 * reads from the processor. Each test walks a table of cases and prints the failing input. The
 * final round trip ties the standalone ParameterText functions to the host-facing parameters.
 */
#include "engine/ParameterText.h"
#include "engine/QuillmarAudioProcessor.h"

#include <gtest/gtest.h>

using namespace ParameterText;

TEST(ParameterText, ValueToText)
{
    struct Case
    {
        juce::String (*convert)(float, int);
        float value;
        const char* text;
    };
    // Pan shows whole percent but keeps its side: 0.001 reads R 0% while 0.0004 reads C, and 0.005
    // rounds up to R 1%. Depth 0.125 rounds to 13%, and a low cut below 0.5 Hz reads OFF.
    const Case cases[] = {
        {panToText, 0.0f, "C"},
        {panToText, 0.0004f, "C"},
        {panToText, -0.25f, "L 25%"},
        {panToText, 1.0f, "R 100%"},
        {panToText, 0.001f, "R 0%"},
        {panToText, -0.001f, "L 0%"},
        {panToText, 0.005f, "R 1%"},
        {depthToText, 0.0f, "0%"},
        {depthToText, 1.0f, "100%"},
        {depthToText, 0.5f, "50%"},
        {depthToText, 0.125f, "13%"},
        {sideLowCutToText, 0.0f, "OFF"},
        {sideLowCutToText, 0.4f, "OFF"},
        {sideLowCutToText, 0.5f, "1 Hz"},
        {sideLowCutToText, 120.0f, "120 Hz"},
        {sideLowCutToText, 2000.0f, "2000 Hz"},
        {sideLowCutToText, 119.5f, "120 Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.convert(c.value, 3), juce::String(c.text)) << c.value;
}

TEST(ParameterText, TextToValue)
{
    struct Case
    {
        float (*convert)(const juce::String&);
        const char* text;
        float value;
    };
    // Parsing ignores case and surrounding spaces, takes a comma as the decimal point and clamps
    // to range. So "150" gives full right, depth "-20" gives 0 and "5000" gives 2000 Hz. Text with
    // no number, such as "abc", "left" or "", gives 0, and "1e999999" clamps to 2000.
    const Case cases[] = {
        {panFromText, "c", 0.0f},
        {panFromText, "  centre ", 0.0f},
        {panFromText, "Center", 0.0f},
        {panFromText, "L 30", -0.3f},
        {panFromText, "l30%", -0.3f},
        {panFromText, "-30", -0.3f},
        {panFromText, "R -30", 0.3f},
        {panFromText, "30", 0.3f},
        {panFromText, "1", 1.0f},
        {panFromText, "1%", 1.0f},
        {panFromText, "2%", 0.02f},
        {panFromText, "150", 1.0f},
        {panFromText, "0,25", 0.25f},
        {panFromText, "left", 0.0f},
        {panFromText, "CENTRE 10", 0.1f},
        {panFromText, "LR 50", -0.5f},
        {panFromText, "", 0.0f},
        {depthFromText, "50%", 0.5f},
        {depthFromText, "50", 0.5f},
        {depthFromText, "0,5", 0.5f},
        {depthFromText, "1", 1.0f},
        {depthFromText, "-20", 0.0f},
        {depthFromText, "abc", 0.0f},
        {depthFromText, "depth 30", 0.3f},
        {sideLowCutFromText, "off", 0.0f},
        {sideLowCutFromText, "  OFF ", 0.0f},
        {sideLowCutFromText, "120 Hz", 120.0f},
        {sideLowCutFromText, "1,5", 1.5f},
        {sideLowCutFromText, "2.5k", 2.5f},
        {sideLowCutFromText, "5000", 2000.0f},
        {sideLowCutFromText, "-5", 0.0f},
        {sideLowCutFromText, "1e999999", 2000.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.convert(c.text), c.value) << c.text;
}

TEST(Parameters, LayoutAsTheHostSeesIt)
{
    QuillmarAudioProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ(params.size(), 3);

    struct Expect
    {
        const char* id;
        const char* name;
        const char* label;
        float min, max, interval, skew;
    };
    const Expect expected[] = {{"pan", "Pan", "", -1.0f, 1.0f, 0.001f, 1.0f},
                               {"ratio", "Depth", "", 0.0f, 1.0f, 0.001f, 1.0f},
                               {"sideLowCutHz", "Side LowCut", "Hz", 0.0f, 2000.0f, 0.1f, 0.5f}};
    for (int i = 0; i < 3; ++i)
    {
        auto* param = dynamic_cast<juce::AudioParameterFloat*>(params[i]);
        ASSERT_NE(param, nullptr);
        const auto& e = expected[i];
        EXPECT_EQ(param->getParameterID(), e.id);
        EXPECT_EQ(param->getVersionHint(), 1);
        EXPECT_EQ(param->getName(100), e.name);
        EXPECT_EQ(param->getLabel(), e.label);
        EXPECT_FLOAT_EQ(param->range.start, e.min);
        EXPECT_FLOAT_EQ(param->range.end, e.max);
        EXPECT_FLOAT_EQ(param->range.interval, e.interval);
        EXPECT_FLOAT_EQ(param->range.skew, e.skew);
        EXPECT_FALSE(param->range.symmetricSkew);
        // Every parameter defaults to 0: centre pan, no depth and the low cut off.
        EXPECT_FLOAT_EQ(param->get(), 0.0f);
        EXPECT_TRUE(param->isAutomatable());
        EXPECT_FALSE(param->isMetaParameter());
    }

    // The host's view goes through the parameters' own conversions.
    auto* cut = params[2];
    // With skew 0.5 the plain value is 2000·x², so x = 0.5 gives 500 Hz and 125 Hz comes back as
    // 0.25.
    EXPECT_NEAR(static_cast<juce::RangedAudioParameter*>(cut)->convertFrom0to1(0.5f), 500.0f, 0.05f);
    EXPECT_EQ(cut->getText(0.5f, 1), "500 Hz");
    EXPECT_NEAR(cut->getValueForText("125 Hz"), 0.25f, 1e-6f);
    // Parsing "L 25" and printing it again through the host-facing pan parameter gives its
    // displayed form.
    EXPECT_EQ(params[0]->getText(params[0]->getValueForText("L 25"), 0), "L 25%");
}
