#pragma once

#include <juce_graphics/juce_graphics.h>

// Fill rectangles of the single view's pan and depth bars.
namespace BarGeometry
{
// Pan bar: fills from the centre towards the value's side; the value is clamped to -1..1.
juce::Rectangle<float> panFill(juce::Rectangle<float> bar, float value);

// Depth bar: fills from the bottom by (value - minimum) / (maximum - minimum), unclamped.
// An empty range (maximum == minimum) fills nothing.
juce::Rectangle<float> depthFill(juce::Rectangle<float> bar, float value, double minimum, double maximum);
} // namespace BarGeometry
