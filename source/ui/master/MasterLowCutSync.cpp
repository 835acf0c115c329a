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
    bool hold = pending && pendingAfterMs > 0.0 && pendingAfterMs > e.lastUpdateMs;

    // A target publishes before it applies its queued commands, so its first publication after the
    // drag end still carries the old value; the one after it is the first to show the new one.
    if (pending && !hold && !targetTookCommand)
    {
        targetTookCommand = true;
        pendingAfterMs = std::nextafter(e.lastUpdateMs, std::numeric_limits<double>::infinity());
        hold = true;
    }
    const bool differs = std::abs(sliderHz - e.sideLowCutHz) > lowCutSyncToleranceHz;

    if (!hold && !dragging && (selectionChanged || differs || pending))
    {
        movingSlider = true;
        moveSlider(e.sideLowCutHz);
        movingSlider = false;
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
    return !movingSlider && masterView && selectedId.isNotEmpty();
}

void MasterLowCutSync::dragStarted()
{
    dragging = true;
}

bool MasterLowCutSync::dragEnded(bool masterView)
{
    dragging = false;
    return masterView && selectedId.isNotEmpty();
}

void MasterLowCutSync::holdUntilApplied(double postedAtMs)
{
    pendingAfterMs = postedAtMs;
    pending = true;
    targetTookCommand = false;
}

void MasterLowCutSync::clearPending()
{
    pending = false;
    pendingAfterMs = 0.0;
    targetTookCommand = false;
}
