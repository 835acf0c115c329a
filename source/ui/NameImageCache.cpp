/*
 * Renders each name once into a transparent image in white and serves it until the style changes
 * or dropUnused finds it unused. imageFor drops every image when the font, box, justification or
 * scale differs from the cached style. dropUnused sweeps on the used flags that imageFor sets.
 */
#include "ui/NameImageCache.h"

#include <cmath>

const juce::Image& NameImageCache::imageFor(const juce::String& name, const juce::Font& font,
                                            juce::Point<int> boxSize, juce::Justification justification,
                                            float scale)
{
    if (name.isEmpty())
        return none;

    const Style wanted{font, boxSize, justification.getFlags(), scale};
    if (!style || !(*style == wanted))
    {
        images.clear();
        style = wanted;
    }

    auto found = images.find(name);
    // The returned reference stays valid through later insertions, since unordered_map does not
    // move its elements, until a style change or dropUnused erases the entry.
    if (found == images.end())
        found = images.emplace(name, Entry{render(name, wanted)}).first;
    found->second.used = true;
    return found->second.image;
}

juce::Image NameImageCache::render(const juce::String& name, const Style& wanted) const
{
    // The box plus a margin on each side, times the scale, rounded up: a 100 x 18 box at scale 1.5
    // gives ceil(112 × 1.5) = 168 by ceil(30 × 1.5) = 45.
    const auto width = (int)std::ceil((float)(wanted.boxSize.x + 2 * margin) * wanted.scale);
    const auto height = (int)std::ceil((float)(wanted.boxSize.y + 2 * margin) * wanted.scale);
    juce::Image image(juce::Image::ARGB, std::max(1, width), std::max(1, height), true,
                      juce::SoftwareImageType());

    juce::Graphics g(image);
    // Drawn in logical units under the scale, with the box offset by the margin so that
    // overhanging glyphs stay inside the image.
    g.addTransform(juce::AffineTransform::scale(wanted.scale));
    g.setColour(juce::Colours::white);
    g.setFont(wanted.font);
    g.drawText(name, juce::Rectangle<int>(margin, margin, wanted.boxSize.x, wanted.boxSize.y),
               juce::Justification(wanted.justification), true);
    return image;
}

void NameImageCache::dropUnused()
{
    for (auto it = images.begin(); it != images.end();)
    {
        // Kept entries lose their flag, so each must be asked for again before the next sweep.
        if (it->second.used)
        {
            it->second.used = false;
            ++it;
        }
        else
        {
            it = images.erase(it);
        }
    }
}
