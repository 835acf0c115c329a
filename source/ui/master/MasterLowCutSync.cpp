#include "ui/master/MasterLowCutSync.h"

#include <cmath>
#include <limits>

namespace
{
// Slider and registry may differ by float rounding alone; only a larger gap means a real change.
constexpr float lowCutSyncToleranceHz = 0.05f;
} // namespace

juce::String MasterLowCutSync::onlySelectedId(const StatusSnapshot& snapshot)
{
    juce::String onlySelected;
    int selectedCount = 0;
    for (const auto& [id, status] : snapshot)
    {
        if (!status.selected)
            continue;
        onlySelected = id;
        if (++selectedCount > 1)
            break;
    }
    return selectedCount == 1 ? onlySelected : juce::String();
}

void MasterLowCutSync::refreshSelected(const juce::String& id, const InstanceStatus& e, float sliderHz,
                                       const std::function<void(float)>& moveSlider)
{
    selectedId = id;
    const bool selectionChanged = id != lastSyncedId;
    if (selectionChanged)
        lastSyncedId = id;

    // After a drag, wait until the target has published the value it was sent.
    bool hold = masterLowCutPending && masterLowCutPendingMs > 0.0 && masterLowCutPendingMs > e.lastUpdateMs;

    // A target publishes before it applies its queued commands, so its first publication after the
    // drag end still carries the old value; the one after it is the first to show the new one.
    if (masterLowCutPending && !hold && !masterLowCutTargetTookCommand)
    {
        masterLowCutTargetTookCommand = true;
        masterLowCutPendingMs = std::nextafter(e.lastUpdateMs, std::numeric_limits<double>::infinity());
        hold = true;
    }
    const bool differs = std::abs(sliderHz - e.sideLowCutHz) > lowCutSyncToleranceHz;

    if (!hold && !masterLowCutDragging && (selectionChanged || differs || masterLowCutPending))
    {
        updatingMasterLowCut = true;
        moveSlider(e.sideLowCutHz);
        updatingMasterLowCut = false;
        clearPending();
    }
}

void MasterLowCutSync::clearSelection()
{
    selectedId.clear();
    lastSyncedId.clear();
    clearPending();
}

bool MasterLowCutSync::sendsValueChange(bool masterView) const
{
    return !updatingMasterLowCut && masterView && selectedId.isNotEmpty();
}

void MasterLowCutSync::dragStarted()
{
    masterLowCutDragging = true;
}

bool MasterLowCutSync::dragEnded(bool masterView)
{
    masterLowCutDragging = false;
    return masterView && selectedId.isNotEmpty();
}

void MasterLowCutSync::holdUntilApplied(double postedAtMs)
{
    masterLowCutPendingMs = postedAtMs;
    masterLowCutPending = true;
    masterLowCutTargetTookCommand = false;
}

void MasterLowCutSync::clearPending()
{
    masterLowCutPending = false;
    masterLowCutPendingMs = 0.0;
    masterLowCutTargetTookCommand = false;
}
