#pragma once

#include <juce_core/juce_core.h>

// Value-to-text and text-to-value conversions of the three host parameters. Pure functions: the host
// may call them on any thread.
namespace ParameterText
{
juce::String panToText(float value, int maximumStringLength = 0);
float panFromText(const juce::String& text);

juce::String depthToText(float value, int maximumStringLength = 0);
float depthFromText(const juce::String& text);

juce::String sideLowCutToText(float value, int maximumStringLength = 0);
float sideLowCutFromText(const juce::String& text);

// ',' becomes '.', everything but "0123456789.-" is dropped, the rest is read as a number.
float readNumber(const juce::String& text);
} // namespace ParameterText
