#include "ui/editor/EditorSizing.h"

EditorSizing::EditorSizing()
{
    enterView(false, {});
}

juce::Rectangle<int> EditorSizing::enterView(bool isMaster, juce::Rectangle<int> savedMasterSize)
{
    master = isMaster;
    viewLimits = master ? ViewSizeLimits::masterView() : ViewSizeLimits::singleView();
    constrainer.setSizeLimits(viewLimits.minWidth, viewLimits.minHeight, viewLimits.maxWidth,
                              viewLimits.maxHeight);
    showsCorrectedSize = false;
    imposedCount = 0;

    const auto size = master ? savedMasterSize : juce::Rectangle<int>();
    lastLegalSize = viewLimits.nearest(size.getWidth(), size.getHeight());
    return lastLegalSize;
}

EditorSizing::Outcome EditorSizing::sizeChanged(juce::Rectangle<int> size)
{
    Outcome outcome;
    if (!viewLimits.allows(size.getWidth(), size.getHeight()))
    {
        auto* requests = requestCountFor(size);
        if (requests == nullptr || *requests >= requestsPerImposedSize)
        {
            // The host insists: keep its size and fit as much of the view as legal into it.
            outcome.layout = viewLimits.nearest(size.getWidth(), size.getHeight());
            return outcome;
        }
        outcome.layout = correctionFor(size);
        if (!requestPending)
        {
            ++*requests;
            requestPending = outcome.request = true;
        }
        return outcome;
    }

    lastLegalSize = size;
    if (!correctingSize)
    {
        // The host took a legal size, or the user chose one: later impositions start afresh.
        imposedCount = 0;
        if (!switchingView)
            showsCorrectedSize = false;
    }
    outcome.layout = size;
    outcome.store = mayStore(size);
    return outcome;
}

std::optional<juce::Rectangle<int>> EditorSizing::takeRequest(juce::Rectangle<int> current)
{
    requestPending = false;
    if (viewLimits.allows(current.getWidth(), current.getHeight()))
        return std::nullopt;
    // Our own correction, not the user's choice: it must not replace the stored size, now or when
    // the window closes.
    showsCorrectedSize = true;
    return correctionFor(current);
}

bool EditorSizing::mayStore(juce::Rectangle<int> size) const
{
    return master && !switchingView && !correctingSize && !showsCorrectedSize &&
           viewLimits.allows(size.getWidth(), size.getHeight());
}

juce::Rectangle<int> EditorSizing::correctionFor(juce::Rectangle<int> size) const
{
    // The size the view had before is the one to go back to: the nearest legal size would shrink a
    // master view to its minimum when the host imposes the single view's size.
    if (viewLimits.allows(lastLegalSize.getWidth(), lastLegalSize.getHeight()))
        return lastLegalSize;
    return viewLimits.nearest(size.getWidth(), size.getHeight());
}

int* EditorSizing::requestCountFor(juce::Rectangle<int> size)
{
    const auto end = imposed.begin() + imposedCount;
    for (auto it = imposed.begin(); it != end; ++it)
        if (it->size == size.withZeroOrigin())
            return &it->requests;
    if (imposedCount == imposedSizesTracked)
        return nullptr;
    imposed[(size_t)imposedCount] = {size.withZeroOrigin(), 0};
    return &imposed[(size_t)imposedCount++].requests;
}
