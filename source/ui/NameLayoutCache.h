#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <optional>

// Draws one-line names cut to a box with an ellipsis, as juce::Graphics::drawText does, but keeps
// each name's layout: the framework's own cache holds fewer layouts than a large session shows
// names, so every paint would shape every name again.
class NameLayoutCache
{
public:
    // Same pixels as g.drawText(name, box, justification, true) with the context's current font.
    void draw(juce::Graphics& g, const juce::String& name, juce::Rectangle<int> box,
              juce::Justification justification);

    // Forgets the layouts that no draw has asked for since the last call.
    void dropUnused();

    size_t size() const { return layouts.size(); }

private:
    struct Entry
    {
        juce::GlyphArrangement layout;
        bool used = true;
    };

    // What every cached layout was made for; anything else starts the cache afresh.
    struct Style
    {
        juce::Font font;
        int width, height, justification;

        bool operator==(const Style& other) const
        {
            return font == other.font && width == other.width && height == other.height &&
                   justification == other.justification;
        }
    };

    std::optional<Style> style;
    std::map<juce::String, Entry> layouts;
};
