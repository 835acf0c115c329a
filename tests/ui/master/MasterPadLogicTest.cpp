/*
 * Unit tests pin down the pure geometry and gesture rules behind the master pad, all on a 500 x
 * 400 pad whose field is (40, 40, 420, 320), with pan -1..1 running left to right and depth 0..1
 * running bottom to top. They cover the mapping both ways with clamping at the edges, the 30 px
 * dot hit test, and the clipped lasso that includes its edges. They also pin the 3 px dead zone
 * before the group handle fixes an axis, zoom steps of 150 px per unit clamped to 0..10, and Shift
 * axis locking. The rest checks the plain move command, the handle and arm alphas, and where track
 * names are placed.
 */
#include "ui/master/MasterPadLogic.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MasterPadLogic;

namespace
{
const juce::Rectangle<float> area{40.0f, 40.0f, 420.0f, 320.0f}; // a 500 x 400 pad

// Builds a status with only pan, depth and shown set; dots are shown unless the caller passes
// false.
InstanceStatus at(float pan, float depth, bool shown = true)
{
    InstanceStatus s;
    s.pan = pan;
    s.depth = depth;
    s.shown = shown;
    return s;
}
} // namespace

TEST(MasterPadLogic, AreaIsInsetBy40AndNeverNegative)
{
    EXPECT_EQ(padAreaFor(500, 400), area);
    // A zero-sized pad keeps the 40 px offset but clamps width and height at 0 instead of going to
    // -80.
    EXPECT_EQ(padAreaFor(0, 0), (juce::Rectangle<float>{40.0f, 40.0f, 0.0f, 0.0f}));
    // Only the width would be negative here (60 - 80), so only it clamps; the height keeps 100 -
    // 80 = 20.
    EXPECT_EQ(padAreaFor(60, 100), (juce::Rectangle<float>{40.0f, 40.0f, 0.0f, 20.0f}));
}

TEST(MasterPadLogic, MappingRoundTripsAndPinsToTheEdges)
{
    EXPECT_EQ(padPosition(area, -1.0f, 1.0f), juce::Point<float>(40.0f, 40.0f));
    // Pan 0 lands mid-width at 40 + 210, and depth 0 lands on the bottom edge at 40 + 320.
    EXPECT_EQ(padPosition(area, 0.0f, 0.0f), juce::Point<float>(250.0f, 360.0f));
    EXPECT_EQ(padPosition(area, 1.0f, 0.5f), juce::Point<float>(460.0f, 200.0f));

    struct Case
    {
        juce::Point<float> point;
        float pan, depth;
    } cases[] = {{{250.0f, 200.0f}, 0.0f, 0.5f},
                 {{-500.0f, -500.0f}, -1.0f, 1.0f},
                 {{900.0f, 900.0f}, 1.0f, 0.0f},
                 {{355.0f, 40.0f}, 0.5f, 1.0f}};
    // Each point maps back through pan = (x - 250) / 210 and depth = (360 - y) / 320, clamped to
    // -1..1 and 0..1; e.g. (355, 40) gives 0.5 and 1, and the far-off points pin to opposite
    // corners.
    for (const auto& c : cases)
    {
        const auto value = panDepthAt(area, c.point);
        ASSERT_TRUE(value.has_value());
        EXPECT_FLOAT_EQ(value->pan, c.pan) << c.point.toString();
        EXPECT_FLOAT_EQ(value->depth, c.depth) << c.point.toString();
    }

    // A pad without area gives no value rather than 0 / 0.
    EXPECT_FALSE(panDepthAt(padAreaFor(80, 400), {40.0f, 100.0f}).has_value());
}

TEST(MasterPadLogic, DotHitIsTheNearestShownDotUnder30PxWithTiesToTheSmallerId)
{
    // "b" at x 236.875 and "a" at x 263.125, both at y 200; "c" hidden on top of "b".
    const Snapshot dots{
        {"b", at(-0.0625f, 0.5f)}, {"a", at(0.0625f, 0.5f)}, {"c", at(-0.0625f, 0.5f, false)}};

    // A hit 29.9 px below b returns b, and the hidden c at the same spot is never chosen over it.
    EXPECT_EQ(findDotAt(dots, area, {236.875f, 229.9f}), "b");
    // Exactly 30 px away misses, so the radius is strict.
    EXPECT_EQ(findDotAt(dots, area, {236.875f, 230.0f}), "");
    EXPECT_EQ(findDotAt(dots, area, {250.0f, 200.0f}), "a"); // equidistant: the smaller id wins
    // One pixel left of the midpoint, b is 12.125 px away and a is 14.125 px, so the nearer dot
    // wins.
    EXPECT_EQ(findDotAt(dots, area, {249.0f, 200.0f}), "b");
    EXPECT_EQ(findDotAt({}, area, {250.0f, 200.0f}), "");
    // A pad holding only hidden dots behaves like an empty one.
    EXPECT_EQ(findDotAt({{"c", at(0.0f, 0.5f, false)}}, area, {250.0f, 200.0f}), "");
}

TEST(MasterPadLogic, LassoIsClippedToTheAreaAndInclusiveOnItsEdges)
{
    // Corners may come in either order, and the rectangle is normalised from them.
    EXPECT_EQ(lassoRectangle({300.0f, 300.0f}, {100.0f, 100.0f}, area),
              (juce::Rectangle<float>{100.0f, 100.0f, 200.0f, 200.0f}));
    // Clipping moves the top-left to the field's corner (40, 40), leaving 300 - 40 by 250 - 40.
    EXPECT_EQ(lassoRectangle({0.0f, 0.0f}, {300.0f, 250.0f}, area),
              (juce::Rectangle<float>{40.0f, 40.0f, 260.0f, 210.0f}));
    // Touching the bottom edge leaves a line; lying beyond it leaves nothing.
    EXPECT_EQ(lassoRectangle({0.0f, 360.0f}, {60.0f, 390.0f}, area),
              (juce::Rectangle<float>{40.0f, 360.0f, 20.0f, 0.0f}));
    EXPECT_EQ(lassoRectangle({0.0f, 370.0f}, {60.0f, 390.0f}, area), juce::Rectangle<float>());

    const juce::Rectangle<float> lasso{100.0f, 100.0f, 50.0f, 20.0f};
    EXPECT_TRUE(lassoContains(lasso, {100.0f, 100.0f}));
    EXPECT_TRUE(lassoContains(lasso, {150.0f, 120.0f}));
    // The right edge at x 150 counts but anything past it does not, so the bounds are closed on
    // all four sides.
    EXPECT_FALSE(lassoContains(lasso, {150.1f, 120.0f}));
    EXPECT_FALSE(lassoContains(lasso, {100.0f, 99.9f}));
    // Even the zero-height lasso from the edge case above contains the points on its line.
    EXPECT_TRUE(lassoContains({40.0f, 360.0f, 20.0f, 0.0f}, {40.0f, 360.0f}));
}

TEST(MasterPadLogic, GroupAxisWaitsFor3PxThenFollowsTheLargerMove)
{
    const juce::Point<float> press{250.0f, 21.0f};
    struct Case
    {
        float dx, dy;
        bool shift;
        GroupAxis axis;
    } cases[] = {{2.9f, 2.9f, false, axisNone},        {2.9f, -2.9f, true, axisNone},
                 {3.0f, 3.0f, false, axisHorizontal},  {2.0f, 3.0f, false, axisVertical},
                 {-3.0f, 0.0f, false, axisHorizontal}, {0.0f, -3.0f, false, axisVertical},
                 {3.0f, 3.0f, true, axisBoth},         {0.0f, 40.0f, true, axisBoth}};
    // Both components under 3 px give no axis, even though (2.9, 2.9) lies about 4.1 px away, so
    // the larger component, not the distance, must reach 3, and Shift does not skip this wait.
    // Past it, Shift chooses both axes, equal components pick horizontal, and otherwise the larger
    // component decides.
    for (const auto& c : cases)
        EXPECT_EQ(groupAxisFor(press, press + juce::Point<float>(c.dx, c.dy), c.shift), c.axis)
            << c.dx << ", " << c.dy << (c.shift ? " with Shift" : "");
}

TEST(MasterPadLogic, ZoomStepsAre150PxPerUnitAndStayWithin0To10)
{
    EXPECT_FLOAT_EQ(depthZoomAfter(1.0f, -150.0f), 2.0f); // up raises depth
    // 75 px down takes half a unit off.
    EXPECT_FLOAT_EQ(depthZoomAfter(1.0f, 75.0f), 0.5f);
    // 1 - 400 / 150 is about -1.67, which clamps to 0.
    EXPECT_FLOAT_EQ(depthZoomAfter(1.0f, 400.0f), 0.0f);
    // 9.5 + 1 would exceed the ceiling, so it stops at 10.
    EXPECT_FLOAT_EQ(depthZoomAfter(9.5f, -150.0f), 10.0f);
    EXPECT_FLOAT_EQ(panZoomAfter(1.0f, 150.0f), 2.0f); // right raises pan
    EXPECT_FLOAT_EQ(panZoomAfter(1.0f, -150.0f), 0.0f);
    // Already at a bound, a move further out leaves the zoom there.
    EXPECT_FLOAT_EQ(panZoomAfter(0.0f, -30.0f), 0.0f);
    EXPECT_FLOAT_EQ(panZoomAfter(10.0f, 30.0f), 10.0f);
}

TEST(MasterPadLogic, ShiftKeepsTheLargerComponentAndHorizontalOnATie)
{
    // Equal magnitudes keep the horizontal component, and the kept component keeps its sign.
    EXPECT_EQ(lockToLargerAxis({5.0f, -5.0f}), juce::Point<float>(5.0f, 0.0f));
    EXPECT_EQ(lockToLargerAxis({-4.0f, 6.0f}), juce::Point<float>(0.0f, 6.0f));
    EXPECT_EQ(lockToLargerAxis({7.0f, 1.0f}), juce::Point<float>(7.0f, 0.0f));
}

TEST(MasterPadLogic, MoveCommandSetsPanAndDepthOnly)
{
    // The clock is read before the call so postedAtMs can be checked to be stamped at or after it.
    const auto before = juce::Time::getMillisecondCounterHiRes();
    const auto c = makeMoveCommand("abc", -0.25f, 0.75f);
    EXPECT_EQ(c.targetId, "abc");
    EXPECT_TRUE(c.hasPanDepth);
    EXPECT_FLOAT_EQ(c.pan, -0.25f);
    EXPECT_FLOAT_EQ(c.depth, 0.75f);
    // A negative low cut and hasName false are what mark those fields as untouched by a move.
    EXPECT_LT(c.sideLowCutHz, 0.0f);
    EXPECT_FALSE(c.hasName);
    EXPECT_TRUE(c.newName.isEmpty());
    EXPECT_GE(c.postedAtMs, before);
}

TEST(MasterPadLogic, HandleSitsAboveThePadAndShowsOnlyTheDraggedArms)
{
    // The handle is a 36 px square centred on x 250 with its top at 3, so its centre (250, 21)
    // sits just above the field, which starts at y 40.
    EXPECT_EQ(groupHandleBoundsFor(500.0f, area), (juce::Rectangle<float>{232.0f, 3.0f, 36.0f, 36.0f}));

    struct Case
    {
        bool dragging;
        int axis;
        float vertical, horizontal;
    } cases[] = {{false, axisNone, 0.65f, 0.65f},     {true, axisNone, 0.65f, 0.65f},
                 {false, axisVertical, 0.65f, 0.65f}, {true, axisVertical, 1.0f, 0.0f},
                 {true, axisHorizontal, 0.0f, 1.0f},  {true, axisBoth, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        // Idle or still in the dead zone, both arms show at 0.65. Once an axis is fixed, its arm
        // goes to 1 and the other to 0, and Shift sets both to 1.
        const auto alphas = armAlphas(c.dragging, c.axis);
        EXPECT_FLOAT_EQ(alphas.vertical, c.vertical) << c.dragging << " " << c.axis;
        EXPECT_FLOAT_EQ(alphas.horizontal, c.horizontal) << c.dragging << " " << c.axis;
    }
}

TEST(MasterPadLogic, NamesSitRightOfTheDot)
{
    // The box starts 8 px right of and 10 px above the dot, so 250.7 and 200.9 become 258 and 190,
    // with an 80 x 15 size.
    EXPECT_EQ(trackNameBounds({250.7f, 200.9f}), (juce::Rectangle<int>{258, 190, 80, 15}));
    EXPECT_EQ(trackNameBounds({-9.5f, 5.0f}),
              (juce::Rectangle<int>{-1, -5, 80, 15})); // truncated toward zero
}
