/*
 * Checks and clamps window sizes against a view's inclusive bounds. The single view's bounds
 * collapse to one size, and the master view's bounds come from MasterViewSettings.
 */
#include "ui/editor/ViewSizeLimits.h"

#include "ui/editor/MasterViewSettings.h"

bool ViewSizeLimits::allows(int width, int height) const
{
    return width >= minWidth && width <= maxWidth && height >= minHeight && height <= maxHeight;
}

juce::Rectangle<int> ViewSizeLimits::nearest(int width, int height) const
{
    // Each side is clamped on its own. For the single view, a request of 300 x 900 becomes 500 x
    // 590.
    return {juce::jlimit(minWidth, maxWidth, width), juce::jlimit(minHeight, maxHeight, height)};
}

ViewSizeLimits ViewSizeLimits::singleView()
{
    constexpr int width = 500, height = 590;
    return {width, height, width, height};
}

ViewSizeLimits ViewSizeLimits::masterView()
{
    namespace S = MasterViewSettings;
    return {S::minWidth, S::minHeight, S::maxWidth, S::maxHeight};
}
