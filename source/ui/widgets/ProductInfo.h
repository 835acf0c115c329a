#pragma once

#include <juce_core/juce_core.h>

// The texts that the About card shows about this product, kept in one place.
namespace ProductInfo
{
inline juce::String productName()
{
    return "Quillmar";
}

inline juce::String tagline()
{
    return "2D Stereo Panning";
}

inline juce::String creditLine()
{
    return "Designed and built by Kestervane Audio";
}

inline juce::String copyrightLine()
{
    return juce::String::fromUTF8("\xc2\xa9 2026 Kestervane Audio. All rights reserved.");
}

inline juce::String productUrl()
{
    return "https://kestervane.audio/quillmar";
}
} // namespace ProductInfo
