#include "engine/ParameterGrid.h"

#include <cmath>

namespace ParameterGrid
{
float snap(float start, float end, float interval, float value)
{
    if (value <= start || end <= start)
        return start;
    if (value >= end)
        return end;

    // Whole steps per unit (1000 for 0.001f), so a grid value is an exact ratio of whole numbers
    // and rounds once, to the float nearest to it.
    const double perUnit = std::round(1.0 / (double)interval);
    const double first = std::round((double)start * perUnit);
    const double steps = std::floor(((double)value - (double)start) * perUnit + 0.5);
    return juce::jlimit(start, end, (float)((first + steps) / perUnit));
}

juce::NormalisableRange<float> range(float start, float end, float interval, float skew)
{
    const juce::NormalisableRange<float> mapping(start, end, 0.0f, skew);
    juce::NormalisableRange<float> result(
        start, end, [mapping](float, float, float proportion) { return mapping.convertFrom0to1(proportion); },
        [mapping](float, float, float value) { return mapping.convertTo0to1(value); },
        [interval](float low, float high, float value) { return snap(low, high, interval, value); });
    result.interval = interval;
    result.skew = skew;
    return result;
}
} // namespace ParameterGrid
