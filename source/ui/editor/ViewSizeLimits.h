#pragma once

#include <juce_graphics/juce_graphics.h>

// The window sizes a view accepts. The single view's range holds one size, so a host may be told
// the editor is resizable (which the master view needs) while the single view never changes size.
struct ViewSizeLimits
{
    int minWidth, minHeight, maxWidth, maxHeight;

    bool allows(int width, int height) const;

    // The accepted size nearest to the given one, at (0, 0).
    juce::Rectangle<int> nearest(int width, int height) const;

    static ViewSizeLimits singleView();
    static ViewSizeLimits masterView();
};
