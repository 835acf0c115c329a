#pragma once

#include "ui/editor/ViewSizeLimits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

// The editor's size rules: each view's limits, the legal size it lays out at, when it asks the host
// for that size, and which sizes may be stored.
//
// Hosts may impose a size outside the view's limits once (Ardour applies the single view's size to
// a master view it reopens) or again and again (a window manager on a screen too small for the view,
// a tiling one). The editor asks for a legal size a few times per imposed size and then keeps the
// size it was given, laid out at the nearest legal size and clipped by the window.
class EditorSizing
{
public:
    static constexpr int requestsPerImposedSize = 2;
    static constexpr int imposedSizesTracked = 8; // past that many, an unknown size is not asked about

    EditorSizing();

    // The editor keeps this one constrainer: changing its limits never changes what the host is
    // told about resizability, which setResizeLimits would (and tell the host before the editor
    // could say resizable again).
    juce::ComponentBoundsConstrainer& getConstrainer() { return constrainer; }

    // Takes the view's limits and forgets the sizes imposed before; returns the size to show.
    juce::Rectangle<int> enterView(bool master, juce::Rectangle<int> savedMasterSize);

    struct Outcome
    {
        juce::Rectangle<int> layout; // always within the limits
        bool request = false;        // queue a request for a legal size (not from inside a resize)
        bool store = false;          // a size the user chose in the master view
    };

    // Every size change of the editor.
    Outcome sizeChanged(juce::Rectangle<int> size);

    // The queued request runs: the size to set, if one is still needed. Set it inside correcting().
    std::optional<juce::Rectangle<int>> takeRequest(juce::Rectangle<int> current);

    // Whether the size may be stored now (also when the editor closes).
    bool mayStore(juce::Rectangle<int> size) const;

    // While set, size changes are the editor's own: they neither store nor count as the host's answer.
    [[nodiscard]] juce::ScopedValueSetter<bool> switching() { return {switchingView, true}; }
    [[nodiscard]] juce::ScopedValueSetter<bool> correcting() { return {correctingSize, true}; }

private:
    juce::Rectangle<int> correctionFor(juce::Rectangle<int> size) const;
    int* requestCountFor(juce::Rectangle<int> size); // nullptr when no more sizes can be tracked

    struct Imposed
    {
        juce::Rectangle<int> size;
        int requests = 0;
    };

    juce::ComponentBoundsConstrainer constrainer;
    ViewSizeLimits viewLimits = ViewSizeLimits::singleView();
    bool master = false;
    bool switchingView = false;
    bool correctingSize = false;
    bool showsCorrectedSize = false; // our correction stands; the stored size stays the user's
    bool requestPending = false;
    juce::Rectangle<int> lastLegalSize; // of the view shown
    std::array<Imposed, imposedSizesTracked> imposed;
    int imposedCount = 0;

    JUCE_DECLARE_NON_COPYABLE(EditorSizing)
};
