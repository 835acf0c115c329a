/*
 * Tests the editor's actions without a window: the master panel's low-cut slider, the listen-mono
 * label, the name field, the about card and click routing near the panel strip. Each test adds
 * processors through the fixture, opens an editor and reaches its internals through
 * EditorTestAccess. Some tests read the registry's queued commands before the message loop runs.
 * Others call UiTest::waitFor, which pumps the loop so that the editor's timers and the processors
 * apply the change.
 */
#include "ui/EditorTestSupport.h"

TEST_F(EditorTest, PanelSliderSendsTheSelectedInstanceItsLowCutWithItsPosition)
{
    auto& own = addProcessor();
    auto& target = addProcessor();
    EngineTest::setPlain(target, ParameterIds::pan, 0.3f);
    EngineTest::setPlain(target, ParameterIds::depth, 0.6f);
    auto editor = openMasterView(own);
    EditorTestAccess access{*editor};
    // Without a single selected target the slider sends nothing (see the next test), so everything
    // below depends on this selection.
    ASSERT_TRUE(selectOnly(target, access));

    // No pumping in between: the commands stay queued where the test can read them.
    auto& slider = access.masterLowCutSlider();
    slider.onDragStart();
    for (double hz : {100.0, 200.0, 300.0})
        slider.setValue(hz, juce::sendNotificationSync);
    slider.onDragEnd();

    const auto commands = registry().takeCommandsFor(target.getInstanceId());
    // Trace: the three setValue calls give 100, 200 and 300, and onDragEnd sends the last value
    // again, so 300 appears twice in the expected list.
    ASSERT_EQ(commands.size(), 4u) << "one per value change and one at drag end";
    const float expected[] = {100.0f, 200.0f, 300.0f, 300.0f};
    for (size_t i = 0; i < commands.size(); ++i)
    {
        // Each command carries the target's own pan and depth beside the low cut, which is why the
        // target's position is still 0.3 / 0.6 at the end.
        EXPECT_TRUE(commands[i].hasPanDepth);
        EXPECT_NEAR(commands[i].pan, 0.3f, 1e-6f);
        EXPECT_NEAR(commands[i].depth, 0.6f, 1e-6f);
        EXPECT_NEAR(commands[i].sideLowCutHz, expected[i], 0.1f);
        EXPECT_FALSE(commands[i].hasName);
    }
    // The final command is stamped with the same time the editor keeps as its pending low-cut
    // time.
    EXPECT_EQ(commands.back().postedAtMs, access.lowCutPendingMs());
    // The editor's own instance is never the receiver; only the selected target is.
    EXPECT_TRUE(registry().takeCommandsFor(own.getInstanceId()).empty());

    // And through the real timers the target follows.
    slider.setValue(500.0, juce::sendNotificationSync);
    // This change comes outside a drag, so it is delivered only as the pumped timers run.
    EXPECT_TRUE(UiTest::waitFor(
        [&] { return std::abs(EngineTest::plain(target, ParameterIds::sideLowCutHz) - 500.0f) < 0.1f; }));
    EXPECT_NEAR(EngineTest::plain(target, ParameterIds::pan), 0.3f, 1e-6f);
    EXPECT_NEAR(EngineTest::plain(target, ParameterIds::depth), 0.6f, 1e-6f);
}

TEST_F(EditorTest, PanelSliderSendsNothingWithoutASingleSelection)
{
    auto& a = addProcessor();
    auto& b = addProcessor();
    auto editor = openMasterView(a);
    EditorTestAccess access{*editor};
    registry().setSelected(a.getInstanceId());
    registry().setSelected(b.getInstanceId());
    UiTest::pump(50);

    auto& slider = access.masterLowCutSlider();
    // With both instances selected the panel is hidden. A drag must then leave neither a drag flag
    // nor a pending send, and it must queue no commands.
    EXPECT_FALSE(access.component("masterPanel").isVisible());
    slider.onDragStart();
    slider.setValue(800.0, juce::sendNotificationSync);
    slider.onDragEnd();
    EXPECT_FALSE(access.lowCutDragging());
    EXPECT_FALSE(access.lowCutPending());
    EXPECT_TRUE(registry().takeCommandsFor(a.getInstanceId()).empty());
    EXPECT_TRUE(registry().takeCommandsFor(b.getInstanceId()).empty());
}

TEST_F(EditorTest, PanelSliderLeavesThePositionAloneWhenTheTargetHasVanished)
{
    auto& own = addProcessor();
    auto& target = addProcessor();
    EngineTest::setPlain(target, ParameterIds::pan, -0.7f);
    auto editor = openMasterView(own);
    EditorTestAccess access{*editor};
    ASSERT_TRUE(selectOnly(target, access));

    // The entry goes (as pruning would) between the last tick and the user's change.
    registry().removeInstance(target.getInstanceId());
    access.masterLowCutSlider().setValue(250.0, juce::sendNotificationSync);

    // The low cut still reaches the processor although its registry entry is gone, and pan keeps
    // -0.7 instead of being reset.
    ASSERT_TRUE(UiTest::waitFor(
        [&] { return std::abs(EngineTest::plain(target, ParameterIds::sideLowCutHz) - 250.0f) < 0.1f; }));
    EXPECT_NEAR(EngineTest::plain(target, ParameterIds::pan), -0.7f, 1e-6f) << "not moved to the centre";
}

TEST_F(EditorTest, ListenMonoClickSwitchesOneInstanceOrAll)
{
    auto& a = addProcessor();
    auto& b = addProcessor();
    auto& c = addProcessor();
    auto editor = openEditor(a);
    EditorTestAccess access{*editor};
    waitUntilAllPublished();
    auto& label = access.listenMonoLabel();

    // In this view the click switches only the editor's own instance a; b stays off.
    label.onClick();
    EXPECT_TRUE(statusOf(a).listenMono);
    EXPECT_FALSE(statusOf(b).listenMono);
    EXPECT_EQ(textColour(label), juce::Colour(0xffffa500));
    EXPECT_TRUE(UiTest::waitFor([&] { return a.listenMono.load(); })) << "the processor applies its own flag";

    // After the toggle, the label counts all three instances: when some but not all are on, it
    // switches all on, and when all are on, it switches all off.
    access.toggleView();
    registry().toggleListenMono(b.getInstanceId());
    label.onClick(); // two of three on: all on
    for (auto* p : {&a, &b, &c})
        EXPECT_TRUE(statusOf(*p).listenMono);
    label.onClick(); // all on: all off
    for (auto* p : {&a, &b, &c})
        EXPECT_FALSE(statusOf(*p).listenMono);
    EXPECT_EQ(textColour(label), juce::Colour(0xffffffff));
}

TEST_F(EditorTest, NameFieldEditSetsTheTrackNameAsTyped)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    waitUntilAllPublished();
    EngineTest::HostLog host;
    p.addListener(&host);

    // Each rename tells the host once that there is something to save; the same name again does not.
    for (const juce::String typed : {"  Drums  ", "", ""})
    {
        auto& name = access.nameLabel();
        name.showEditor();
        ASSERT_NE(name.getCurrentTextEditor(), nullptr);
        name.getCurrentTextEditor()->setText(typed, false);
        name.hideEditor(false); // what Return or a loss of focus does

        // The name is stored exactly as typed, with its surrounding spaces kept.
        EXPECT_EQ(p.getTrackName(), typed);
        EXPECT_TRUE(UiTest::waitFor([&] { return statusOf(p).trackName == typed; }));
    }
    // Three edits but two state changes: the second empty name repeats the first and is not
    // reported.
    EXPECT_EQ(host.stateChanges, 2);
    p.removeListener(&host);
}

TEST_F(EditorTest, AboutCardCoversTheEditorUntilClosed)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    auto& card = access.aboutCard();

    const auto takesClicks = [&]
    {
        // The card counts as blocking only when it takes clicks both for itself and for its
        // children.
        bool self = false, children = false;
        card.getInterceptsMouseClicks(self, children);
        return self && children;
    };

    // The framework keeps its corner resizer always on top, so that the window can be resized
    // while the card is shown; the card is in front of everything else.
    const auto cardIsInFront = [&]
    {
        auto* front = editor->getChildComponent(editor->getNumChildComponents() - 1);
        if (front == editor->resizableCorner.get())
            front = editor->getChildComponent(editor->getNumChildComponents() - 2);
        return front == &card;
    };

    access.aboutLabel().onClick();
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(takesClicks());
    // The card covers the whole editor; after the resize below it follows to 1600 x 900.
    EXPECT_EQ(card.getBounds(), editor->getLocalBounds());
    EXPECT_TRUE(cardIsInFront());

    access.toggleView();
    editor->setSize(1600, 900);
    EXPECT_EQ(card.getBounds(), juce::Rectangle<int>(0, 0, 1600, 900));
    EXPECT_TRUE(cardIsInFront());

    // Escape is consumed by the card, which hides and stops taking clicks.
    EXPECT_TRUE(card.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(card.isVisible());
    EXPECT_FALSE(takesClicks());
}

TEST_F(EditorTest, AboutLabelStaysClickableUnderThePanelStrip)
{
    auto& own = addProcessor();
    auto& target = addProcessor();
    auto editor = openMasterView(own);
    EditorTestAccess access{*editor};
    ASSERT_TRUE(selectOnly(target, access));
    ASSERT_TRUE(UiTest::waitFor([&] { return access.component("masterPanel").isVisible(); }));
    editor->setVisible(true); // hit tests look at visible components only

    // At every size the panel's strip overlaps the label; the label must still get the click.
    for (auto [w, h] : {std::pair{1200, 700}, {1000, 640}, {2400, 1200}})
    {
        editor->setSize(w, h);
        const auto about = access.aboutLabel().getBounds();
        ASSERT_TRUE(about.intersects(access.component("masterPanel").getBounds())) << w << "x" << h;
        EXPECT_EQ(editor->getComponentAt(about.getCentre()), &access.aboutLabel()) << w << "x" << h;
    }

    // The slider's screen centre is turned into editor coordinates to check that the label's
    // routing does not take the slider's own clicks.
    const auto onSlider =
        access.masterLowCutSlider().getScreenBounds().getCentre() - editor->getScreenPosition();
    EXPECT_EQ(editor->getComponentAt(onSlider), &access.masterLowCutSlider());
}
