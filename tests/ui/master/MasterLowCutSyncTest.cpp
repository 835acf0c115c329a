/*
 * Replays scripted event sequences against MasterLowCutSync, which decides when the master low-cut
 * slider follows the selected instance's published value and when a user's move goes out as a
 * command. Each case runs on a fresh sync object and a local float kept as the slider's value. A
 * tick feeds an InstanceStatus to refreshSelected and records whether its callback moved the
 * slider. User steps check the return of sendsValueChange or dragEnded, and posted calls
 * holdUntilApplied, after which ticks leave the slider alone until the second publication later
 * than the post time.
 */
#include "ui/master/MasterLowCutSync.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// One event of the slider's life. Ticks carry the selected instance's entry; the others the user's
// actions. Each step says what the editor must do: move the slider to a value, or send a command.
struct Step
{
    enum Kind
    {
        tick,        // a refresh finds `id` as the only selection, last published at `ms` with `hz`
        noSelection, // a refresh finds none or several selected, or the single view is shown
        dragStart,
        userMoves, // the user moves the slider to `hz`
        dragEnd,
        posted // the release's command went out at `ms`
    } kind;
    // Default values let a Step built from its kind alone, such as dragStart, carry an empty id,
    // zero time and value, and no expected move.
    const char* id = "";
    double ms = 0.0;
    float hz = 0.0f;
    std::optional<float> moveTo = {}; // tick: where the slider goes, if anywhere
    bool sends = false;               // userMoves, dragEnd: whether a command goes out
    // false makes the action happen while the single view is shown.
    bool masterView = true;
};

// Leaving out moveTo means the tick must not move the slider.
Step tickOf(const char* id, double ms, float hz, std::optional<float> moveTo = {})
{
    return {Step::tick, id, ms, hz, moveTo};
}
Step userMoves(float hz, bool sends, bool masterView = true)
{
    return {Step::userMoves, "", 0.0, hz, {}, sends, masterView};
}
Step dragEnd(bool sends, bool masterView = true)
{
    return {Step::dragEnd, "", 0.0, 0.0f, {}, sends, masterView};
}
const Step dragStart{Step::dragStart};
const Step noSelection{Step::noSelection};
Step posted(double ms)
{
    return {Step::posted, "", ms};
}

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// Ticks come 16 ms apart. In the release case, posted(100) makes the ticks at 90 and 110 leave the
// slider; 126, the second publication after 100, moves it to 400.
const Case cases[] = {
    {"a new single selection sets the slider", {tickOf("a", 10, 200, 200.0f)}},
    {"it follows the registry beyond float rounding only",
     {tickOf("a", 10, 200, 200.0f), tickOf("a", 26, 200.04f), tickOf("a", 42, 300, 300.0f)}},
    {"another selected instance sets it even at the same value",
     {tickOf("a", 10, 200, 200.0f), tickOf("b", 10, 200, 200.0f)}},
    {"a drag holds it and sends every move",
     {tickOf("a", 10, 200, 200.0f), dragStart, userMoves(400, true), tickOf("a", 26, 200),
      userMoves(500, true), tickOf("a", 42, 400)}},
    {"after the release it waits for the second publication after the post",
     {tickOf("a", 10, 200, 200.0f), dragStart, userMoves(400, true), dragEnd(true), posted(100),
      tickOf("a", 90, 200), tickOf("a", 110, 200), tickOf("a", 126, 400, 400.0f), tickOf("a", 142, 400)}},
    {"a selection change during the drag waits for the release",
     {tickOf("a", 10, 200, 200.0f), dragStart, tickOf("b", 20, 700), dragEnd(true), posted(100),
      tickOf("b", 110, 700), tickOf("b", 126, 200, 200.0f)}},
    {"without a single selection nothing is sent",
     {userMoves(300, false), dragStart, dragEnd(false), tickOf("a", 10, 200, 200.0f), noSelection,
      userMoves(250, false)}},
    {"the single view sends nothing",
     {tickOf("a", 10, 200, 200.0f), userMoves(300, false, false), dragStart, dragEnd(false, false)}},
    {"losing the selection drops the hold and the last id",
     {tickOf("a", 10, 200, 200.0f), dragStart, dragEnd(true), posted(100), noSelection,
      tickOf("a", 50, 200, 200.0f)}},
};

TEST(MasterLowCutSync, FollowsTheRegistryExceptWhileTheUserHoldsTheSlider)
{
    for (const auto& c : cases)
    {
        // A fresh sync and slider for each case, so no state passes between cases.
        MasterLowCutSync sync;
        float slider = 0.0f;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            SCOPED_TRACE(testing::Message() << c.name << ", step " << i);
            switch (step.kind)
            {
            case Step::tick:
            {
                InstanceStatus entry;
                entry.lastUpdateMs = step.ms;
                entry.sideLowCutHz = step.hz;
                std::optional<float> moved;
                sync.refreshSelected(step.id, entry, slider,
                                     [&](float hz)
                                     {
                                         // Inside the move callback nothing may be sent, even in
                                         // the master view, so the slider's own update never goes
                                         // back out as a command.
                                         EXPECT_FALSE(sync.sendsValueChange(true)) << "its own move is sent";
                                         moved = slider = hz;
                                     });
                // moved stays empty unless the callback ran, so a tick without moveTo fails if it
                // moves the slider.
                EXPECT_EQ(moved, step.moveTo);
                // Every tick leaves its id as the selection, even one that does not move the
                // slider.
                EXPECT_EQ(sync.getSelectedId(), step.id);
                break;
            }
            case Step::noSelection:
                sync.clearSelection();
                EXPECT_TRUE(sync.getSelectedId().isEmpty());
                // Clearing the selection also drops any hold set by holdUntilApplied.
                EXPECT_FALSE(sync.isPending());
                break;
            case Step::dragStart:
                sync.dragStarted();
                break;
            case Step::userMoves:
                slider = step.hz;
                EXPECT_EQ(sync.sendsValueChange(step.masterView), step.sends);
                break;
            case Step::dragEnd:
                EXPECT_EQ(sync.dragEnded(step.masterView), step.sends);
                EXPECT_FALSE(sync.isDragging());
                break;
            case Step::posted:
                sync.holdUntilApplied(step.ms);
                EXPECT_TRUE(sync.isPending());
                break;
            }
        }
    }
}

TEST(MasterLowCutSync, OnlyOneSelectedInstanceIsATarget)
{
    // Entries start unselected, so there is no target. After one is selected it is the target;
    // with two selected there is again none.
    StatusSnapshot snapshot{{"a", {}}, {"b", {}}, {"c", {}}};
    EXPECT_TRUE(MasterLowCutSync::onlySelectedId(snapshot).isEmpty());
    snapshot["b"].selected = true;
    EXPECT_EQ(MasterLowCutSync::onlySelectedId(snapshot), "b");
    snapshot["c"].selected = true;
    EXPECT_TRUE(MasterLowCutSync::onlySelectedId(snapshot).isEmpty());
}
} // namespace
