#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Which tiles of a trail image can hold anything. Rings fade to nothing after a known number of
// fades, so a tile no ring has touched since then is transparent: clearing, fading and drawing
// the trail need only the live tiles and leave the same pixels as working on the whole image.
class TrailTiles
{
public:
    static constexpr int tileSize = 32;

    // A new, empty image of this size that is faded by the factor.
    void reset(juce::Rectangle<int> imageBounds, float fadeFactor);

    // Something was drawn into the area.
    void markDrawn(juce::Rectangle<float> area);

    // Clears the live tiles of the image; nothing is live afterwards.
    void clear(juce::Image& image);

    // Fades the live tiles once; tiles that have faded to nothing stop being live.
    void fade(juce::Image& image);

    juce::RectangleList<int> liveArea() const;

private:
    std::vector<juce::Rectangle<int>> liveRuns() const;

    juce::Rectangle<int> bounds;
    float factor = 1.0f;
    int fadesToNothing = -1;
    int columns = 0, rows = 0;
    std::vector<int> fadesLeft; // per tile; 0 = transparent, -1 = live for ever
};
