/*
 * Drives whole editors against real processors and the shared registry to check how the
 * timer-driven refresh fills readouts, shows the master panel, holds the low-cut slider and
 * colours the listen-mono label. Most checks wait on the message loop with UiTest::waitFor, but
 * where the order of ticks matters the tests call timerCallback on the editor and the processor by
 * hand. The single view follows its own processor, while the master view follows whichever
 * instance the registry has selected.
 */
#include "ui/EditorTestSupport.h"

namespace
{
// These are the listen-mono label's text colours: orange when on and white when off, as the last
// test checks in both views.
const juce::Colour orange{0xffffa500};
const juce::Colour white{0xffffffff};
} // namespace

TEST_F(EditorTest, NothingIsRefreshedBeforeTheOwnInstanceHasPublished)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    // The editor is open but the processor has not yet published to the registry, so a tick by
    // hand must leave the name at its default and the pan readout empty.
    ASSERT_FALSE(isPublished(p));

    p.setTrackName("Renamed");
    editor->timerCallback();
    EXPECT_EQ(access.nameLabel().getText(), "Track");
    EXPECT_TRUE(access.label("panReadout").getText().isEmpty());

    // Once the processor's own timer publishes, the next ticks fill both labels, and the rename
    // made before publication then shows.
    ASSERT_TRUE(UiTest::waitFor([&] { return access.label("panReadout").getText().isNotEmpty(); }));
    EXPECT_EQ(access.nameLabel().getText(), "Renamed");
    EXPECT_EQ(access.label("panReadout").getText(), "Pan C");
}

TEST_F(EditorTest, ReadoutsShowTheSlidersInTheSingleViewAndTheRegistryInTheMasterView)
{
    struct Case
    {
        float pan, depth, lowCut;
        const char *singlePan, *masterPan, *depthText, *lowCutText;
    };
    // Each row reuses a formatter edge case from the readouts tests, so the views must agree on
    // rounding as well as on values.
    const Case cases[] = {
        {0.0f, 0.125f, 0.4f, "Pan C", "Pan: C", "Depth: 13%", "OFF"},
        {-0.25f, 1.0f, 0.5f, "Pan: L 25%", "Pan: L 25%", "Depth: 100%", "1 Hz"},
        {0.003f, 0.0f, 119.5f, "Pan: R 0%", "Pan: R 0%", "Depth: 0%", "120 Hz"},
    };

    auto& own = addProcessor();
    auto& other = addProcessor();
    auto single = openEditor(own);
    auto master = openMasterView(own);
    EditorTestAccess singleView{*single}, masterView{*master};
    // The master view shows the other processor, so its readouts come from a different registry
    // entry than the single view's, yet both must reach the same texts.
    ASSERT_TRUE(selectOnly(other, masterView));

    for (const auto& c : cases)
    {
        for (auto* p : {&own, &other})
        {
            EngineTest::setPlain(*p, ParameterIds::pan, c.pan);
            EngineTest::setPlain(*p, ParameterIds::depth, c.depth);
            EngineTest::setPlain(*p, ParameterIds::sideLowCutHz, c.lowCut);
        }
        EXPECT_TRUE(UiTest::waitFor(
            [&]
            {
                return singleView.label("panReadout").getText() == c.singlePan &&
                       singleView.label("depthReadout").getText() == c.depthText &&
                       singleView.label("lowCutValueLabel").getText() == c.lowCutText &&
                       masterView.label("masterPanReadout").getText() == c.masterPan &&
                       masterView.label("masterDepthReadout").getText() == c.depthText &&
                       masterView.label("masterLowCutValueLabel").getText() == c.lowCutText;
            }))
            << c.singlePan << " | " << singleView.label("panReadout").getText() << " "
            << singleView.label("depthReadout").getText() << " "
            << singleView.label("lowCutValueLabel").getText() << " | "
            << masterView.label("masterPanReadout").getText() << " "
            << masterView.label("masterDepthReadout").getText() << " "
            << masterView.label("masterLowCutValueLabel").getText();
    }
}

TEST_F(EditorTest, PanelShowsOnlyForExactlyOneSelection)
{
    auto& a = addProcessor();
    auto& b = addProcessor();
    auto& c = addProcessor();
    // Distinct low-cut values let the test tell which instance the panel slider has synced to.
    EngineTest::setPlain(b, ParameterIds::sideLowCutHz, 200.0f);
    EngineTest::setPlain(c, ParameterIds::sideLowCutHz, 700.0f);
    auto editor = openMasterView(a);
    EditorTestAccess access{*editor};

    const auto panelShown = [&]
    {
        return access.component("masterPanel").isVisible() &&
               access.component("masterPanReadout").isVisible() &&
               access.component("masterDepthReadout").isVisible();
    };
    const auto panelHidden = [&]
    {
        return !access.component("masterPanel").isVisible() &&
               !access.component("masterPanReadout").isVisible() &&
               !access.component("masterDepthReadout").isVisible();
    };

    UiTest::pump(50);
    EXPECT_TRUE(panelHidden());
    EXPECT_TRUE(access.selectedId().isEmpty());

    registry().setSelected(b.getInstanceId());
    ASSERT_TRUE(UiTest::waitFor(panelShown));
    EXPECT_EQ(access.selectedId(), b.getInstanceId());
    EXPECT_NEAR(access.masterLowCutSlider().getValue(), 200.0, 0.1);

    // With b still selected, selecting c makes two selections, so the panel hides and both the
    // selected and the last-synced id are cleared.
    registry().setSelected(c.getInstanceId());
    ASSERT_TRUE(UiTest::waitFor(panelHidden));
    EXPECT_TRUE(access.selectedId().isEmpty());
    EXPECT_TRUE(access.lastSyncedId().isEmpty());

    // Back to one: the slider jumps to the newly selected instance on the first tick that sees it.
    registry().clearSelection();
    registry().setSelected(c.getInstanceId());
    ASSERT_TRUE(UiTest::waitFor(panelShown));
    EXPECT_EQ(access.selectedId(), c.getInstanceId());
    EXPECT_NEAR(access.masterLowCutSlider().getValue(), 700.0, 0.1);

    // The single view never shows the panel.
    access.toggleView();
    // The panel hides at once on the switch, but the selected id is cleared only on a later tick,
    // and the panel must stay hidden throughout.
    EXPECT_TRUE(panelHidden());
    ASSERT_TRUE(UiTest::waitFor([&] { return access.selectedId().isEmpty(); }));
    EXPECT_TRUE(panelHidden());
}

TEST_F(EditorTest, PanelSliderIsHeldDuringADragAndUntilTheTargetHasPublished)
{
    auto& own = addProcessor();
    auto& target = addProcessor();
    EngineTest::setPlain(target, ParameterIds::sideLowCutHz, 100.0f);
    auto editor = openMasterView(own);
    EditorTestAccess access{*editor};
    ASSERT_TRUE(selectOnly(target, access));
    auto& slider = access.masterLowCutSlider();
    ASSERT_TRUE(UiTest::waitFor([&] { return std::abs(slider.getValue() - 100.0) < 0.1; }));

    slider.onDragStart();
    // A synchronous notification runs the slider's value callback at once, as a drag would, and
    // that sends the value to the target.
    slider.setValue(300.0, juce::sendNotificationSync);
    ASSERT_TRUE(UiTest::waitFor(
        [&] { return std::abs(EngineTest::plain(target, ParameterIds::sideLowCutHz) - 300.0f) < 0.1f; }));

    // Something else moves the target while the user still holds the slider.
    EngineTest::setPlain(target, ParameterIds::sideLowCutHz, 900.0f);
    ASSERT_TRUE(UiTest::waitFor([&] { return std::abs(statusOf(target).sideLowCutHz - 900.0f) < 0.1f; }));
    UiTest::pump(50);
    EXPECT_NEAR(slider.getValue(), 300.0, 0.1) << "ticks leave a dragged slider alone";
    EXPECT_EQ(access.label("masterLowCutValueLabel").getText(), "900 Hz")
        << "the value label shows the registry";

    // Release. From here the ticks are driven by hand, in a known order, without the message loop.
    slider.onDragEnd();
    EXPECT_FALSE(access.lowCutDragging());
    EXPECT_TRUE(access.lowCutPending());
    // Only a publication at or after this release time may end the pending hold.
    const auto releasedAt = access.lowCutPendingMs();

    editor->timerCallback(); // the target has not published since the release
    EXPECT_NEAR(slider.getValue(), 300.0, 0.1);

    // Sleeping a millisecond lets the publication's timestamp move on from the release time.
    juce::Thread::sleep(1);
    target.timerCallback(); // publishes, then takes and applies the command
    ASSERT_GE(statusOf(target).lastUpdateMs, releasedAt);
    ASSERT_NEAR(statusOf(target).sideLowCutHz, 900.0f, 0.1f) << "published before applying";
    // This publication still carries 900 Hz because the target published before applying the
    // command, so the editor must keep holding at 300 rather than follow it.
    editor->timerCallback();
    EXPECT_NEAR(slider.getValue(), 300.0, 0.1) << "no jump back to the value from before the command";
    EXPECT_TRUE(access.lowCutPending());

    juce::Thread::sleep(1);
    target.timerCallback(); // publishes the applied value
    // Only this tick ends the hold, since the registry now agrees with the slider.
    editor->timerCallback();
    EXPECT_NEAR(slider.getValue(), 300.0, 0.1);
    EXPECT_FALSE(access.lowCutPending());
    EXPECT_EQ(access.lowCutPendingMs(), 0.0);

    // Idle again: the slider follows the registry.
    EngineTest::setPlain(target, ParameterIds::sideLowCutHz, 450.0f);
    EXPECT_TRUE(UiTest::waitFor([&] { return std::abs(slider.getValue() - 450.0) < 0.1; }));
}

TEST_F(EditorTest, ListenMonoIndicatorFollowsTheRegistryInBothViews)
{
    auto& a = addProcessor();
    auto& b = addProcessor();
    auto single = openEditor(a);
    auto master = openMasterView(b);
    EditorTestAccess singleView{*single}, masterView{*master};

    // Single view: only its own entry counts.
    registry().toggleListenMono(b.getInstanceId());
    // Only b is in listen mono, so neither label lights: the single view looks only at its own
    // entry a, and the master view needs every instance on.
    UiTest::pump(50);
    EXPECT_EQ(textColour(singleView.listenMonoLabel()), white);
    EXPECT_EQ(textColour(masterView.listenMonoLabel()), white) << "not every instance is in listen mono";

    registry().toggleListenMono(a.getInstanceId());
    // With both a and b on, the single view's own flag and the master view's all-instances
    // condition hold together.
    ASSERT_TRUE(UiTest::waitFor(
        [&]
        {
            return textColour(singleView.listenMonoLabel()) == orange &&
                   textColour(masterView.listenMonoLabel()) == orange;
        }));
    EXPECT_TRUE(singleView.listenMonoLabel().isOn);
    EXPECT_TRUE(masterView.listenMonoLabel().isOn);

    // Leaving the master view takes every instance out of listen mono and whitens the label at once.
    masterView.toggleView();
    EXPECT_FALSE(registry().getSnapshot().at(a.getInstanceId()).listenMono);
    EXPECT_FALSE(registry().getSnapshot().at(b.getInstanceId()).listenMono);
    EXPECT_EQ(textColour(masterView.listenMonoLabel()), white);
    EXPECT_FALSE(masterView.listenMonoLabel().isOn);
    ASSERT_TRUE(UiTest::waitFor([&] { return textColour(singleView.listenMonoLabel()) == white; }));

    // Entering the master view changes no flag; closing any editor, in either view, clears them all.
    registry().setAllListenMono(true);
    masterView.toggleView();
    EXPECT_TRUE(registry().areAllListenMono());
    // Closing the single-view editor also clears b, which the master view shows, and that label
    // whitens only on a later tick.
    single.reset();
    EXPECT_FALSE(registry().getSnapshot().at(a.getInstanceId()).listenMono);
    EXPECT_FALSE(registry().getSnapshot().at(b.getInstanceId()).listenMono);
    ASSERT_TRUE(UiTest::waitFor([&] { return textColour(masterView.listenMonoLabel()) == white; }));
}
