#pragma once

#include <juce_graphics/juce_graphics.h>

// The interface's own colours. Two accents recur: orange marks pan and selection, violet depth and
// the level rings. Functions, not constants: other files' constants are made from them at start-up.
namespace Palette
{
inline juce::Colour orange()
{
    return juce::Colour(0xffffa500);
}

inline juce::Colour violet(float alpha = 1.0f)
{
    return juce::Colour::fromFloatRGBA(0.9f, 0.4f, 1.0f, alpha);
}

// The sidebar's rows: a shown instance's name on light grey, a hidden one's on dark grey; mute red
// when on, dark red when off; solo orange when on, dark grey when off.
inline juce::Colour nameBackground(bool shown)
{
    return juce::Colour(shown ? 0xff808080 : 0xff555555);
}

inline juce::Colour muteOn()
{
    return juce::Colour(0xffff0000);
}

inline juce::Colour muteOff()
{
    return juce::Colour(0xff8b0000);
}

inline juce::Colour soloOff()
{
    return nameBackground(false);
}
} // namespace Palette
