#pragma once

#include "registry/InstanceStatus.h"
#include "registry/StatusCommand.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

// An entry's mute, solo and listen-mono flags and whether anything is soloed, as a processor's tick
// reads them back from its own publication.
struct OwnFlags
{
    bool mute = false;
    bool solo = false;
    bool listenMono = false;
    bool anySoloed = false;
};

// The process-wide registry that every instance of the plug-in shares, reached through
// juce::SharedResourcePointer<SharedStatusManager>. Every operation holds the lock for its whole body;
// the lock is a leaf, and whatever is returned is a copy.
class SharedStatusManager
{
public:
    SharedStatusManager() = default;

    // Returns the entry's flags after the publication, read under the same lock: every processor
    // publishes on every tick, and this way its tick costs one lookup and one lock whatever it reads.
    OwnFlags publishStatus(const juce::String& id, const InstanceStatus& status);
    StatusSnapshot getSnapshot() const;
    // The same copy into a map the caller keeps: assigning over it reuses its nodes, so a view that
    // takes a snapshot every tick allocates nothing while the instances stay the same.
    void copySnapshotInto(StatusSnapshot& target) const;
    // One entry, for a processor's own tick: a whole snapshot there would make each of the N ticks
    // of a frame cost O(N).
    std::optional<InstanceStatus> getStatus(const juce::String& id) const;
    std::vector<juce::String> getInstanceIds() const;

    void postCommand(const StatusCommand& command);
    std::vector<StatusCommand> takeCommandsFor(const juce::String& id);

    void removeInstance(const juce::String& id);
    void removeStaleInstances(double maxAgeMs);

    bool isAnySoloed() const;
    bool areAllListenMono() const;
    void setAllListenMono(bool on);
    bool toggleListenMono(const juce::String& id);
    bool toggleMute(const juce::String& id);
    bool toggleSolo(const juce::String& id);
    void toggleShown(const juce::String& id);
    bool isOnlyShown(const juce::String& id) const;
    void showAll();
    void showOnly(const juce::String& id);
    void clearSelection();
    void setSelected(const juce::String& id);

private:
    void eraseLocked(const juce::String& id);
    OwnFlags ownFlagsLocked(const InstanceStatus& entry) const;

    juce::CriticalSection lock;
    StatusSnapshot statusById;
    std::vector<juce::String> instanceOrder;
    std::vector<StatusCommand> pendingCommands;
    // How many entries are soloed, kept wherever an entry or its solo flag changes: every processor
    // asks on every tick, and counting them there would make a frame of N instances cost N².
    int soloedCount = 0;

    JUCE_DECLARE_NON_COPYABLE(SharedStatusManager)
};
