#pragma once

#include <juce_core/juce_core.h>

// A change queued for one instance; its processor applies it on its next timer tick.
struct StatusCommand
{
    juce::String targetId;
    bool hasPanDepth = true;
    float pan = 0.0f;
    float depth = 0.0f;
    float sideLowCutHz = -1.0f; // negative leaves the target's side low cut alone
    bool hasName = false;
    juce::String newName;
    double postedAtMs = 0.0;
};

// What a target makes of a command's name: trimmed, "Track" when empty, at most 64 characters.
inline juce::String normaliseCommandName(const juce::String& newName)
{
    const auto trimmed = newName.trim();
    return trimmed.isEmpty() ? juce::String("Track") : trimmed.substring(0, 64);
}
