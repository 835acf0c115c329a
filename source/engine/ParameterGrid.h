#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The parameters' value grid, snapped in double precision. JUCE snaps in float as
// start + interval * steps, which for many grid values lands a float step beside the value itself:
// a host that set such a value got it back changed once the session was saved and reopened.
namespace ParameterGrid
{
// The grid value nearest to value, in steps of interval (a decimal step such as 0.001) counted
// from start, which lies on the grid; start and end outside the range.
float snap(float start, float end, float interval, float value);

// JUCE's linear or skewed mapping with that snapping; interval and skew stay readable for sliders
// and for the step count hosts see.
juce::NormalisableRange<float> range(float start, float end, float interval, float skew);
} // namespace ParameterGrid
