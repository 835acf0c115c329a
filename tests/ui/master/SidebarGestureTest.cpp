/*
 * Tests of the master sidebar that go through the registry: each test publishes instances, calls
 * refresh to build the rows from a snapshot, then uses mouse presses, drags and clicks and checks
 * both the registry entries and the row widgets. Row geometry is compared with
 * SidebarLayout::rowBounds, and content height is always 27 per row plus 19. The gesture tests
 * show that the column is fixed at the press and that no row switches twice in one gesture. They
 * also show that some registry changes reach labels and buttons only at the next refresh.
 */
#include "ui/SidebarTestSupport.h"
#include "ui/master/MasterXYPadComponent.h"

using namespace MasterTest;
using namespace SidebarTest;

namespace
{
class Sidebar : public SidebarFixture
{
protected:
    // Four instances published in the order d, b, c, a, so that row order and id order differ.
    void publishFour()
    {
        for (auto id : {"d", "b", "c", "a"})
            publish(id, juce::String("Track ") + id);
        // Rows exist only after a refresh, so every test that calls this starts from four built
        // rows.
        refresh();
    }
};
} // namespace

TEST_F(Sidebar, EmptyRegistryGivesNoRows)
{
    refresh();
    EXPECT_EQ(sidebar.getNumRows(), 0);
    // With no rows the content is only the 19-pixel base that every other height check adds to 27
    // per row.
    EXPECT_EQ(sidebar.getContent().getHeight(), 19);
}

TEST_F(Sidebar, RowsFollowCreationOrderWithTheirGeometryAndState)
{
    publishFour();
    registry->toggleShown("b");
    registry->toggleMute("c");
    registry->toggleSolo("a");
    registry->setSelected("d");
    refresh();

    EXPECT_EQ(rowNames(), juce::StringArray({"Track d", "Track b", "Track c", "Track a"}));
    // 27 × 4 + 19 = 127 pixels for the four rows.
    EXPECT_EQ(sidebar.getContent().getHeight(), 27 * 4 + 19);
    EXPECT_EQ(sidebar.getContent().getWidth(), 184);

    for (int row = 0; row < 4; ++row)
    {
        const auto bounds = SidebarLayout::rowBounds(row);
        EXPECT_EQ(sidebar.getLabel(row).getBounds(), bounds.label);
        EXPECT_EQ(sidebar.getMuteButton(row).getBounds(), bounds.mute);
        EXPECT_EQ(sidebar.getSoloButton(row).getBounds(), bounds.solo);
        EXPECT_EQ(sidebar.getSelectionDot(row).getBounds(), bounds.dot);
        EXPECT_EQ(sidebar.getMuteButton(row).instanceId, sidebar.getLabel(row).instanceId);
    }
    // Row 1's label at y 36 with a 27-pixel pitch puts row 0 at y 9, the same 9 the press spots
    // further down start from.
    EXPECT_EQ(SidebarLayout::rowBounds(1).label, (juce::Rectangle<int>{16, 36, 100, 23}));

    // Row 0 ("d") is shown and painted 0xff808080; row 1 ("b") was toggled hidden and is painted
    // 0xff555555.
    EXPECT_EQ(sidebar.getLabel(0).findColour(juce::Label::backgroundColourId), juce::Colour(0xff808080));
    EXPECT_EQ(sidebar.getLabel(1).findColour(juce::Label::backgroundColourId), juce::Colour(0xff555555));
    EXPECT_FALSE(sidebar.getLabel(1).shown);
    EXPECT_TRUE(sidebar.getMuteButton(2).getToggleState());
    EXPECT_TRUE(sidebar.getSoloButton(3).getToggleState());
    EXPECT_FALSE(sidebar.getSoloButton(2).getToggleState());
    EXPECT_TRUE(sidebar.getSelectionDot(0).selected);
    EXPECT_FALSE(sidebar.getSelectionDot(1).selected);
}

TEST_F(Sidebar, RowsCloseUpAndReturningInstancesMoveToTheEnd)
{
    publishFour();

    auto withoutB = registry->getSnapshot();
    withoutB.erase("b"); // listed by the registry but missing from this snapshot
    // The snapshot is passed in directly instead of through refresh, so the rows follow the
    // snapshot given and not the registry's own list.
    sidebar.updateFromSnapshot(withoutB);
    EXPECT_EQ(rowNames(), juce::StringArray({"Track d", "Track c", "Track a"}));
    EXPECT_EQ(sidebar.getLabel(1).getBounds(), SidebarLayout::rowBounds(1).label);
    EXPECT_EQ(sidebar.getContent().getHeight(), 27 * 3 + 19);

    registry->removeInstance("d");
    publish("d", "Track d");
    refresh();
    // "d" was removed and published again, so it moves to the end; "b" was only missing from one
    // snapshot and takes its old place again.
    EXPECT_EQ(rowNames(), juce::StringArray({"Track b", "Track c", "Track a", "Track d"}));
}

// While the list of instances stays the same the rows are updated where they are; they must show
// exactly what rows built afresh from the same snapshot show.
TEST_F(Sidebar, AnUnchangedListIsUpdatedInPlaceAndShowsWhatARebuildWould)
{
    publishFour();
    // These addresses are kept so the test can prove that the next two refreshes reuse the same
    // components instead of building new ones.
    const auto* firstLabel = &sidebar.getLabel(0);
    const auto* lastDot = &sidebar.getSelectionDot(3);

    publish("b", "Renamed b");
    registry->toggleShown("b");
    registry->toggleMute("c");
    registry->toggleSolo("a");
    registry->setSelected("d");
    refresh();
    // The next tick switches some of it back and some further: every row must follow.
    registry->toggleShown("b");
    registry->toggleMute("c");
    registry->toggleMute("a"); // clears a's solo
    registry->clearSelection();
    registry->setSelected("a");
    refresh();

    EXPECT_EQ(&sidebar.getLabel(0), firstLabel);
    EXPECT_EQ(&sidebar.getSelectionDot(3), lastDot);

    // A second sidebar of the same size is built once from the final snapshot; every property
    // compared row by row must match the sidebar that was updated in place.
    MasterSidebarComponent rebuilt;
    rebuilt.setSize(sidebar.getWidth(), sidebar.getHeight());
    rebuilt.updateFromSnapshot(registry->getSnapshot());
    ASSERT_EQ(rebuilt.getNumRows(), sidebar.getNumRows());
    for (int row = 0; row < rebuilt.getNumRows(); ++row)
    {
        const auto &a = sidebar.getLabel(row), &b = rebuilt.getLabel(row);
        EXPECT_EQ(a.instanceId, b.instanceId);
        EXPECT_EQ(a.getText(), b.getText());
        EXPECT_EQ(a.shown, b.shown);
        EXPECT_EQ(a.findColour(juce::Label::backgroundColourId),
                  b.findColour(juce::Label::backgroundColourId));
        EXPECT_EQ(a.isVisible(), b.isVisible());
        EXPECT_EQ(a.getBounds(), b.getBounds());
        EXPECT_EQ(sidebar.getMuteButton(row).getToggleState(), rebuilt.getMuteButton(row).getToggleState());
        EXPECT_EQ(sidebar.getSoloButton(row).getToggleState(), rebuilt.getSoloButton(row).getToggleState());
        EXPECT_EQ(sidebar.getSelectionDot(row).selected, rebuilt.getSelectionDot(row).selected);
    }
    EXPECT_EQ(rowNames(), juce::StringArray({"Track d", "Renamed b", "Track c", "Track a"}));
    EXPECT_TRUE(sidebar.getLabel(1).shown);
    EXPECT_FALSE(sidebar.getMuteButton(2).getToggleState());
    EXPECT_TRUE(sidebar.getMuteButton(3).getToggleState());
    EXPECT_FALSE(sidebar.getSoloButton(3).getToggleState());
    EXPECT_FALSE(sidebar.getSelectionDot(0).selected);
    EXPECT_TRUE(sidebar.getSelectionDot(3).selected);

    // A new instance changes the list: the rows are built again.
    publish("e", "Track e");
    refresh();
    EXPECT_EQ(sidebar.getNumRows(), 5);
    EXPECT_EQ(sidebar.getContent().getHeight(), 27 * 5 + 19);
    // The fifth row's label lands at rowBounds(4), and the content grows to 27 × 5 + 19 = 154.
    EXPECT_EQ(sidebar.getLabel(4).getBounds(), SidebarLayout::rowBounds(4).label);
}

TEST_F(Sidebar, DragDownTheMuteColumnSwitchesRowsInTheFirstRowsFormerState)
{
    publishFour();
    registry->toggleMute("b");
    registry->toggleMute("a");
    refresh(); // rows: d off, b on, c off, a on

    // Unmuting "b" sets the target "on": muted rows crossed are unmuted, the others left alone.
    press(muteOf(1));
    EXPECT_FALSE(sidebar.getMuteButton(1).getToggleState()); // shows at once
    // Crossing "c", which is already unmuted, leaves it alone; crossing "a", which is muted,
    // unmutes it.
    mouse.drag(muteOf(2));
    mouse.drag(muteOf(3));
    mouse.release(muteOf(3));
    EXPECT_FALSE(entry("b").mute);
    EXPECT_FALSE(entry("c").mute);
    EXPECT_FALSE(entry("a").mute);
    // "d" is never crossed, so it stays unmuted from before.
    EXPECT_FALSE(entry("d").mute);

    // And the other way: muting "d" mutes every unmuted row crossed.
    registry->toggleMute("c");
    refresh(); // d off, b off, c on, a off
    // Pressing unmuted "d" makes "muted" the target; "b" and "a" are switched, and "c", already
    // muted, stays as it is.
    press(muteOf(0));
    for (int row : {1, 2, 3})
        mouse.drag(muteOf(row));
    mouse.release(muteOf(3));
    EXPECT_TRUE(entry("d").mute);
    EXPECT_TRUE(entry("b").mute);
    EXPECT_TRUE(entry("c").mute);
    EXPECT_TRUE(entry("a").mute);
}

TEST_F(Sidebar, NoRowIsSwitchedTwiceInOneGesture)
{
    publishFour();

    press(muteOf(0));
    // A small move inside the same button must not count as a new crossing of row 0.
    mouse.drag(muteOf(0) + juce::Point<float>(3.0f, 3.0f));
    mouse.drag(muteOf(1));
    // Coming back to row 0 after row 1 leaves "d" muted, because a row already switched in this
    // gesture is skipped.
    mouse.drag(muteOf(0));
    EXPECT_TRUE(entry("d").mute);
    EXPECT_TRUE(entry("b").mute);

    refresh(); // rebuilt mid-gesture: the new buttons show "on", still not switched back
    mouse.drag(muteOf(1));
    mouse.drag(muteOf(0));
    mouse.release(muteOf(0));
    EXPECT_TRUE(entry("d").mute);
    EXPECT_TRUE(entry("b").mute);

    // A label keeps its old shown flag until the next rebuild; the gesture's ids still hold.
    press(labelOf(2));
    // The label gesture behaves like the mute one: moving inside row 2 and coming back to it does
    // not switch "c" twice.
    mouse.drag(labelOf(2) + juce::Point<float>(0.0f, 5.0f));
    mouse.drag(labelOf(3));
    mouse.drag(labelOf(2));
    mouse.release(labelOf(2));
    EXPECT_FALSE(entry("c").shown);
    EXPECT_FALSE(entry("a").shown);
    EXPECT_TRUE(sidebar.getLabel(2).shown); // colour changes at the next rebuild, not at once
    refresh();
    // After the rebuild, row 2 shows the same 0xff555555 that a hidden row shows elsewhere.
    EXPECT_EQ(sidebar.getLabel(2).findColour(juce::Label::backgroundColourId), juce::Colour(0xff555555));
}

TEST_F(Sidebar, TheColumnIsFixedAtThePress)
{
    publishFour();
    // The press is on a solo button, so only solo buttons are switched during the drag; the mute
    // and label of rows 1 and 2 are crossed without effect.
    press(soloOf(0));
    mouse.drag(muteOf(1));
    mouse.drag(labelOf(2));
    mouse.drag(soloOf(3));
    mouse.release(soloOf(3));

    EXPECT_TRUE(entry("d").solo);
    EXPECT_FALSE(entry("b").mute);
    EXPECT_TRUE(entry("c").shown);
    EXPECT_TRUE(entry("a").solo);
}

TEST_F(Sidebar, MutingASoloedRowClearsItsSoloAtTheNextRebuild)
{
    publishFour();
    registry->toggleSolo("b");
    refresh();

    // The registry clears b's solo as soon as it is muted, but the solo button keeps showing "on"
    // until the rows are refreshed.
    click(muteOf(1));
    EXPECT_TRUE(entry("b").mute);
    EXPECT_FALSE(entry("b").solo);
    EXPECT_TRUE(sidebar.getSoloButton(1).getToggleState());
    refresh();
    EXPECT_FALSE(sidebar.getSoloButton(1).getToggleState());
}

TEST_F(Sidebar, ShiftClickShowsOnlyOneOrAllAgain)
{
    publishFour();

    // A shift-click on a label leaves only that instance shown.
    click(labelOf(1), MouseDriver::shift());
    EXPECT_TRUE(registry->isOnlyShown("b"));

    refresh();
    click(labelOf(2), MouseDriver::shift()); // a hidden instance while another is shown
    EXPECT_TRUE(registry->isOnlyShown("c"));

    refresh();
    click(labelOf(2), MouseDriver::shift()); // the only shown one: everything comes back
    for (const auto& [id, status] : registry->getSnapshot())
        EXPECT_TRUE(status.shown) << id;

    // Shift-click leaves no gesture behind: a drag afterwards switches nothing.
    press(labelOf(0), MouseDriver::shift());
    mouse.drag(labelOf(1));
    mouse.release(labelOf(1));
    EXPECT_TRUE(registry->isOnlyShown("d"));
}

TEST_F(Sidebar, RightButtonOrShiftOnAButtonActsLikeAPlainPress)
{
    publishFour();
    // A right-button click on mute and a shift-click on solo each switch once like a plain click,
    // and neither opens the rename field.
    click(muteOf(0), {}, juce::ModifierKeys::rightButtonModifier);
    click(soloOf(1), MouseDriver::shift());
    EXPECT_TRUE(entry("d").mute);
    EXPECT_TRUE(entry("b").solo);
    EXPECT_FALSE(sidebar.isRenaming());
}

TEST_F(Sidebar, PressesBetweenOrBelowRowsChangeNothing)
{
    publishFour();
    const auto before = registry->getSnapshot();

    // The spots are: the 2-pixel gap below row 0's 23-pixel label; the gap between row 1's label
    // and mute button; y 122, below the last label, which ends at 9 + 81 + 23 = 113; and x 175 at
    // row 0's height.
    const juce::Point<float> spots[] = {{66.0f, 9.0f + 23.0f + 2.0f}, // between rows 0 and 1
                                        {118.0f, labelOf(1).y},       // between label and "M"
                                        {66.0f, 9.0f + 27.0f * 4.0f + 5.0f},
                                        {175.0f, labelOf(0).y}};
    for (auto spot : spots)
    {
        press(spot);
        // After each press the test drags over a mute button and a label, so a press that wrongly
        // started a gesture would switch them.
        mouse.drag(muteOf(0));
        mouse.drag(labelOf(0));
        mouse.release(labelOf(0));
    }

    const auto after = registry->getSnapshot();
    for (const auto& [id, status] : before)
    {
        EXPECT_EQ(after.at(id).shown, status.shown) << id;
        EXPECT_EQ(after.at(id).mute, status.mute) << id;
        EXPECT_EQ(after.at(id).solo, status.solo) << id;
    }
}

TEST_F(Sidebar, PressOnARowWhoseInstanceLeftShowsOff)
{
    publishFour();
    // "b" leaves the registry without a refresh, so row 1 still exists; clicking it shows "off"
    // and does not add "b" back.
    registry->removeInstance("b");
    click(muteOf(1));
    EXPECT_FALSE(sidebar.getMuteButton(1).getToggleState());
    EXPECT_EQ(registry->getSnapshot().count("b"), 0u);
}

TEST_F(Sidebar, DotsShowTheSelectionMadeLastOnAnyPad)
{
    publish("a", "A", -0.5f, 0.5f);
    publish("b", "B", 0.5f, 0.5f);

    MasterXYPadComponent firstPad, secondPad;
    // Both pads are built from the same snapshot, so a click on either one changes the selection
    // that the dots read at the next refresh.
    for (auto* pad : {&firstPad, &secondPad})
    {
        pad->setSize(500, 400);
        pad->updateFromSnapshot(registry->getSnapshot());
    }

    MouseDriver(firstPad).click({145.0f, 200.0f});
    refresh();
    EXPECT_TRUE(sidebar.getSelectionDot(0).selected);
    EXPECT_FALSE(sidebar.getSelectionDot(1).selected);

    MouseDriver(secondPad).click({355.0f, 200.0f});
    refresh();
    EXPECT_FALSE(sidebar.getSelectionDot(0).selected);
    EXPECT_TRUE(sidebar.getSelectionDot(1).selected);
}

TEST_F(Sidebar, MoreRowsThanFitScrollVerticallyOnly)
{
    // 300 pixels hold fewer than the 27 × 20 + 19 = 559 pixels that twenty rows need.
    sidebar.setSize(184, 300);
    for (int i = 0; i < 20; ++i)
    {
        auto status = published("Instance " + juce::String(i + 1) + (i == 3 ? " with a long name" : ""));
        // The ids run from "40" down to "21", so their order is the reverse of creation order; the
        // fourth instance gets a long name.
        publish(juce::String::formatted("%02d", 40 - i), status);
    }
    registry->toggleMute("38");
    registry->toggleSolo("35");
    registry->toggleShown("33");
    registry->toggleShown("30");
    registry->setSelected("39");
    registry->setSelected("36");
    refresh();
    refresh(); // the second rebuild takes the width left beside the scroll bar

    const auto& viewport = sidebar.getViewport();
    EXPECT_TRUE(viewport.isVerticalScrollBarShown());
    EXPECT_FALSE(viewport.isHorizontalScrollBarShown());
    EXPECT_EQ(viewport.getScrollBarThickness(), 10);
    // 174 is the 184-pixel sidebar minus the 10-pixel scroll bar.
    EXPECT_EQ(sidebar.getContent().getWidth(), 174);
    EXPECT_EQ(sidebar.getContent().getHeight(), 27 * 20 + 19);

    savePng(render(sidebar), "master-sidebar.png");
}
