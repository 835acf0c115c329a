#pragma once

#include <juce_graphics/juce_graphics.h>

// The fading trail images of both pads.
namespace TrailImage
{
// Multiplies every alpha in the area (and the premultiplied colour with it) exactly as
// juce::Image::multiplyAllAlphas does, in a plain loop the compiler vectorises.
void fade(juce::Image& image, juce::Rectangle<int> area, float factor);
void fade(juce::Image& image, float factor);

// How many fades by the factor take any pixel to nothing; -1 when the factor never gets there.
int fadesToNothing(float factor);
} // namespace TrailImage
