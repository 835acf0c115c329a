#pragma once

#include <juce_graphics/juce_graphics.h>

// Rectangles of the About card, for an overlay of any size. Every length is multiplied by scale
// and rounded to whole pixels.
namespace AboutCardLayout
{
// A length of the card at the given scale, in whole pixels.
int scaled(int length, float scale);

struct Rows
{
    juce::Rectangle<int> title, tagline, version, credit, link, copyright;
};

// Centred in the overlay less a 24 px margin; wide (460 x 318) above 620 px of overlay width,
// narrow (392 x 300) otherwise, shrunk to the available area.
juce::Rectangle<int> cardBounds(int overlayWidth, int overlayHeight, float scale = 1.0f);

// The card less its padding, header and footer.
juce::Rectangle<int> contentBounds(juce::Rectangle<int> card, float scale = 1.0f);

Rows rows(juce::Rectangle<int> card, juce::Rectangle<int> content, float scale = 1.0f);
} // namespace AboutCardLayout
