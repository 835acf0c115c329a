/*
 * Keeps a countdown for each 32-pixel tile of a trail image so that clearing and fading touch only
 * tiles that may still hold colour. markDrawn sets the touched tiles' counts to the number of
 * fades that take any pixel to nothing, fade decrements them after fading, and liveRuns joins the
 * nonzero tiles of each row into rectangles that clear, fade and liveArea all share. reset must be
 * called first: it sizes the grid from the image bounds, and every other method indexes fadesLeft
 * by its rows and columns.
 */
#include "ui/paint/TrailTiles.h"

#include "ui/paint/TrailImage.h"

#include <algorithm>
#include <cmath>

void TrailTiles::reset(juce::Rectangle<int> imageBounds, float fadeFactor)
{
    bounds = imageBounds;
    factor = fadeFactor;
    // When the factor never fades to nothing this is -1; markDrawn then stores -1 and fade's
    // decrement skips it, so touched tiles stay live for ever.
    fadesToNothing = TrailImage::fadesToNothing(fadeFactor);
    // Rounds up so a partial tile at the right or bottom edge still counts: a width of 100 gives
    // (100 + 31) / 32 = 4 columns.
    columns = (bounds.getWidth() + tileSize - 1) / tileSize;
    rows = (bounds.getHeight() + tileSize - 1) / tileSize;
    fadesLeft.assign((size_t)(columns * rows), 0);
}

void TrailTiles::markDrawn(juce::Rectangle<float> area)
{
    // Nothing is drawn where there is no number.
    if (!std::isfinite(area.getX()) || !std::isfinite(area.getY()) || !std::isfinite(area.getRight()) ||
        !std::isfinite(area.getBottom()))
        return;

    // One pixel more on every side for the antialiased edge.
    const auto pixels = area.expanded(1.0f).getSmallestIntegerContainer().getIntersection(bounds);
    if (pixels.isEmpty())
        return;

    // Right and bottom are exclusive, so the last tile is the one holding the last pixel inside,
    // (bottom - 1) / tileSize.
    for (int row = pixels.getY() / tileSize; row <= (pixels.getBottom() - 1) / tileSize; ++row)
        for (int column = pixels.getX() / tileSize; column <= (pixels.getRight() - 1) / tileSize; ++column)
            fadesLeft[(size_t)(row * columns + column)] = fadesToNothing;
}

void TrailTiles::clear(juce::Image& image)
{
    for (const auto& run : liveRuns())
        image.clear(run);
    std::fill(fadesLeft.begin(), fadesLeft.end(), 0);
}

void TrailTiles::fade(juce::Image& image)
{
    for (const auto& run : liveRuns())
        TrailImage::fade(image, run, factor);
    // Counts drop only after the fade, so a tile marked with n fades receives exactly n fades
    // before it stops being live.
    for (auto& left : fadesLeft)
        if (left > 0)
            --left;
}

juce::RectangleList<int> TrailTiles::liveArea() const
{
    juce::RectangleList<int> area;
    for (const auto& run : liveRuns())
        area.addWithoutMerging(run);
    return area;
}

// Live tiles side by side in a row of tiles, as one rectangle each.
std::vector<juce::Rectangle<int>> TrailTiles::liveRuns() const
{
    std::vector<juce::Rectangle<int>> runs;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns;)
        {
            if (fadesLeft[(size_t)(row * columns + column)] == 0)
            {
                ++column;
                continue;
            }
            const auto first = column;
            while (column < columns && fadesLeft[(size_t)(row * columns + column)] != 0)
                ++column;
            // The last tile of a run may reach past the image, so the run is clipped to the
            // bounds.
            runs.push_back(
                juce::Rectangle<int>(first * tileSize, row * tileSize, (column - first) * tileSize, tileSize)
                    .getIntersection(bounds));
        }
    return runs;
}
