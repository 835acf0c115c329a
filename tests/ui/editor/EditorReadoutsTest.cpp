/*
 * Checks the pure text formatters behind the editor's readouts against tables of inputs and
 * expected strings, pairing each master-view formatter with its single-view counterpart so both
 * keep the same rounding.
 */
#include "ui/editor/EditorReadouts.h"

#include <gtest/gtest.h>

TEST(EditorReadouts, PanAndDepthTexts)
{
    struct Case
    {
        float pan;
        const char *master, *single;
    };
    // Pans within the tested centre band (up to 0.0009 either side) read as centre, and only there
    // do the views differ; beyond it 0.003 rounds to R 0% and -0.005 rounds away to L 1%.
    const Case cases[] = {
        {0.0f, "Pan: C", "Pan C"},
        {0.0004f, "Pan: C", "Pan C"},
        {-0.0009f, "Pan: C", "Pan C"},
        {0.003f, "Pan: R 0%", "Pan: R 0%"},
        {-0.25f, "Pan: L 25%", "Pan: L 25%"},
        {1.0f, "Pan: R 100%", "Pan: R 100%"},
        {-0.005f, "Pan: L 1%", "Pan: L 1%"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EditorReadouts::masterPanText(c.pan), c.master) << c.pan;
        EXPECT_EQ(EditorReadouts::singlePanText(c.pan), c.single) << c.pan;
    }

    EXPECT_EQ(EditorReadouts::depthText(0.125f), "Depth: 13%");
    EXPECT_EQ(EditorReadouts::depthText(0.0f), "Depth: 0%");
    EXPECT_EQ(EditorReadouts::depthText(1.0f), "Depth: 100%");
}

TEST(EditorReadouts, LowCutTexts)
{
    struct Case
    {
        double hz;
        const char* text;
    };
    const Case cases[] = {{0.0, "OFF"}, {0.4, "OFF"}, {0.5, "1 Hz"}, {119.5, "120 Hz"}, {2000.0, "2000 Hz"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(EditorReadouts::masterLowCutText(static_cast<float>(c.hz)), c.text) << c.hz;
        EXPECT_EQ(EditorReadouts::singleLowCutText(c.hz), c.text) << c.hz;
    }

    // The single view rounds the slider's double; the master view rounds the registry's float.
    EXPECT_EQ(EditorReadouts::singleLowCutText(2.49999999999), "2 Hz");
    EXPECT_EQ(EditorReadouts::masterLowCutText(static_cast<float>(2.49999999999)), "3 Hz");
}
