/*
 * Holds the registry that all instances share, behind one critical section. It keeps statuses by
 * id, ids in the order they first published, commands queued for instances, and a count of soloed
 * entries. An instance publishes through publishStatus and gets back its own flags and whether
 * anything is soloed. Views flip flags through the toggles or post commands, which the target
 * collects with takeCommandsFor. Removing an instance, either by id or by age, drops its status,
 * its place in the order and its pending commands together. Every method that changes a solo flag
 * adjusts soloedCount by the same step.
 */
#include "registry/SharedStatusManager.h"

#include <algorithm>

using ScopedLock = juce::CriticalSection::ScopedLockType;

OwnFlags SharedStatusManager::publishStatus(const juce::String& id, const InstanceStatus& status)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    if (it == statusById.end())
    {
        // A first publication stores the status whole, flags included, and its solo flag counts at
        // once.
        it = statusById.emplace(id, status).first;
        instanceOrder.push_back(id);
        soloedCount += status.solo ? 1 : 0;
        return ownFlagsLocked(it->second);
    }

    // For a known id only the processor's fields are copied, so mute, solo, listen-mono, shown and
    // selected as set by the views survive each publication.
    auto& entry = it->second;
    entry.trackName = status.trackName;
    entry.pan = status.pan;
    entry.depth = status.depth;
    entry.sideLowCutHz = status.sideLowCutHz;
    entry.midRms = status.midRms;
    entry.sideRms = status.sideRms;
    entry.chaos = status.chaos;
    entry.lastUpdateMs = status.lastUpdateMs;
    return ownFlagsLocked(entry);
}

OwnFlags SharedStatusManager::ownFlagsLocked(const InstanceStatus& entry) const
{
    // The last field is whether anything at all in the registry is soloed, not just this entry.
    return {entry.mute, entry.solo, entry.listenMono, soloedCount > 0};
}

StatusSnapshot SharedStatusManager::getSnapshot() const
{
    const ScopedLock sl(lock);
    return statusById;
}

// Fills the caller's map under the lock instead of returning a fresh copy.
void SharedStatusManager::copySnapshotInto(StatusSnapshot& target) const
{
    const ScopedLock sl(lock);
    target = statusById;
}

std::optional<InstanceStatus> SharedStatusManager::getStatus(const juce::String& id) const
{
    const ScopedLock sl(lock);
    const auto entry = statusById.find(id);
    if (entry == statusById.end())
        return std::nullopt;
    return entry->second;
}

std::vector<juce::String> SharedStatusManager::getInstanceIds() const
{
    const ScopedLock sl(lock);
    return instanceOrder;
}

void SharedStatusManager::postCommand(const StatusCommand& command)
{
    const ScopedLock sl(lock);
    pendingCommands.push_back(command);
}

std::vector<StatusCommand> SharedStatusManager::takeCommandsFor(const juce::String& id)
{
    const ScopedLock sl(lock);
    std::vector<StatusCommand> taken;
    // Commands for other ids stay in front in their order. This id's commands go to the tail,
    // still oldest first, and are then moved out and erased.
    auto keep = std::stable_partition(pendingCommands.begin(), pendingCommands.end(),
                                      [&id](const StatusCommand& c) { return c.targetId != id; });
    std::move(keep, pendingCommands.end(), std::back_inserter(taken));
    pendingCommands.erase(keep, pendingCommands.end());
    return taken;
}

void SharedStatusManager::eraseLocked(const juce::String& id)
{
    const auto entry = statusById.find(id);
    if (entry != statusById.end())
    {
        soloedCount -= entry->second.solo ? 1 : 0;
        statusById.erase(entry);
    }

    auto pos = std::find(instanceOrder.begin(), instanceOrder.end(), id);
    if (pos != instanceOrder.end())
        instanceOrder.erase(pos);

    // Commands still queued for a removed id are dropped with it.
    pendingCommands.erase(std::remove_if(pendingCommands.begin(), pendingCommands.end(),
                                         [&id](const StatusCommand& c) { return c.targetId == id; }),
                          pendingCommands.end());
}

void SharedStatusManager::removeInstance(const juce::String& id)
{
    const ScopedLock sl(lock);
    eraseLocked(id);
}

void SharedStatusManager::removeStaleInstances(double maxAgeMs)
{
    const ScopedLock sl(lock);
    const auto now = juce::Time::getMillisecondCounterHiRes();

    for (auto it = statusById.begin(); it != statusById.end();)
    {
        const auto last = it->second.lastUpdateMs;
        // A lastUpdateMs of 0 was never published and never ages out. With maxAgeMs 5000, now
        // 12000 and last 6000, the age 6000 exceeds it, and the entry goes.
        if (last > 0.0 && now - last > maxAgeMs)
        {
            const auto id = it->first; // the key dies with the entry
            // Step past the entry before eraseLocked removes the node that `it` points to.
            ++it;
            eraseLocked(id);
        }
        else
        {
            ++it;
        }
    }
}

bool SharedStatusManager::isAnySoloed() const
{
    const ScopedLock sl(lock);
    return soloedCount > 0;
}

bool SharedStatusManager::areAllListenMono() const
{
    const ScopedLock sl(lock);
    // An empty registry answers false, not the true that all_of gives for no elements.
    if (statusById.empty())
        return false;
    return std::all_of(statusById.begin(), statusById.end(),
                       [](const auto& e) { return e.second.listenMono; });
}

void SharedStatusManager::setAllListenMono(bool on)
{
    const ScopedLock sl(lock);
    for (auto& e : statusById)
        e.second.listenMono = on;
}

bool SharedStatusManager::toggleListenMono(const juce::String& id)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    // An unknown id reports false, as if the flag were off; the toggles below do the same.
    if (it == statusById.end())
        return false;
    it->second.listenMono = !it->second.listenMono;
    return it->second.listenMono;
}

bool SharedStatusManager::toggleMute(const juce::String& id)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    if (it == statusById.end())
        return false;
    auto& e = it->second;
    e.mute = !e.mute;
    // Muting a soloed entry also unsolos it, and soloing clears mute, so these toggles never leave
    // an entry both muted and soloed.
    if (e.mute && e.solo)
    {
        e.solo = false;
        --soloedCount;
    }
    return e.mute;
}

bool SharedStatusManager::toggleSolo(const juce::String& id)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    if (it == statusById.end())
        return false;
    auto& e = it->second;
    e.solo = !e.solo;
    soloedCount += e.solo ? 1 : -1;
    if (e.solo)
        e.mute = false;
    return e.solo;
}

void SharedStatusManager::toggleShown(const juce::String& id)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    if (it != statusById.end())
        it->second.shown = !it->second.shown;
}

bool SharedStatusManager::isOnlyShown(const juce::String& id) const
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    // False for an unknown or hidden id; otherwise true only if no other entry is shown.
    if (it == statusById.end() || !it->second.shown)
        return false;
    return std::none_of(statusById.begin(), statusById.end(),
                        [&id](const auto& e) { return e.first != id && e.second.shown; });
}

void SharedStatusManager::showAll()
{
    const ScopedLock sl(lock);
    for (auto& e : statusById)
        e.second.shown = true;
}

void SharedStatusManager::showOnly(const juce::String& id)
{
    const ScopedLock sl(lock);
    // An id not in the registry hides every entry.
    for (auto& e : statusById)
        e.second.shown = (e.first == id);
}

void SharedStatusManager::clearSelection()
{
    const ScopedLock sl(lock);
    for (auto& e : statusById)
        e.second.selected = false;
}

void SharedStatusManager::setSelected(const juce::String& id)
{
    const ScopedLock sl(lock);
    auto it = statusById.find(id);
    // Adds to the selection without clearing it; call clearSelection first to select one alone.
    if (it != statusById.end())
        it->second.selected = true;
}
