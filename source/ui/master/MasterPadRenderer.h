#pragma once

#include "registry/SharedStatusManager.h"
#include "ui/paint/NameImageCache.h"
#include "ui/paint/TrailTiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

// The master pad below its group handle and lasso (background, guide lines, trail, dots, glows
// and names), drawn into one opaque image of the display's pixels and drawn from there one to
// one, so that it stays as sharp at a fractional display scale as at a whole one: a few hundred
// circles and names cost a fraction there of what the framework's paths take.
class MasterPadRenderer
{
public:
    // What the pad shows, in its own coordinates.
    struct Scene
    {
        const StatusSnapshot& snapshot;
        const std::set<juce::String>& selectedIds;
        juce::Rectangle<float> padArea;
        juce::Rectangle<int> bounds;
        const juce::Image& trail; // null, or of the bounds' size
        const TrailTiles& trailTiles;
    };

    // Draws the scene as the context would with its current transform, into the image, and the
    // image into the context at whole display pixels; a scene without area draws nothing and
    // returns false.
    bool paint(juce::Graphics& g, const Scene& scene, const juce::Font& nameFont);

    // Where the context puts its origin within a display pixel, 0 .. 1 in each direction.
    static juce::Point<float> originWithinPixel(juce::Graphics& g);

private:
    static juce::Colour guideLineColour();
    static void drawGuideLines(juce::Graphics& g, juce::Rectangle<float> padArea);
    static juce::RectangleList<int> guideLineAreas(juce::Rectangle<float> padArea);

    void render(const Scene& scene, const juce::Font& nameFont);
    void renderBackgroundAndTrail(const Scene& scene);
    void renderBackgroundAndTrailUnscaled(const Scene& scene);
    void renderDots(const Scene& scene, const juce::Font& nameFont);
    juce::Point<float> toPixels(juce::Point<float> p) const { return p * scale + origin; }

    juce::Image image;
    NameImageCache nameImages;
    float scale = 1.0f;
    juce::Point<float> origin;
};
