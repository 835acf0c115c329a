#pragma once

#include <juce_graphics/juce_graphics.h>

// The two accent colours of the interface: orange marks pan and selection, violet depth and the
// level rings. Functions, not constants: other files' constants are made from them at start-up.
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
} // namespace Palette
