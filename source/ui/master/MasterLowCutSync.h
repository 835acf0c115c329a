#pragma once

#include "registry/InstanceStatus.h"

#include <juce_core/juce_core.h>

#include <functional>

// When the master view's "Bass to Center" slider sends to the one selected instance and when it
// follows that instance's registry value. The registry lags behind the slider by a tick or two, so
// following it blindly would snap the slider back under the user's hand: it holds during a drag, and
// after the release until the target has published the value it was sent.
class MasterLowCutSync
{
public:
    // The id of the only selected instance; empty when none or several are selected.
    static juce::String onlySelectedId(const StatusSnapshot&);

    // A refresh tick that found exactly one selected instance, whose entry is given. Calls moveSlider
    // with the registry's value when the slider should follow it; nothing is sent while it runs.
    void refreshSelected(const juce::String& id, const InstanceStatus& entry, float sliderHz,
                         const std::function<void(float)>& moveSlider);

    // A refresh tick without a single selection, or in the single view: no target, nothing to hold.
    void clearSelection();

    // Whether a value change of the slider goes to the selected instance as a command.
    bool sendsValueChange(bool masterView) const;

    void dragStarted();

    // Ends the drag. True when the release should send one more command; then call holdUntilApplied.
    bool dragEnded(bool masterView);

    // Keeps the slider where the user left it until the target publishes after postedAtMs.
    void holdUntilApplied(double postedAtMs);

    const juce::String& getSelectedId() const { return selectedId; }
    const juce::String& getLastSyncedId() const { return lastSyncedId; }
    bool isDragging() const { return dragging; }
    bool isPending() const { return pending; }
    double getPendingMs() const { return pendingAfterMs; }

private:
    void clearPending();

    juce::String selectedId;
    juce::String lastSyncedId;
    bool movingSlider = false; // the slider is being set from the registry, not by the user
    bool dragging = false;
    // A value was sent and the slider holds until the target publishes after pendingAfterMs.
    bool pending = false;
    double pendingAfterMs = 0.0;
    bool targetTookCommand = false; // it has published once since the send, so holds the command
};
