// The master view steering real processors: commands posted by the pad and the sidebar take
// effect when the processors' own timers run.

#include "engine/EngineTestHelpers.h"
#include "ui/SidebarTestSupport.h"
#include "ui/master/MasterXYPadComponent.h"

using namespace EngineTest;
using namespace MasterTest;
using namespace SidebarTest;

namespace
{
constexpr float step = 0.0011f; // the parameters snap to 0.001

// Two real processors in the sidebar fixture's registry, seen by a pad and the fixture's sidebar
// that are refreshed by hand from registry snapshots.
class MasterWithProcessors : public SidebarFixture
{
protected:
    void SetUp() override
    {
        SidebarFixture::SetUp();
        a = std::make_unique<QuillmarAudioProcessor>();
        b = std::make_unique<QuillmarAudioProcessor>();
        setPlain(*a, ParameterIds::depth, 0.5f); // a at (250, 200) on a 500 x 400 pad
        setPlain(*b, ParameterIds::pan, 0.5f);
        setPlain(*b, ParameterIds::depth, 0.25f); // b at (355, 280)
        // The processors register and publish their parameters on their timers, so the timers must
        // run before the registry holds both instances.
        runTimers();
        ASSERT_EQ(registry->getInstanceIds().size(), 2u);

        pad.setSize(500, 400);
        refreshViews();
        // Rendering once places the group handle, which cannot be hit before the pad is painted.
        render(pad);
    }

    void TearDown() override
    {
        a.reset();
        b.reset();
    }

    // A few 16 ms ticks of every processor's timer.
    static void runTimers() { pumpMessages(80); }

    // Both views read one snapshot, so the pad and the sidebar see the same state.
    void refreshViews()
    {
        const auto snapshot = registry->getSnapshot();
        pad.updateFromSnapshot(snapshot);
        sidebar.updateFromSnapshot(snapshot);
    }

    std::unique_ptr<QuillmarAudioProcessor> a, b;
    MasterXYPadComponent pad;
    MouseDriver padMouse{pad};
};
} // namespace

TEST_F(MasterWithProcessors, DraggingSelectedDotsMovesTheirProcessors)
{
    padMouse.click({250.0f, 200.0f});
    padMouse.click({355.0f, 280.0f}, MouseDriver::shift());
    padMouse.press({250.0f, 200.0f});
    // The drag of 21 px right and 32 px up adds 21 / 210 = 0.1 to pan and 32 / 320 = 0.1 to depth
    // for both selected dots.
    padMouse.drag({271.0f, 168.0f});
    padMouse.release({271.0f, 168.0f});
    // Posted commands only reach the processors when their timers run.
    runTimers();

    EXPECT_NEAR(plain(*a, ParameterIds::pan), 0.1f, step);
    EXPECT_NEAR(plain(*a, ParameterIds::depth), 0.6f, step);
    EXPECT_NEAR(plain(*b, ParameterIds::pan), 0.6f, step);
    EXPECT_NEAR(plain(*b, ParameterIds::depth), 0.35f, step);

    // The processors publish their new values; the pad draws the dots there.
    refreshViews();
    padMouse.click({450.0f, 60.0f}); // empty space clears the selection
    // b's dot now sits at (355 + 21, 280 - 32).
    padMouse.click({376.0f, 248.0f});
    EXPECT_EQ(pad.getSelectedIds(), std::set<juce::String>{b->getInstanceId()});
}

TEST_F(MasterWithProcessors, GroupHandleScalesEveryShownProcessor)
{
    // Hiding b leaves a as the only shown instance the handle can steer.
    registry->toggleShown(b->getInstanceId());
    refreshViews();

    padMouse.press({250.0f, 21.0f});
    // The first 3 px down fixes the vertical axis, and later zoom is measured from this point.
    padMouse.drag({250.0f, 24.0f});
    // 75 px up from the fixed point raises depth zoom to 1.5, so a's depth 0.5 becomes 0.75.
    padMouse.drag({250.0f, 24.0f - 75.0f});
    padMouse.release({250.0f, 24.0f - 75.0f});
    runTimers();

    EXPECT_NEAR(plain(*a, ParameterIds::depth), 0.75f, step);
    EXPECT_NEAR(plain(*b, ParameterIds::depth), 0.25f, step); // hidden, so left alone
}

TEST_F(MasterWithProcessors, RenameFromTheSidebarReachesTheProcessor)
{
    click(labelOf(0), {}, juce::ModifierKeys::rightButtonModifier);
    auto& field = sidebar.getRenameEditor();
    // The name is typed with padding spaces, and the processor ends up with it trimmed.
    for (auto c : juce::String("  Lead Vox  "))
        field.keyPressed(juce::KeyPress((int)c, {}, c));
    field.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    runTimers();

    EXPECT_EQ(a->getTrackName(), "Lead Vox");
    EXPECT_EQ(b->getTrackName(), "Track");
    refreshViews();
    EXPECT_EQ(sidebar.getLabel(0).getText(), "Lead Vox");
}

TEST_F(MasterWithProcessors, MuteAndSoloFromTheSidebarSilenceTheRightProcessors)
{
    click(muteOf(0));
    runTimers();
    EXPECT_TRUE(a->effectiveMute.load());
    EXPECT_FALSE(b->effectiveMute.load());

    // The views must show a as muted before the next clicks toggle it back.
    refreshViews();
    click(soloOf(1));
    click(muteOf(0)); // unmuted again, but b is soloed
    runTimers();
    EXPECT_TRUE(a->effectiveMute.load());
    EXPECT_FALSE(b->effectiveMute.load());
}

TEST_F(MasterWithProcessors, RenameFieldClosesWhenItsProcessorGoes)
{
    click(labelOf(1), {}, juce::ModifierKeys::rightButtonModifier);
    const auto goneId = b->getInstanceId();
    // b is destroyed while its rename field is still open, so the next snapshot holds one
    // instance.
    b.reset();
    refreshViews();

    EXPECT_FALSE(sidebar.isRenaming());
    // Pending messages run first, so a late rename command for the gone id would show up in the
    // queue.
    pumpMessages();
    EXPECT_TRUE(registry->takeCommandsFor(goneId).empty());
    EXPECT_EQ(sidebar.getNumRows(), 1);
}
