/*
 * Converts between the pad's pixel field and pan and depth values, and turns meter readings into
 * the radii the pad paints; nothing is kept between calls.
 */
#include "ui/single/PadGeometry.h"

#include "engine/MeterValue.h"

#include <cmath>

namespace PadGeometry
{
juce::Rectangle<float> fieldFromBars(juce::Rectangle<int> panBar, juce::Rectangle<int> depthBar)
{
    return juce::Rectangle<int>(panBar.getX(), depthBar.getY(), panBar.getWidth(), depthBar.getHeight())
        .toFloat();
}

bool pressStartsDrag(juce::Rectangle<float> field, juce::Point<float> position)
{
    return position.x >= field.getX() && position.y >= field.getY() && position.x < field.getRight() &&
           position.y < field.getBottom();
}

float panAt(juce::Rectangle<float> field, float x)
{
    // Left edge gives -1 and right edge 1: for a field at x 0 and width 200, x 50 gives 2 * 50 /
    // 200 - 1 = -0.5.
    return 2.0f * (x - field.getX()) / field.getWidth() - 1.0f;
}

float depthAt(juce::Rectangle<float> field, float y)
{
    // The y axis is inverted, so the top edge gives 1 and the bottom edge 0.
    return 1.0f - (y - field.getY()) / field.getHeight();
}

juce::Point<float> pointFor(juce::Rectangle<float> field, double pan, double depth)
{
    // The inverse of panAt and depthAt, worked in double and cast to float only at the end.
    const double x = field.getX() + field.getWidth() * ((pan + 1.0) * 0.5);
    const double y = field.getY() + field.getHeight() * (1.0 - depth);
    return {static_cast<float>(x), static_cast<float>(y)};
}

juce::Point<float> dragTarget(juce::Rectangle<float> field, juce::Point<float> pressMouse,
                              juce::Point<float> pressPoint, juce::Point<float> mouse)
{
    // Adds the mouse's offset since the press to where the point was at the press, so pressing
    // beside the point does not make it jump under the mouse.
    const auto moved = mouse - pressMouse + pressPoint;
    return {juce::jlimit(field.getX(), field.getRight(), moved.x),
            juce::jlimit(field.getY(), field.getBottom(), moved.y)};
}

float levelRadius(float viewScale, float midRms)
{
    // The +1 keeps a minimum of viewScale pixels when MeterValue::of returns 0; a returned value
    // of 1 gives (12 + 1) * viewScale.
    return (std::sqrt(MeterValue::of(midRms)) * 12.0f + 1.0f) * viewScale;
}

float ringRadius(float viewScale, float chaos, float sideRms)
{
    // The two factors multiply, so chaos and side level enlarge the ring together: with both meter
    // values at 0 the radius is viewScale, with both at 1 it is 21 * 8 * viewScale.
    const double chaosFactor = (static_cast<double>(MeterValue::of(chaos)) * 20.0 + 1.0) * viewScale;
    const float sideFactor = std::sqrt(MeterValue::of(sideRms)) * 7.0f + 1.0f;
    return static_cast<float>(chaosFactor * static_cast<double>(sideFactor));
}
} // namespace PadGeometry
