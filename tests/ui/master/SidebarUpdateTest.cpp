#include "ui/SidebarTestSupport.h"

using namespace SidebarTest;

namespace
{
class SidebarUpdate : public SidebarFixture
{
};
} // namespace

// The rows usually meet the snapshot's entries without a lookup; a snapshot of the same size whose
// ids are not the listed ones must still give exactly the listed instances that have an entry.
TEST_F(SidebarUpdate, ASnapshotWithOtherIdsOfTheSameCountIsMatchedIdById)
{
    for (auto id : {"c", "a", "b"})
        publish(id, juce::String("Track ") + id);
    refresh();

    auto snapshot = registry->getSnapshot();
    snapshot.erase("a");
    snapshot["x"].trackName = "Not listed";
    snapshot["b"].trackName = "Track b, later";
    sidebar.updateFromSnapshot(snapshot);
    EXPECT_EQ(rowNames(), juce::StringArray({"Track c", "Track b, later"}));

    refresh();
    EXPECT_EQ(rowNames(), juce::StringArray({"Track c", "Track a", "Track b"}));
    registry->toggleMute("a");
    refresh();
    EXPECT_TRUE(sidebar.getMuteButton(1).getToggleState());
    EXPECT_FALSE(sidebar.getMuteButton(2).getToggleState());
}
