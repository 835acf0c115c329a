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
    // Where the pad's points land in the image: `scale` display pixels per point, and the pad's
    // origin `origin` into the image's first pixel (0 .. 1 in each direction).
    struct Placement
    {
        float scale = 1.0f;
        juce::Point<float> origin;

        juce::Point<float> toPixels(juce::Point<float> p) const { return p * scale + origin; }
        juce::Rectangle<int> imageBounds(juce::Rectangle<int> bounds) const;
        bool operator==(const Placement& other) const
        {
            return juce::exactlyEqual(scale, other.scale) && origin == other.origin;
        }
        bool operator!=(const Placement& other) const { return !(*this == other); }
    };

    // The placement that lands on whole display pixels of the context.
    static Placement placementIn(juce::Graphics& g);

    // What the pad shows, in its own coordinates; the trail is in pixels of the placement.
    struct Scene
    {
        const StatusSnapshot& snapshot;
        const std::set<juce::String>& selectedIds;
        juce::Rectangle<float> padArea;
        juce::Rectangle<int> bounds;
        const juce::Image& trail; // null, or of the placement's image size
        const TrailTiles& trailTiles;
    };

    // Draws the scene into the image at the placement, and the image into the context at whole
    // display pixels; a scene without area draws nothing and returns false.
    bool paint(juce::Graphics& g, Placement placement, const Scene& scene, const juce::Font& nameFont);

private:
    static juce::Colour guideLineColour();
    static void drawGuideLines(juce::Graphics& g, juce::Rectangle<float> padArea);
    juce::RectangleList<int> guideLineAreas(juce::Rectangle<float> padArea) const;

    void render(const Scene& scene, const juce::Font& nameFont);
    void renderBackgroundAndTrail(const Scene& scene);
    void renderDots(const Scene& scene, const juce::Font& nameFont);

    juce::Image image;
    NameImageCache nameImages;
    Placement placement;
};
