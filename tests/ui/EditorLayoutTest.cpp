/*
 * Tests the layout functions that turn a window size into component rectangles. The single and
 * master views are checked at fixed reference sizes, and a grid of small sizes is checked for
 * rectangles with negative width or height. Panel children are given in the panel's own
 * coordinates.
 */
#include "ui/EditorLayout.h"

#include <gtest/gtest.h>

using EditorLayout::Rect;

namespace
{
// Pairs a rectangle name with the computed and expected rectangles, so a failure says which one
// differs.
struct Expected
{
    const char* name;
    Rect actual, expected;
};

// Checks each case separately, so one wrong rectangle does not hide the others.
void expectAll(std::initializer_list<Expected> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected)
            << c.name << ": " << c.actual.toString() << " vs " << c.expected.toString();
}

// Zero is allowed, so a squeezed rectangle may collapse but never turn negative.
bool hasNoNegativeSize(Rect r)
{
    return r.getWidth() >= 0 && r.getHeight() >= 0;
}
} // namespace

// 500 by 590 is the single view's fixed size.
TEST(EditorLayout, SingleViewAtItsFixedSize)
{
    const auto l = EditorLayout::computeSingleView(500, 590);
    expectAll({
        {"xyPad", l.xyPad, {0, 0, 500, 500}},
        {"panSlider", l.panSlider, {70, 450, 360, 30}},
        {"depthSlider", l.depthSlider, {20, 70, 30, 360}},
        {"leftLabel", l.leftLabel, {70, 450, 30, 30}},
        {"rightLabel", l.rightLabel, {400, 450, 30, 30}},
        {"farLabel", l.farLabel, {20, 70, 30, 30}},
        {"nearLabel", l.nearLabel, {20, 400, 30, 30}},
        {"nameLabel", l.common.nameLabel, {150, 10, 200, 24}},
        {"viewToggleLabel", l.common.viewToggleLabel, {410, 10, 80, 20}},
        {"aboutCard", l.common.aboutCard, {0, 0, 500, 590}},
        {"listenMonoLabel", l.listenMonoLabel, {20, 10, 100, 20}},
        {"aboutLabel", l.aboutLabel, {20, 560, 100, 20}},
        {"depthReadout", l.depthReadout, {70, 484, 180, 16}},
        {"panReadout", l.panReadout, {250, 484, 180, 16}},
        {"lowCutLabel", l.lowCutLabel, {70, 518, 280, 18}},
        {"lowCutValueLabel", l.lowCutValueLabel, {350, 518, 80, 18}},
        {"lowCutSlider", l.lowCutSlider, {70, 542, 360, 22}},
    });
}

// Worked numbers: the sidebar is 184 wide and the pad starts 10 pixels later at x 194, so its
// width is 1200 - 194 - 10 = 996. The 420-pixel panel content is centred at (972 - 420) / 2 = 276.
TEST(EditorLayout, MasterViewAtDefaultSize)
{
    const auto l = EditorLayout::computeMasterView(1200, 700);
    expectAll({
        {"masterPad", l.masterPad, {194, 10, 996, 610}},
        {"masterSidebar", l.masterSidebar, {0, 0, 184, 700}},
        {"listenMonoLabel", l.listenMonoLabel, {204, 10, 100, 20}},
        {"aboutLabel", l.aboutLabel, {204, 670, 100, 20}},
        {"masterPanel", l.masterPanel, {206, 626, 972, 58}},
        {"masterDepthReadout", l.masterDepthReadout, {492, 590, 180, 18}},
        {"masterPanReadout", l.masterPanReadout, {712, 590, 180, 18}},
        {"masterLowCutLabel", l.masterLowCutLabel, {276, 8, 330, 18}},
        {"masterLowCutValueLabel", l.masterLowCutValueLabel, {606, 8, 90, 18}},
        {"masterLowCutSlider", l.masterLowCutSlider, {276, 32, 420, 22}},
        {"viewToggleLabel", l.common.viewToggleLabel, {1110, 10, 80, 20}},
        {"nameLabel", l.common.nameLabel, {500, 10, 200, 24}},
        {"aboutCard", l.common.aboutCard, {0, 0, 1200, 700}},
    });
}

// At 1000 wide the panel is 772 wide, so the same 420-pixel content starts at (772 - 420) / 2 =
// 176.
TEST(EditorLayout, MasterViewAtMinimumSizeKeepsPanelContentCentred)
{
    const auto l = EditorLayout::computeMasterView(1000, 640);
    expectAll({
        {"masterPad", l.masterPad, {194, 10, 796, 550}},
        {"masterPanel", l.masterPanel, {206, 566, 772, 58}},
        {"masterLowCutLabel", l.masterLowCutLabel, {176, 8, 330, 18}},
        {"masterLowCutValueLabel", l.masterLowCutValueLabel, {506, 8, 90, 18}},
        {"masterLowCutSlider", l.masterLowCutSlider, {176, 32, 420, 22}},
    });
}

// The widths and heights sit on both sides of the sizes where rows and columns run out. The slider
// must also end within the panel's height.
TEST(EditorLayout, BoundedQuantitiesNeverGoNegativeBelowTheLimits)
{
    for (int w : {0, 1, 30, 100, 183, 184, 185, 204, 228, 400})
        for (int h : {0, 1, 10, 19, 20, 30, 60, 89, 90, 120, 300})
        {
            const auto m = EditorLayout::computeMasterView(w, h);
            for (auto r : {m.masterPad, m.masterSidebar, m.masterPanel, m.masterLowCutLabel,
                           m.masterLowCutValueLabel, m.masterLowCutSlider})
                EXPECT_TRUE(hasNoNegativeSize(r)) << w << "x" << h << " master " << r.toString();
            EXPECT_LE(m.masterLowCutSlider.getBottom(), juce::jmax(0, m.masterPanel.getHeight()));

            const auto s = EditorLayout::computeSingleView(w, h);
            for (auto r : {s.xyPad, s.lowCutLabel, s.lowCutValueLabel, s.lowCutSlider})
                EXPECT_TRUE(hasNoNegativeSize(r)) << w << "x" << h << " single " << r.toString();
        }

    // A short master view squeezes the panel's rows from the bottom up: gap, caption, gap, slider.
    const auto squeezed = EditorLayout::computeMasterView(1000, 50);
    // At 50 high the panel keeps 18 pixels: the caption starts at 8 and takes the remaining 10,
    // and the slider starts at 18 with zero height.
    EXPECT_EQ(squeezed.masterPanel.getHeight(), 18);
    EXPECT_EQ(squeezed.masterLowCutLabel, Rect(176, 8, 330, 10));
    EXPECT_EQ(squeezed.masterLowCutSlider, Rect(176, 18, 420, 0));
}
