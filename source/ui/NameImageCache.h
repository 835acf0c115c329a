#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <unordered_map>

// Keeps each name drawn once into a small image, in white, as g.drawText(name, box, justification,
// true) draws it in the box: a large session shows hundreds of names, and shaping and filling
// their glyphs on every refresh costs more than the rest of the pad together.
class NameImageCache
{
public:
    // Around the box, for glyphs that reach past it, as they may when drawn directly.
    static constexpr int margin = 6;

    // The name's image at the scale, with the box's top left at (margin, margin) times the scale;
    // an invalid image for an empty name.
    const juce::Image& imageFor(const juce::String& name, const juce::Font& font, juce::Point<int> boxSize,
                                juce::Justification justification, float scale);

    // Forgets the images that no call has asked for since the last call.
    void dropUnused();

    size_t size() const { return images.size(); }

private:
    struct Entry
    {
        juce::Image image;
        bool used = true;
    };

    // What every cached image was made for; anything else starts the cache afresh.
    struct Style
    {
        juce::Font font;
        juce::Point<int> boxSize;
        int justification;
        float scale;

        bool operator==(const Style& other) const
        {
            return font == other.font && boxSize == other.boxSize && justification == other.justification &&
                   juce::exactlyEqual(scale, other.scale);
        }
    };

    juce::Image render(const juce::String& name, const Style& wanted) const;

    std::optional<Style> style;
    std::unordered_map<juce::String, Entry> images;
    juce::Image none;
};
