/*
 * Tests the registry that instances share for their status records and the commands sent to them.
 * Most tests build their own manager. The lifetime and concurrency tests hold the one shared
 * through juce::SharedResourcePointer, which lives only while a holder does. Records come in
 * through publishStatus. Flags change through the toggle and set calls, commands queue per target
 * id until taken, and entries leave through removeInstance or the stale sweep. The checks follow
 * each of these paths through snapshots, id lists and the flags that publication returns.
 */
#include "registry/SharedStatusManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Builds a record with only a name and a timestamp. The default 1.0 is not 0.0, which the stale
// sweep treats as never updated and keeps, so a default record is swept once the millisecond
// counter has passed the limit.
InstanceStatus published(const juce::String& name, double lastUpdateMs = 1.0)
{
    InstanceStatus s;
    s.trackName = name;
    s.lastUpdateMs = lastUpdateMs;
    return s;
}

// The pan value serves only as a marker, so the order in which commands come back can be checked.
StatusCommand commandFor(const juce::String& id, float pan)
{
    StatusCommand c;
    c.targetId = id;
    c.pan = pan;
    return c;
}
} // namespace

// Queries about an id that is not there, such as isOnlyShown or takeCommandsFor, answer false or
// empty instead of failing.
TEST(SharedStatusManager, EmptyRegistryAnswersNothing)
{
    SharedStatusManager r;
    EXPECT_FALSE(r.areAllListenMono());
    EXPECT_FALSE(r.isAnySoloed());
    EXPECT_FALSE(r.isOnlyShown("a"));
    EXPECT_TRUE(r.getSnapshot().empty());
    EXPECT_FALSE(r.getStatus("a").has_value());
    EXPECT_TRUE(r.getInstanceIds().empty());
    EXPECT_TRUE(r.takeCommandsFor("a").empty());
}

// Toggles on an unknown id return false, and no call here inserts an entry, so only the published
// "a" is left.
TEST(SharedStatusManager, FlagOperationsOnUnknownIdCreateNothing)
{
    SharedStatusManager r;
    r.publishStatus("a", published("A"));
    EXPECT_FALSE(r.toggleMute("x"));
    EXPECT_FALSE(r.toggleSolo("x"));
    EXPECT_FALSE(r.toggleListenMono("x"));
    r.toggleShown("x");
    r.setSelected("x");
    EXPECT_EQ(r.getSnapshot().size(), 1u);
    EXPECT_EQ(r.getInstanceIds(), std::vector<juce::String>{"a"});
}

// Trace: solo on returns true; mute on returns true and clears solo; mute off returns false and
// leaves solo off, so it is not restored. Then mute on followed by solo on clears mute.
TEST(SharedStatusManager, MuteAndSoloExcludeEachOther)
{
    SharedStatusManager r;
    r.publishStatus("a", published("A"));
    EXPECT_TRUE(r.toggleSolo("a"));
    EXPECT_TRUE(r.toggleMute("a"));
    EXPECT_FALSE(r.getSnapshot()["a"].solo);
    EXPECT_FALSE(r.toggleMute("a"));
    EXPECT_FALSE(r.getSnapshot()["a"].solo);

    r.toggleMute("a");
    EXPECT_TRUE(r.toggleSolo("a"));
    EXPECT_FALSE(r.getSnapshot()["a"].mute);
    EXPECT_TRUE(r.isAnySoloed());
}

// anySoloed is checked after every way a solo can change: a mute clearing it, removal, toggling, a
// published record and the stale sweep.
TEST(SharedStatusManager, AnySoloedFollowsEveryWayASoloComesAndGoes)
{
    SharedStatusManager r;
    // Current timestamps keep "a" and "b" through the sweep below, while "c" at 1.0 is removed.
    r.publishStatus("a", published("A", juce::Time::getMillisecondCounterHiRes()));
    r.publishStatus("b", published("B", juce::Time::getMillisecondCounterHiRes()));
    r.toggleSolo("a");
    r.toggleSolo("b");
    r.toggleMute("a"); // clears a's solo; b's remains
    EXPECT_TRUE(r.isAnySoloed());
    r.removeInstance("b");
    EXPECT_FALSE(r.isAnySoloed());

    r.toggleSolo("a");
    EXPECT_TRUE(r.isAnySoloed());
    r.toggleSolo("a");
    EXPECT_FALSE(r.isAnySoloed());

    auto soloed = published("C", 1.0); // long stale
    soloed.solo = true;
    // A new entry takes its flags from the record, so publishing alone is enough to raise
    // anySoloed.
    r.publishStatus("c", soloed);
    EXPECT_TRUE(r.isAnySoloed());
    r.removeStaleInstances(10000.0);
    EXPECT_FALSE(r.isAnySoloed());
    EXPECT_EQ(r.getInstanceIds(), std::vector<juce::String>{"a"});
}

// copySnapshotInto replaces the whole content of the kept map. "gone" disappears, "a" is
// overwritten, and a later removal shrinks the map again.
TEST(SharedStatusManager, ACopyIntoAKeptMapIsTheSnapshot)
{
    SharedStatusManager r;
    StatusSnapshot kept{{"gone", published("Gone")}, {"a", published("Old A")}};
    r.publishStatus("a", published("A"));
    r.publishStatus("b", published("B"));
    r.toggleSolo("b");

    r.copySnapshotInto(kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept["a"].trackName, "A");
    EXPECT_TRUE(kept["b"].solo);

    r.removeInstance("a");
    r.copySnapshotInto(kept);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.count("b"), 1u);
}

// A processor's tick takes its flags from what its publication returns.
TEST(SharedStatusManager, PublishReturnsTheEntrysFlagsAsTheyStandAfterIt)
{
    SharedStatusManager r;
    auto soloedRecord = published("A");
    soloedRecord.solo = true;
    soloedRecord.mute = true;
    auto flags = r.publishStatus("a", soloedRecord); // a new entry takes the record's flags
    EXPECT_TRUE(flags.solo);
    EXPECT_TRUE(flags.mute);
    EXPECT_TRUE(flags.anySoloed);

    // anySoloed covers the whole registry, so "b" sees the solo of "a" even though "b" has no
    // flags.
    flags = r.publishStatus("b", published("B"));
    EXPECT_FALSE(flags.mute || flags.solo || flags.listenMono);
    EXPECT_TRUE(flags.anySoloed);

    r.toggleMute("b");
    r.toggleListenMono("b");
    r.toggleSolo("a");                          // off: nothing is soloed any more
    flags = r.publishStatus("b", soloedRecord); // an update keeps the entry's own flags
    EXPECT_TRUE(flags.mute);
    EXPECT_TRUE(flags.listenMono);
    EXPECT_FALSE(flags.solo);
    EXPECT_FALSE(flags.anySoloed);
}

// Publishing to an existing id overwrites the value fields and lastUpdateMs but keeps the entry's
// shown, mute, selected and solo flags. Ids keep the order of their first publication.
TEST(SharedStatusManager, PublishUpdatesValuesButKeepsFlagsAndOrder)
{
    SharedStatusManager r;
    r.publishStatus("b", published("B"));
    r.publishStatus("a", published("A"));
    r.toggleMute("b");
    r.setSelected("b");

    auto update = published("B2", 5.0);
    update.pan = 0.5f;
    update.depth = 0.25f;
    update.sideLowCutHz = 100.0f;
    update.midRms = 0.1f;
    update.sideRms = 0.2f;
    update.chaos = 0.3f;
    // These two flags in the update are ignored: the entry stays shown and stays unsoloed, as
    // checked below.
    update.shown = false;
    update.solo = true;
    r.publishStatus("b", update);

    const auto e = r.getSnapshot()["b"];
    ASSERT_TRUE(r.getStatus("b").has_value());
    EXPECT_EQ(r.getStatus("b")->trackName, "B2");
    EXPECT_TRUE(r.getStatus("b")->mute);
    EXPECT_EQ(e.trackName, "B2");
    EXPECT_FLOAT_EQ(e.pan, 0.5f);
    EXPECT_FLOAT_EQ(e.depth, 0.25f);
    EXPECT_FLOAT_EQ(e.sideLowCutHz, 100.0f);
    EXPECT_FLOAT_EQ(e.midRms, 0.1f);
    EXPECT_FLOAT_EQ(e.sideRms, 0.2f);
    EXPECT_FLOAT_EQ(e.chaos, 0.3f);
    EXPECT_DOUBLE_EQ(e.lastUpdateMs, 5.0);
    EXPECT_TRUE(e.shown);
    EXPECT_TRUE(e.mute);
    EXPECT_TRUE(e.selected);
    EXPECT_FALSE(e.solo);
    // The ids stay in the order of first publication, "b" before "a", not in sorted order.
    EXPECT_EQ(r.getInstanceIds(), (std::vector<juce::String>{"b", "a"}));

    // A new id is added at the end of the list.
    r.publishStatus("c", published("C"));
    EXPECT_EQ(r.getInstanceIds(), (std::vector<juce::String>{"b", "a", "c"}));
}

// Each target has its own queue. Taking a queue empties it and returns its commands in the order
// they were posted, and the other targets' queues are left as they were.
TEST(SharedStatusManager, CommandsAreTakenInPostingOrderPerTarget)
{
    SharedStatusManager r;
    r.postCommand(commandFor("a", 0.1f));
    r.postCommand(commandFor("b", 0.2f));
    r.postCommand(commandFor("a", 0.3f));
    r.postCommand(commandFor("c", 0.4f));

    // Both commands for "a" come back, the one with pan 0.1 before the one with 0.3.
    const auto forA = r.takeCommandsFor("a");
    ASSERT_EQ(forA.size(), 2u);
    EXPECT_FLOAT_EQ(forA[0].pan, 0.1f);
    EXPECT_FLOAT_EQ(forA[1].pan, 0.3f);
    // A second take finds nothing, because the first take emptied the queue.
    EXPECT_TRUE(r.takeCommandsFor("a").empty());

    r.postCommand(commandFor("b", 0.5f));
    const auto forB = r.takeCommandsFor("b");
    ASSERT_EQ(forB.size(), 2u);
    EXPECT_FLOAT_EQ(forB[0].pan, 0.2f);
    EXPECT_FLOAT_EQ(forB[1].pan, 0.5f);
    EXPECT_EQ(r.takeCommandsFor("c").size(), 1u);
}

// Removing an id drops its entry, its place in the id list and its pending commands, and leaves
// the other targets' commands in place.
TEST(SharedStatusManager, RemoveInstanceTakesEntryIdAndCommands)
{
    SharedStatusManager r;
    for (auto id : {"a", "b", "c"})
        r.publishStatus(id, published(id));
    r.postCommand(commandFor("b", 0.1f));
    r.postCommand(commandFor("a", 0.2f));
    r.postCommand(commandFor("b", 0.3f));
    r.postCommand(commandFor("c", 0.4f));

    r.removeInstance("b");
    EXPECT_EQ(r.getSnapshot().count("b"), 0u);
    EXPECT_FALSE(r.getStatus("b").has_value());
    EXPECT_EQ(r.getInstanceIds(), (std::vector<juce::String>{"a", "c"}));
    EXPECT_TRUE(r.takeCommandsFor("b").empty());
    EXPECT_EQ(r.takeCommandsFor("a").size(), 1u);
    EXPECT_EQ(r.takeCommandsFor("c").size(), 1u);

    // A command for an id that never published stays until that id is removed.
    r.postCommand(commandFor("ghost", 0.0f));
    // A limit of 0 sweeps "a" and "c", whose timestamps are 1.0. The command for "ghost" stays
    // because the sweep only drops commands for entries it removes.
    r.removeStaleInstances(0.0);
    EXPECT_EQ(r.takeCommandsFor("ghost").size(), 1u);
}

// Trace with a limit of 10000: "fresh" is about 9000 old and stays; "stale" is over 10000.5 old
// and goes with its command; "never" has timestamp 0 and stays; "old" goes.
TEST(SharedStatusManager, StaleEntriesGoStrictlyAfterTheLimit)
{
    SharedStatusManager r;
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // The clock moves on between these lines and the call (far more under a sanitizer on a busy
    // machine), so the fresh entry gets a second of room; the stale one only grows staler.
    r.publishStatus("fresh", published("F", now - 9000.0));
    r.publishStatus("stale", published("S", now - 10000.5));
    r.publishStatus("never", published("N", 0.0));
    r.publishStatus("old", published("O", now - 50000.0));
    r.postCommand(commandFor("stale", 0.0f));
    r.postCommand(commandFor("fresh", 0.0f));

    r.removeStaleInstances(10000.0);
    EXPECT_EQ(r.getInstanceIds(), (std::vector<juce::String>{"fresh", "never"}));
    EXPECT_TRUE(r.takeCommandsFor("stale").empty());
    EXPECT_EQ(r.takeCommandsFor("fresh").size(), 1u);
}

// showOnly shows the named entry and hides every other one, and an unknown name hides them all.
// setSelected adds to the selection rather than replacing it.
TEST(SharedStatusManager, ShownAndSelectionOperations)
{
    SharedStatusManager r;
    for (auto id : {"a", "b", "c"})
        r.publishStatus(id, published(id));

    // New entries are all shown, so "a" is not the only one shown.
    EXPECT_FALSE(r.isOnlyShown("a"));
    r.showOnly("a");
    EXPECT_TRUE(r.isOnlyShown("a"));
    EXPECT_FALSE(r.isOnlyShown("b"));
    // Showing a second entry ends the only-shown state of "a".
    r.toggleShown("b");
    EXPECT_FALSE(r.isOnlyShown("a"));

    r.showOnly("nobody");
    for (const auto& [id, e] : r.getSnapshot())
        EXPECT_FALSE(e.shown) << id;
    r.showAll();
    for (const auto& [id, e] : r.getSnapshot())
        EXPECT_TRUE(e.shown) << id;

    r.setSelected("a");
    r.setSelected("c");
    // Selecting "a" again leaves it selected; setSelected does not toggle.
    r.setSelected("a");
    auto snap = r.getSnapshot();
    EXPECT_TRUE(snap["a"].selected);
    EXPECT_FALSE(snap["b"].selected);
    EXPECT_TRUE(snap["c"].selected);
    r.clearSelection();
    for (const auto& [id, e] : r.getSnapshot())
        EXPECT_FALSE(e.selected) << id;
}

// toggleListenMono returns the new state. areAllListenMono needs every entry to have the flag, and
// setAllListenMono sets or clears it on all of them.
TEST(SharedStatusManager, ListenMonoOperations)
{
    SharedStatusManager r;
    r.publishStatus("a", published("A"));
    r.publishStatus("b", published("B"));
    EXPECT_TRUE(r.toggleListenMono("a"));
    EXPECT_FALSE(r.areAllListenMono());
    r.setAllListenMono(true);
    EXPECT_TRUE(r.areAllListenMono());
    EXPECT_FALSE(r.toggleListenMono("b"));
    r.setAllListenMono(false);
    for (const auto& [id, e] : r.getSnapshot())
        EXPECT_FALSE(e.listenMono) << id;
}

// Both pointers reach one instance. Once the last holder goes out of scope the instance is
// destroyed, so the next holder finds an empty one.
TEST(SharedStatusManager, SharedPointerLifetime)
{
    {
        juce::SharedResourcePointer<SharedStatusManager> first;
        juce::SharedResourcePointer<SharedStatusManager> second;
        EXPECT_EQ(&first.get(), &second.get());
        first->publishStatus("a", published("A"));
        EXPECT_EQ(second->getSnapshot().size(), 1u);
    }
    juce::SharedResourcePointer<SharedStatusManager> fresh;
    EXPECT_TRUE(fresh->getSnapshot().empty());
}

// Four threads each work on their own id through their own holder, while the outer holder keeps
// the instance alive. Each thread removes its id at the end, so nothing should remain.
TEST(SharedStatusManager, ConcurrentHoldersAndOperationsStayConsistent)
{
    juce::SharedResourcePointer<SharedStatusManager> registry;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t]
            {
                juce::SharedResourcePointer<SharedStatusManager> mine;
                const auto id = juce::String("id") + juce::String(t);
                for (int i = 0; i < 500; ++i)
                {
                    mine->publishStatus(id, published(id));
                    mine->postCommand(commandFor(id, 0.0f));
                    mine->toggleMute(id);
                    mine->getSnapshot();
                    mine->takeCommandsFor(id);
                    // Every 50th round removes the id mid-loop, and the next publication creates
                    // it again.
                    if (i % 50 == 0)
                        mine->removeInstance(id);
                }
                mine->removeInstance(id);
            });
    for (auto& th : threads)
        th.join();
    EXPECT_TRUE(registry->getSnapshot().empty());
    EXPECT_TRUE(registry->getInstanceIds().empty());
}
