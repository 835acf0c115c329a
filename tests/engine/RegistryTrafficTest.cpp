/*
 * Drives the shared status registry the way processors use it, through their timer ticks. A tick
 * publishes the processor's entry, and only then applies the commands posted to its id, in posting
 * order. Solo, mute and listen-mono toggles live in the registry, and the audio obeys them only
 * after the next tick. Destroying a processor removes its entry, its place in the id order and its
 * queued commands. The helpers build commands and read entries from a copied snapshot. The
 * fixture's pointer holds the registry for the whole test, so entries outlive the processors that
 * wrote them.
 */
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace EngineTest;

namespace
{
// Builds a pan/depth command. The cut defaults to -1, and the cases below show that a negative cut
// leaves the cut as it is, while 0 switches it off.
StatusCommand panDepth(const juce::String& id, float pan, float depth, float cutHz = -1.0f)
{
    StatusCommand c;
    c.targetId = id;
    c.hasPanDepth = true;
    c.pan = pan;
    c.depth = depth;
    c.sideLowCutHz = cutHz;
    return c;
}

// Builds a command that only renames: hasPanDepth is cleared, so whatever pan, depth and cut the
// command holds are not applied.
StatusCommand renameCommand(const juce::String& id, const juce::String& name)
{
    StatusCommand c;
    c.targetId = id;
    c.hasPanDepth = false;
    c.hasName = true;
    c.newName = name;
    return c;
}

// The values would move pan and depth to 0.9, but hasPanDepth is false, so the command must change
// nothing and notify nothing.
StatusCommand changesNothing()
{
    StatusCommand c = panDepth({}, 0.9f, 0.9f, -1.0f);
    c.hasPanDepth = false;
    return c;
}

// A missing id gives a default-constructed status, indistinguishable from a default entry; use
// hasEntry where presence matters.
InstanceStatus entryOf(SharedStatusManager& registry, const juce::String& id)
{
    const auto snapshot = registry.getSnapshot();
    const auto it = snapshot.find(id);
    return it == snapshot.end() ? InstanceStatus{} : it->second;
}

bool hasEntry(SharedStatusManager& registry, const juce::String& id)
{
    return registry.getSnapshot().count(id) > 0;
}

// The host is told normalised 0..1 values, so the expected notifications go through each
// parameter's own range.
float normalised(QuillmarAudioProcessor& p, const char* id, float plainValue)
{
    return p.apvts.getParameter(id)->convertTo0to1(plainValue);
}

// Sends 64 samples of a constant stereo signal that has both mid and side, and counts the block as
// silent only when no sample on either channel is above 0.
bool silent(QuillmarAudioProcessor& p)
{
    const auto out = process(p, constant(64, 0.5f, 0.25f), 64);
    return firstAbove(out.left, 0.0f) < 0 && firstAbove(out.right, 0.0f) < 0;
}
} // namespace

class RegistryTraffic : public testing::Test
{
protected:
    juce::SharedResourcePointer<SharedStatusManager> registry;
};

// An entry written straight into the registry before the processor exists stays first, and the
// processor's entry follows it.
TEST_F(RegistryTraffic, FirstTickCreatesTheEntryAfterTheOthers)
{
    InstanceStatus older;
    older.lastUpdateMs = 1.0;
    registry->publishStatus("older", older);

    QuillmarAudioProcessor p;
    // Constructing the processor publishes nothing; its first timerCallback creates the entry.
    EXPECT_FALSE(hasEntry(*registry, p.getInstanceId()));
    setPlain(p, ParameterIds::pan, -0.25f);
    // The meter readings are set by hand, and the tick must copy them unchanged into the entry.
    p.midRms = 0.5f;
    p.chaos = 0.125f;
    p.timerCallback();

    EXPECT_EQ(registry->getInstanceIds(), (std::vector<juce::String>{"older", p.getInstanceId()}));
    const auto entry = entryOf(*registry, p.getInstanceId());
    EXPECT_EQ(entry.trackName, "Track");
    EXPECT_EQ(entry.pan, plain(p, ParameterIds::pan));
    EXPECT_EQ(entry.midRms, 0.5f);
    EXPECT_EQ(entry.chaos, 0.125f);
    EXPECT_GT(entry.lastUpdateMs, 0.0);
    EXPECT_TRUE(entry.shown);
    EXPECT_FALSE(entry.mute || entry.solo || entry.listenMono || entry.selected);
    // The entry was written by hand, so it is removed by hand and nothing of it stays in the
    // shared registry.
    registry->removeInstance("older");
}

// Commands are applied in posting order through the host-notifying path; what a tick publishes is
// what held before its commands.
TEST_F(RegistryTraffic, CommandsApplyInOrderAndNotifyTheHost)
{
    QuillmarAudioProcessor p;
    HostLog host;
    p.addListener(&host);
    const auto id = p.getInstanceId();
    registry->postCommand(panDepth(id, -0.5f, 0.2f));
    registry->postCommand(panDepth(id, 0.5f, 0.4f, 300.0f));
    registry->postCommand(panDepth(id, 0.5f, 0.4f)); // the same values again are still sent

    p.timerCallback();
    // The tick publishes before it applies, so the entry still shows the pan from before the
    // commands, the default 0.
    EXPECT_EQ(entryOf(*registry, id).pan, 0.0f);
    EXPECT_NEAR(plain(p, ParameterIds::pan), 0.5f, 1.0e-6f);
    EXPECT_NEAR(plain(p, ParameterIds::depth), 0.4f, 1.0e-6f);
    EXPECT_NEAR(plain(p, ParameterIds::sideLowCutHz), 300.0f, 1.0e-3f);

    // Each pan/depth command reports pan (0) and then depth (1), and reports the cut (2) only when
    // it carries one of at least 0. The third command repeats the second's values and is reported
    // again.
    const std::vector<std::pair<int, float>> expected = {
        {0, normalised(p, ParameterIds::pan, -0.5f)},
        {1, normalised(p, ParameterIds::depth, 0.2f)},
        {0, normalised(p, ParameterIds::pan, 0.5f)},
        {1, normalised(p, ParameterIds::depth, 0.4f)},
        {2, normalised(p, ParameterIds::sideLowCutHz, 300.0f)},
        {0, normalised(p, ParameterIds::pan, 0.5f)},
        {1, normalised(p, ParameterIds::depth, 0.4f)}};
    EXPECT_EQ(host.changes, expected);

    // A second tick publishes what the first one applied.
    p.timerCallback();
    EXPECT_EQ(entryOf(*registry, id).pan, plain(p, ParameterIds::pan));
    EXPECT_EQ(entryOf(*registry, id).sideLowCutHz, plain(p, ParameterIds::sideLowCutHz));
    p.removeListener(&host);
}

// Each case starts from pan 0.1, depth 0.2, a 50 Hz cut and the name "Start", posts one command
// and ticks once. It then checks the name, the parameters, the count of parameter notifications
// and the count of state-change reports.
TEST_F(RegistryTraffic, WhatEachCommandFieldDoes)
{
    // The string holds 70 two-byte characters; the expected name keeps 64 characters, not 64
    // bytes.
    const juce::String accented = juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xa9"), 70);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        StatusCommand command; // targetId filled in below
        juce::String name;
        float pan, depth, cutHz;
        size_t notifications;
        int stateChanges;
    };
    // The names are trimmed, and a blank one falls back to "Track". A name that equals the current
    // one after trimming reports nothing. A pan of 1.5 is clamped to 1 and still notified. A NaN
    // pan and a NaN cut are skipped, so only depth is notified.
    const Case cases[] = {
        {"trimmed name", renameCommand({}, "  Lead Vox \t"), "Lead Vox", 0.1f, 0.2f, 50.0f, 0, 1},
        {"blank name", renameCommand({}, "   "), "Track", 0.1f, 0.2f, 50.0f, 0, 1},
        {"long name", renameCommand({}, accented), accented.substring(0, 64), 0.1f, 0.2f, 50.0f, 0, 1},
        {"the same name", renameCommand({}, " Start "), "Start", 0.1f, 0.2f, 50.0f, 0, 0},
        {"nothing", changesNothing(), "Start", 0.1f, 0.2f, 50.0f, 0, 0},
        {"cut off", panDepth({}, 0.1f, 0.2f, 0.0f), "Start", 0.1f, 0.2f, 0.0f, 3, 0},
        {"pan beyond the range", panDepth({}, 1.5f, 0.2f), "Start", 1.0f, 0.2f, 50.0f, 2, 0},
        {"not a number", panDepth({}, nan, 0.6f, nan), "Start", 0.1f, 0.6f, 50.0f, 1, 0},
    };
    // Each case is taken by value, so that its targetId can be set to the id of that case's new
    // processor.
    for (auto c : cases)
    {
        SCOPED_TRACE(c.what);
        QuillmarAudioProcessor p;
        setPlain(p, ParameterIds::pan, 0.1f);
        setPlain(p, ParameterIds::depth, 0.2f);
        setPlain(p, ParameterIds::sideLowCutHz, 50.0f);
        p.setTrackName("Start");
        HostLog host;
        p.addListener(&host);
        c.command.targetId = p.getInstanceId();
        registry->postCommand(c.command);
        p.timerCallback();

        EXPECT_EQ(p.getTrackName(), c.name);
        EXPECT_NEAR(plain(p, ParameterIds::pan), c.pan, 1.0e-6f);
        EXPECT_NEAR(plain(p, ParameterIds::depth), c.depth, 1.0e-6f);
        EXPECT_NEAR(plain(p, ParameterIds::sideLowCutHz), c.cutHz, 1.0e-3f);
        EXPECT_EQ(host.changes.size(), c.notifications);
        EXPECT_EQ(host.stateChanges, c.stateChanges);

        // A tick with no commands must not report a state change again.
        p.timerCallback(); // a tick without commands says nothing
        EXPECT_EQ(host.stateChanges, c.stateChanges);
        p.removeListener(&host);
    }
}

// Restoring a saved state is the host's own doing: it is not told that the state changed.
TEST_F(RegistryTraffic, ARestoredNameIsNotReportedAsAChange)
{
    QuillmarAudioProcessor source, p;
    source.setTrackName("Saved");
    juce::MemoryBlock state;
    source.getStateInformation(state);

    HostLog host;
    p.addListener(&host);
    p.setStateInformation(state.getData(), (int)state.getSize());
    p.timerCallback();
    p.removeListener(&host);
    EXPECT_EQ(p.getTrackName(), "Saved");
    EXPECT_EQ(host.stateChanges, 0);
}

// A soloed instance plays and every other one is silent; without a solo, exactly the muted ones are.
TEST_F(RegistryTraffic, SoloAndMuteAcrossInstances)
{
    // Every processor is prepared and ticked once, so all three have entries before anything is
    // toggled.
    QuillmarAudioProcessor a, b, c;
    for (auto* p : {&a, &b, &c})
    {
        p->prepareToPlay(48000.0, 64);
        p->timerCallback();
    }
    registry->toggleSolo(a.getInstanceId());
    registry->toggleMute(b.getInstanceId());
    // The toggles change only the registry; b reads them at its tick, so it still sounds here.
    EXPECT_FALSE(silent(b)); // nothing changes before the next tick
    for (auto* p : {&a, &b, &c})
        p->timerCallback();
    EXPECT_FALSE(silent(a));
    EXPECT_TRUE(silent(b));
    EXPECT_TRUE(silent(c));

    // Toggling the solo again clears it: a and c play, and b stays muted.
    registry->toggleSolo(a.getInstanceId());
    for (auto* p : {&a, &b, &c})
        p->timerCallback();
    EXPECT_FALSE(silent(a));
    EXPECT_TRUE(silent(b));
    EXPECT_FALSE(silent(c));
}

TEST_F(RegistryTraffic, ListenMonoFromTheNextTick)
{
    QuillmarAudioProcessor p;
    p.prepareToPlay(48000.0, 64);
    p.timerCallback();
    const auto input = noise(64);

    registry->toggleListenMono(p.getInstanceId());
    auto out = process(p, input, 64);
    // The toggle is in the registry but not yet read, so the output is still stereo.
    EXPECT_NE(out.left, out.right);
    p.timerCallback();
    out = process(p, input, 64);
    // After the tick, the left and right channels are identical.
    EXPECT_EQ(out.left, out.right);

    registry->toggleListenMono(p.getInstanceId());
    p.timerCallback();
    out = process(p, input, 64);
    EXPECT_NE(out.left, out.right);
}

// An entry removed while its processor lives is published again at its next tick, placed after b,
// with default flags. The processor drops the mute it had taken from the old entry.
TEST_F(RegistryTraffic, AnEntryRemovedWhileAliveComesBackFresh)
{
    QuillmarAudioProcessor a, b;
    a.timerCallback();
    b.timerCallback();
    registry->toggleMute(a.getInstanceId());
    a.timerCallback();
    EXPECT_TRUE(a.effectiveMute.load());

    registry->removeInstance(a.getInstanceId());
    a.timerCallback();
    EXPECT_EQ(registry->getInstanceIds(), (std::vector<juce::String>{b.getInstanceId(), a.getInstanceId()}));
    EXPECT_FALSE(entryOf(*registry, a.getInstanceId()).mute);
    EXPECT_FALSE(a.effectiveMute.load());
}

TEST_F(RegistryTraffic, DestructionLeavesNoEntryIdOrCommand)
{
    auto a = std::make_unique<QuillmarAudioProcessor>();
    auto b = std::make_unique<QuillmarAudioProcessor>();
    auto c = std::make_unique<QuillmarAudioProcessor>();
    for (auto* p : {a.get(), b.get(), c.get()})
        p->timerCallback();
    const auto idA = a->getInstanceId(), idB = b->getInstanceId(), idC = c->getInstanceId();
    registry->postCommand(renameCommand(idA, "A1"));
    registry->postCommand(renameCommand(idB, "B1"));
    registry->postCommand(renameCommand(idC, "C1"));
    registry->postCommand(renameCommand(idA, "A2"));

    // Destroying b removes its entry, its id and its queued command. A's two commands stay, in
    // posting order.
    b.reset();
    EXPECT_EQ(registry->getInstanceIds(), (std::vector<juce::String>{idA, idC}));
    EXPECT_FALSE(hasEntry(*registry, idB));
    EXPECT_TRUE(registry->takeCommandsFor(idB).empty());
    const auto forA = registry->takeCommandsFor(idA);
    ASSERT_EQ(forA.size(), 2u);
    EXPECT_EQ(forA[0].newName, "A1");
    EXPECT_EQ(forA[1].newName, "A2");

    // A processor that never ticked has no entry; destroying it removes nothing else and leaves
    // C's command queued.
    auto neverTicked = std::make_unique<QuillmarAudioProcessor>();
    neverTicked.reset();
    EXPECT_EQ(registry->getInstanceIds(), (std::vector<juce::String>{idA, idC}));
    EXPECT_EQ(registry->takeCommandsFor(idC).size(), 1u);
}

// With the message loop running, the processor's own timer publishes and applies commands.
TEST_F(RegistryTraffic, RealTimersPublishAndApplyCommands)
{
    // Nothing calls timerCallback here. The message loop runs in 10 ms slices, at most 200 of
    // them, until the published name changes.
    QuillmarAudioProcessor p;
    registry->postCommand(renameCommand(p.getInstanceId(), "From the sidebar"));
    for (int i = 0; i < 200 && entryOf(*registry, p.getInstanceId()).trackName != "From the sidebar"; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(p.getTrackName(), "From the sidebar");
    EXPECT_EQ(entryOf(*registry, p.getInstanceId()).trackName, "From the sidebar");
}

// A processor destroyed on another thread while its timer ticks on the message thread: no tick runs
// into the destruction, so none can publish the entry again after it was removed.
TEST_F(RegistryTraffic, DestructorOnAnotherThreadNeverOverlapsATick)
{
    auto* mm = juce::MessageManager::getInstance();
    for (int round = 0; round < 20; ++round)
    {
        // Each round creates the processor here and waits for a real tick to publish its entry. It
        // then deletes the processor on another thread after 0 to 3 ms, so the delete lands at
        // different points of the timer period.
        auto* p = new QuillmarAudioProcessor();
        const auto id = p->getInstanceId();
        for (int i = 0; i < 200 && !hasEntry(*registry, id); ++i)
            mm->runDispatchLoopUntil(5);
        ASSERT_TRUE(hasEntry(*registry, id));

        std::atomic<bool> destroyed{false};
        std::thread host(
            [&]
            {
                juce::Thread::sleep(round % 4);
                delete p;
                destroyed = true;
            });
        // The message loop keeps running during the delete, so ticks can fire while it is under
        // way.
        while (!destroyed)
            mm->runDispatchLoopUntil(1);
        host.join();
        // After 40 more ms, no late tick may have published the entry again.
        mm->runDispatchLoopUntil(40); // a few more timer periods
        EXPECT_FALSE(hasEntry(*registry, id)) << "round " << round;
    }
}
