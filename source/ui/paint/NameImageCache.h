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
    // The name's drawn pixels at the scale, cut to where it has any, and where they lie from the
    // box's top left, in pixels of the scale; no image for an empty name.
    struct Picture
    {
        juce::Image image;
        juce::Point<int> offset;
    };

    const Picture& pictureFor(const juce::String& name, const juce::Font& font, juce::Point<int> boxSize,
                              juce::Justification justification, float scale);

    // Forgets the images that no call has asked for since the last call.
    void dropUnused();

    size_t size() const { return images.size(); }

private:
    // Around the box, for glyphs that reach past it, as they may when drawn directly.
    static constexpr int margin = 6;

    struct Entry
    {
        Picture picture;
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

    static Picture render(const juce::String& name, const Style& wanted);
    static juce::Rectangle<int> inkedArea(const juce::Image& image);

    std::optional<Style> style;
    std::unordered_map<juce::String, Entry> images;
    Picture none;
};
