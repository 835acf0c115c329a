#include "ui/MasterTestSupport.h"
#include "ui/master/MasterXYPadComponent.h"

using namespace MasterTest;

namespace
{
constexpr float tolerance = 1.0e-5f;

// On a 500 x 400 pad the field is (40, 40, 420, 320): x = 250 + 210 pan, y = 360 - 320 depth.
const juce::Point<float> dotA{250.0f, 200.0f};  // pan 0, depth 0.5
const juce::Point<float> dotB{355.0f, 280.0f};  // pan 0.5, depth 0.25
const juce::Point<float> dotC{145.0f, 120.0f};  // pan -0.5, depth 0.75
const juce::Point<float> handle{250.0f, 21.0f}; // centre of the group handle
const juce::Point<float> emptySpot{420.0f, 100.0f};

class MasterXYPad : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        publish("a", "Vocal", 0.0f, 0.5f);
        publish("b", "Drums", 0.5f, 0.25f);
        publish("c", "Bass", -0.5f, 0.75f);
        pad.setSize(500, 400);
        refresh();
        render(pad); // the handle can be hit once it has been painted
    }

    void refresh() { pad.updateFromSnapshot(registry->getSnapshot()); }

    std::set<juce::String> selectedInRegistry() const
    {
        std::set<juce::String> ids;
        for (const auto& [id, status] : registry->getSnapshot())
            if (status.selected)
                ids.insert(id);
        return ids;
    }

    // The only command taken for the id, checked to be a plain move.
    StatusCommand onlyCommandFor(const juce::String& id)
    {
        auto commands = takeCommands(id);
        EXPECT_EQ(commands.size(), 1u) << id;
        if (commands.empty())
            return {};
        const auto c = commands.front();
        EXPECT_TRUE(c.hasPanDepth);
        EXPECT_FALSE(c.hasName);
        EXPECT_LT(c.sideLowCutHz, 0.0f);
        EXPECT_GT(c.postedAtMs, 0.0);
        return c;
    }

    void expectNoCommands()
    {
        for (auto id : {"a", "b", "c"})
            EXPECT_TRUE(takeCommands(id).empty()) << id;
    }

    MasterXYPadComponent pad;
    MouseDriver mouse{pad};
};

using Ids = std::set<juce::String>;
} // namespace

TEST_F(MasterXYPad, PressHitsADotCloserThan30Px)
{
    mouse.click(dotA + juce::Point<float>(0.0f, 30.0f));
    EXPECT_EQ(pad.getSelectedIds(), Ids{});

    mouse.click(dotA + juce::Point<float>(0.0f, 29.9f));
    EXPECT_EQ(pad.getSelectedIds(), Ids{"a"});
    EXPECT_EQ(selectedInRegistry(), Ids{"a"});
}

TEST_F(MasterXYPad, ShiftAddsAndAPressNeverDeselects)
{
    mouse.click(dotA);
    mouse.click(dotB, MouseDriver::shift());
    EXPECT_EQ(pad.getSelectedIds(), (Ids{"a", "b"}));

    mouse.click(dotA); // already selected: the multiple selection stays
    mouse.click(dotB, MouseDriver::shift());
    EXPECT_EQ(pad.getSelectedIds(), (Ids{"a", "b"}));
    EXPECT_EQ(selectedInRegistry(), (Ids{"a", "b"}));

    mouse.click(dotC);
    EXPECT_EQ(pad.getSelectedIds(), Ids{"c"});
    EXPECT_EQ(selectedInRegistry(), Ids{"c"});

    mouse.click(emptySpot, MouseDriver::shift()); // Shift on empty space still clears
    EXPECT_EQ(pad.getSelectedIds(), Ids{});
    EXPECT_EQ(selectedInRegistry(), Ids{});
    expectNoCommands();
}

TEST_F(MasterXYPad, DraggingASelectedDotMovesTheWholeSelection)
{
    mouse.click(dotA);
    mouse.click(dotB, MouseDriver::shift());

    mouse.press(dotA);
    mouse.drag(dotA + juce::Point<float>(21.0f, -32.0f));
    auto a = onlyCommandFor("a");
    auto b = onlyCommandFor("b");
    EXPECT_NEAR(a.pan, 0.1f, tolerance);
    EXPECT_NEAR(a.depth, 0.6f, tolerance);
    EXPECT_NEAR(b.pan, 0.6f, tolerance);
    EXPECT_NEAR(b.depth, 0.35f, tolerance);
    EXPECT_TRUE(takeCommands("c").empty());

    // Back on the press point: nothing to move.
    mouse.drag(dotA);
    expectNoCommands();
    mouse.release(dotA);
}

TEST_F(MasterXYPad, DotDragIsPinnedAtTheEdgesAndShiftKeepsTheLargerAxis)
{
    mouse.click(dotA);

    struct Case
    {
        juce::Point<float> delta;
        bool shift;
        float pan, depth;
    } cases[] = {{{-900.0f, -900.0f}, false, -1.0f, 1.0f},
                 {{900.0f, 900.0f}, false, 1.0f, 0.0f},
                 {{42.0f, -42.0f}, true, 0.2f, 0.5f},
                 {{42.0f, 42.0f}, true, 0.2f, 0.5f},
                 {{-21.0f, 64.0f}, true, 0.0f, 0.3f}};
    for (const auto& c : cases)
    {
        mouse.press(dotA);
        mouse.drag(dotA + c.delta, c.shift ? MouseDriver::shift() : juce::ModifierKeys());
        mouse.release(dotA + c.delta);
        const auto command = onlyCommandFor("a");
        EXPECT_NEAR(command.pan, c.pan, tolerance) << c.delta.toString();
        EXPECT_NEAR(command.depth, c.depth, tolerance) << c.delta.toString();
    }
}

TEST_F(MasterXYPad, DotDragSkipsInstancesThatLeftOrWereHidden)
{
    mouse.click(dotA);
    mouse.click(dotB, MouseDriver::shift());
    mouse.click(dotC, MouseDriver::shift());

    registry->removeInstance("b");
    registry->toggleShown("c");
    refresh();

    mouse.press(dotA);
    mouse.drag(dotA + juce::Point<float>(10.0f, 0.0f));
    EXPECT_EQ(takeCommands("a").size(), 1u);
    EXPECT_TRUE(takeCommands("b").empty());
    EXPECT_TRUE(takeCommands("c").empty());
}

TEST_F(MasterXYPad, LassoSelectsDotsOnItsEdgesAndReplacesTheSelection)
{
    mouse.click(dotC);

    // From outside the field to exactly A's position: clipped, and A lies on its corner.
    mouse.press({5.0f, 390.0f});
    mouse.drag(dotA);
    EXPECT_EQ(pad.getSelectedIds(), Ids{"a"});
    mouse.drag({355.0f, 200.0f}); // A on the top edge, B on the right edge
    EXPECT_EQ(pad.getSelectedIds(), (Ids{"a", "b"}));
    mouse.drag({300.0f, 390.0f}); // shrinking the lasso drops them again
    EXPECT_EQ(pad.getSelectedIds(), Ids{});
    mouse.release({300.0f, 390.0f});
    EXPECT_EQ(selectedInRegistry(), Ids{});

    // A lasso wholly outside the field selects nothing, even next to a dot on the edge.
    publish("d", "Edge", -1.0f, 0.0f); // at (40, 360)
    refresh();
    mouse.press({0.0f, 370.0f});
    mouse.drag({60.0f, 395.0f});
    EXPECT_EQ(pad.getSelectedIds(), Ids{});
    mouse.drag({60.0f, 360.0f});
    EXPECT_EQ(pad.getSelectedIds(), Ids{"d"});
    mouse.release({60.0f, 360.0f});
    expectNoCommands();
}

TEST_F(MasterXYPad, LassoNeverAddsToAnEarlierSelectionAndIgnoresHiddenDots)
{
    mouse.click(dotA);
    registry->toggleShown("c");
    refresh();

    mouse.press({60.0f, 60.0f}, MouseDriver::shift());
    mouse.drag({450.0f, 350.0f}, MouseDriver::shift());
    EXPECT_EQ(pad.getSelectedIds(), (Ids{"a", "b"}));
    mouse.drag({300.0f, 350.0f});
    EXPECT_EQ(pad.getSelectedIds(), Ids{"a"});
    EXPECT_EQ(selectedInRegistry(), Ids{"a"});
}

TEST_F(MasterXYPad, EmptyOrHiddenPadOnlyEverLassos)
{
    for (auto id : {"a", "b", "c"})
        registry->toggleShown(id);
    refresh();

    mouse.press(dotA);
    mouse.drag({460.0f, 360.0f});
    EXPECT_EQ(pad.getSelectedIds(), Ids{});
    mouse.release({460.0f, 360.0f});
    expectNoCommands();
}

TEST_F(MasterXYPad, HandleIgnoresMovesInsideTheDeadZoneAndPostsNothingWhenTheAxisIsFixed)
{
    mouse.press(handle);
    mouse.drag(handle + juce::Point<float>(2.9f, -2.9f));
    mouse.drag(handle + juce::Point<float>(2.0f, 3.0f)); // fixes the vertical axis
    expectNoCommands();

    // 150 px up from where the axis was fixed doubles every captured depth, capped at 1.
    mouse.drag(handle + juce::Point<float>(2.0f, 3.0f - 150.0f));
    EXPECT_NEAR(pad.getDepthZoom(), 2.0f, tolerance);
    EXPECT_NEAR(pad.getPanZoom(), 1.0f, tolerance);
    auto a = onlyCommandFor("a");
    auto b = onlyCommandFor("b");
    auto c = onlyCommandFor("c");
    EXPECT_NEAR(a.depth, 1.0f, tolerance);
    EXPECT_NEAR(b.depth, 0.5f, tolerance);
    EXPECT_NEAR(c.depth, 1.0f, tolerance);
    EXPECT_NEAR(a.pan, 0.0f, tolerance); // the other axis keeps the instances' current values
    EXPECT_NEAR(b.pan, 0.5f, tolerance);
    EXPECT_NEAR(c.pan, -0.5f, tolerance);

    // Far down: every depth goes to 0, and a move that changes no zoom still posts.
    mouse.drag({0.0f, 3000.0f});
    EXPECT_NEAR(pad.getDepthZoom(), 0.0f, tolerance);
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.0f, tolerance);
    mouse.drag({100.0f, 3000.0f});
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.0f, tolerance);
    mouse.release({100.0f, 3000.0f});
}

TEST_F(MasterXYPad, HandleDragAlongPanAndWithShiftAlongBoth)
{
    mouse.press(handle);
    mouse.drag(handle + juce::Point<float>(3.0f, 3.0f)); // horizontal
    mouse.drag(handle + juce::Point<float>(3.0f - 150.0f, 3.0f));
    EXPECT_NEAR(pad.getPanZoom(), 0.0f, tolerance); // every pan centred
    for (auto id : {"a", "b", "c"})
        EXPECT_NEAR(onlyCommandFor(id).pan, 0.0f, tolerance) << id;

    mouse.drag(handle + juce::Point<float>(3.0f, 3.0f - 75.0f), MouseDriver::shift());
    EXPECT_NEAR(pad.getPanZoom(), 1.0f, tolerance);
    EXPECT_NEAR(pad.getDepthZoom(), 1.5f, tolerance);
    const auto b = onlyCommandFor("b");
    EXPECT_NEAR(b.pan, 0.5f, tolerance);
    EXPECT_NEAR(b.depth, 0.375f, tolerance);

    // Shift once held keeps both axes until the release.
    mouse.drag(handle + juce::Point<float>(3.0f, 3.0f - 150.0f));
    EXPECT_NEAR(pad.getDepthZoom(), 2.0f, tolerance);
    mouse.release(handle);
}

TEST_F(MasterXYPad, HandleDragShiftAtTheFirstMoveFixesBothAxes)
{
    mouse.press(handle);
    mouse.drag(handle + juce::Point<float>(0.0f, -3.0f), MouseDriver::shift());
    expectNoCommands();
    mouse.drag(handle + juce::Point<float>(150.0f, -3.0f));
    EXPECT_NEAR(pad.getPanZoom(), 2.0f, tolerance);
    EXPECT_NEAR(pad.getDepthZoom(), 1.0f, tolerance);
    EXPECT_NEAR(onlyCommandFor("b").pan, 1.0f, tolerance);
}

TEST_F(MasterXYPad, CaptureCarriesOverWhileTheShownSetStaysTheSame)
{
    auto dragUp = [this](float pixels)
    {
        mouse.press(handle);
        mouse.drag(handle + juce::Point<float>(0.0f, -3.0f));
        mouse.drag(handle + juce::Point<float>(0.0f, -3.0f - pixels));
        mouse.release(handle);
    };

    dragUp(75.0f);
    EXPECT_NEAR(pad.getDepthZoom(), 1.5f, tolerance);
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.375f, tolerance);
    takeCommands("a");
    takeCommands("c");

    // The instances apply the commands; the next drag still scales what was captured.
    publish("b", "Drums", 0.5f, 0.375f);
    refresh();
    dragUp(75.0f);
    EXPECT_NEAR(pad.getDepthZoom(), 2.0f, tolerance);
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.5f, tolerance);
    takeCommands("a");
    takeCommands("c");

    // Hiding one instance changes the shown set: a fresh capture with zooms at 1.
    registry->toggleShown("c");
    refresh();
    dragUp(75.0f);
    EXPECT_NEAR(pad.getDepthZoom(), 1.5f, tolerance);
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.5625f, tolerance);
    EXPECT_TRUE(takeCommands("c").empty());
    takeCommands("a");

    // A press on a dot forgets the capture as well.
    mouse.click(dotA);
    EXPECT_NEAR(pad.getDepthZoom(), 1.0f, tolerance);
    dragUp(75.0f);
    EXPECT_NEAR(onlyCommandFor("b").depth, 0.5625f, tolerance);
    takeCommands("a");

    // So does the editor's view switch.
    pad.resetGroupState();
    EXPECT_NEAR(pad.getDepthZoom(), 1.0f, tolerance);
    EXPECT_NEAR(pad.getPanZoom(), 1.0f, tolerance);
}

TEST_F(MasterXYPad, HandleDragPostsOnlyForCapturedInstancesStillPresentAndShown)
{
    mouse.press(handle);
    mouse.drag(handle + juce::Point<float>(0.0f, 3.0f));

    publish("d", "New", 0.25f, 0.25f); // not captured
    registry->removeInstance("b");
    registry->toggleShown("c");
    refresh();

    mouse.drag(handle + juce::Point<float>(0.0f, -10.0f));
    EXPECT_EQ(takeCommands("a").size(), 1u);
    EXPECT_TRUE(takeCommands("b").empty());
    EXPECT_TRUE(takeCommands("c").empty());
    EXPECT_TRUE(takeCommands("d").empty());

    // Shown again before the next event: it was captured, so it is steered again.
    registry->toggleShown("c");
    refresh();
    mouse.drag(handle + juce::Point<float>(0.0f, -20.0f));
    EXPECT_EQ(takeCommands("c").size(), 1u);
}

TEST_F(MasterXYPad, HandleCannotBeHitBeforeThePadIsPainted)
{
    MasterXYPadComponent fresh;
    fresh.setSize(500, 400);
    fresh.updateFromSnapshot(registry->getSnapshot());
    EXPECT_TRUE(fresh.getGroupHandleBounds().isEmpty());

    MouseDriver freshMouse(fresh);
    freshMouse.press(handle);
    freshMouse.drag(handle + juce::Point<float>(0.0f, -100.0f));
    freshMouse.release(handle);
    expectNoCommands();
    EXPECT_NEAR(fresh.getDepthZoom(), 1.0f, tolerance);
}

TEST_F(MasterXYPad, SelectionIsThePadsOwnEvenWhenAnotherEditorChangesTheRegistry)
{
    mouse.click(dotA);
    registry->clearSelection(); // another master view selected nothing
    registry->setSelected("b");

    mouse.press(dotA);
    mouse.drag(dotA + juce::Point<float>(21.0f, 0.0f));
    EXPECT_EQ(takeCommands("a").size(), 1u);
    EXPECT_TRUE(takeCommands("b").empty());
}
