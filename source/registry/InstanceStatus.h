#pragma once

#include <juce_core/juce_core.h>

#include <map>

// What the registry keeps per instance. Each field has one writer, so a publication never undoes a
// click: the processor owns everything up to lastUpdateMs, the views own the flags.
struct InstanceStatus
{
    juce::String trackName;
    float pan = 0.0f;
    float depth = 0.0f;
    float sideLowCutHz = 0.0f;
    float midRms = 0.0f;
    float sideRms = 0.0f;
    float chaos = 0.0f;
    double lastUpdateMs = 0.0; // 0 means never published
    bool shown = true;
    bool mute = false;
    bool listenMono = false;
    bool solo = false;
    bool selected = false;

    // Drawn lit on the master pad: shown, and heard in the mix (not muted, and soloed whenever
    // anything is soloed). Hiding an instance only takes it off the pad; it is still heard.
    bool isShownAndAudible(bool anySoloed) const
    {
        if (!shown || mute)
            return false;
        return !anySoloed || solo;
    }
};

// A copy of the whole registry, keyed by instance id.
using StatusSnapshot = std::map<juce::String, InstanceStatus>;

inline bool isAnySoloedIn(const StatusSnapshot& snapshot)
{
    for (const auto& [id, status] : snapshot)
        if (status.solo)
            return true;
    return false;
}
