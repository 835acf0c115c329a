#pragma once

#include <juce_graphics/juce_graphics.h>

// Antialiased circles and image compositing straight into software pixels, for the master pad,
// which draws a ring, a dot and a glow for each of a few hundred instances on every refresh:
// the framework builds a path and an edge table for each circle, which costs ten times as much.
// A pixel's level comes from the distance of its centre to the circle's edge, a ramp one pixel
// wide: against the exact share of the pixel's area inside the circle that is at most 22 of 255
// levels off for rings one pixel wide and 12 for discs (radii 4 to 96), where an edge runs
// diagonally. juce::Graphics, which draws a circle as a polygon, is up to 62 levels off the exact
// area there. Pixels are blended with the framework's own pixel operations.
namespace PadRaster
{
// The share of a pixel covered, from the distance of its centre to the circle's centre: the
// edge is a ramp one pixel wide, as a box filter gives over a straight edge along a pixel row.
float discCoverage(float distance, float radius);
float ringCoverage(float distance, float radius, float thickness);

// A share as a level 0 .. 255, rounded.
int coverageLevel(float coverage);

// Both draw with a premultiplied colour into an ARGB or RGB image; anything not finite is skipped.
void fillCircle(const juce::Image::BitmapData& image, juce::Point<float> centre, float radius,
                juce::PixelARGB colour);
void strokeCircle(const juce::Image::BitmapData& image, juce::Point<float> centre, float radius,
                  float thickness, juce::PixelARGB colour);

// Draws the area of an ARGB source at the same place of the image at the opacity, as
// juce::Graphics draws an image with a colour of that alpha (within a level), clipped to the
// area; transparent pixels are skipped.
void composite(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
               juce::Rectangle<int> area, juce::uint8 alpha);

// Draws all of an ARGB source with its top left at the point, as juce::Graphics::drawImageAt does
// (within a level).
void compositeAt(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
                 juce::Point<int> topLeft, juce::uint8 alpha);

// Sets the area of an RGB image to black.
void fillBlack(const juce::Image::BitmapData& image, juce::Rectangle<int> area);

// Sets all of an RGB image to black with the ARGB trail of the same size drawn over it at the
// opacity, as juce::Graphics draws it (within a level) clipped to the trail's area, whose rectangles must not
// touch side by side; the trail is transparent elsewhere.
void fillBlackUnderTrail(const juce::Image::BitmapData& image, const juce::Image::BitmapData& trail,
                         const juce::RectangleList<int>& trailArea, juce::uint8 alpha);
} // namespace PadRaster
