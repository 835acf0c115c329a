#include "ui/editor/EditorLayout.h"

#include "ui/LayoutTables.h"

#include <gtest/gtest.h>

using EditorLayout::Rect;

namespace
{
template <typename Layout> void expectTable(const Layout& layout, const std::vector<LayoutTables::Row>& table)
{
    const auto rects = LayoutTables::byName(layout);
    for (const auto& row : table)
    {
        const auto actual = rects.at(row.name);
        EXPECT_EQ(actual, row.rect) << row.name << ": " << actual.toString();
    }
}

bool hasNoNegativeSize(Rect r)
{
    return r.getWidth() >= 0 && r.getHeight() >= 0;
}
} // namespace

TEST(EditorLayout, ReferenceSizes)
{
    expectTable(EditorLayout::computeSingleView(500, 590), LayoutTables::singleViewAt500x590);
    expectTable(EditorLayout::computeMasterView(1200, 700), LayoutTables::masterViewAt1200x700);
    expectTable(EditorLayout::computeMasterView(1000, 640), LayoutTables::masterViewAt1000x640);
}

// The header keeps to the window: at legal sizes (and in a window wider than the layout) it stays
// where the tables have it; in a window held under the minimum it moves in with the window's edge.
TEST(EditorLayout, HeaderKeepsToTheWindow)
{
    struct Case
    {
        int w, h, windowWidth;
        Rect nameLabel, viewToggleLabel;
    };
    const Case cases[] = {
        {500, 590, 500, {150, 10, 200, 24}, {410, 10, 80, 20}},
        {1200, 700, 1200, {500, 10, 200, 24}, {1110, 10, 80, 20}},
        {2400, 1200, 2600, {1100, 10, 200, 24}, {2310, 10, 80, 20}},
        {500, 590, 800, {150, 10, 200, 24}, {410, 10, 80, 20}},  // a host's frame wider than the single view
        {1000, 640, 900, {350, 10, 200, 24}, {810, 10, 80, 20}}, // Ardour maximised on a 900 px screen
        {1000, 640, 800, {300, 10, 200, 24}, {710, 10, 80, 20}},
        {500, 590, 400, {100, 10, 200, 24}, {310, 10, 80, 20}},
    };
    for (const auto& c : cases)
    {
        const auto common = EditorLayout::computeCommon(c.w, c.h, c.windowWidth);
        const auto where =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.windowWidth);
        EXPECT_EQ(common.nameLabel, c.nameLabel) << where << ": " << common.nameLabel.toString();
        EXPECT_EQ(common.viewToggleLabel, c.viewToggleLabel)
            << where << ": " << common.viewToggleLabel.toString();
        EXPECT_EQ(common.aboutCard, Rect(0, 0, c.w, c.h)) << where;
    }
}

TEST(EditorLayout, BoundedQuantitiesNeverGoNegativeBelowTheLimits)
{
    for (int w : {0, 1, 30, 100, 183, 184, 185, 204, 228, 400})
        for (int h : {0, 1, 10, 19, 20, 30, 60, 89, 90, 120, 300})
        {
            const auto m = EditorLayout::computeMasterView(w, h);
            for (auto r : {m.masterPad, m.masterSidebar, m.masterPanel, m.masterLowCutLabel,
                           m.masterLowCutValueLabel, m.masterLowCutSlider})
                EXPECT_TRUE(hasNoNegativeSize(r)) << w << "x" << h << " master " << r.toString();
            EXPECT_LE(m.masterLowCutSlider.getBottom(), m.masterPanel.getHeight());

            const auto s = EditorLayout::computeSingleView(w, h);
            for (auto r : {s.xyPad, s.lowCutLabel, s.lowCutValueLabel, s.lowCutSlider})
                EXPECT_TRUE(hasNoNegativeSize(r)) << w << "x" << h << " single " << r.toString();
        }

    // A short master view squeezes the panel's rows from the bottom up: slider, gap, caption.
    const auto squeezed = EditorLayout::computeMasterView(1000, 50);
    EXPECT_EQ(squeezed.masterPanel.getHeight(), 18);
    EXPECT_EQ(squeezed.masterLowCutLabel, Rect(176, 8, 330, 10));
    EXPECT_EQ(squeezed.masterLowCutSlider, Rect(176, 18, 420, 0));
}
