#pragma once

#include <juce_graphics/juce_graphics.h>

// The single-view pad's field and its mapping to pan (-1 left .. 1 right) and depth (0 near at the
// bottom .. 1 far at the top), plus the radii of the level circle and the chaos ring.
namespace PadGeometry
{
// The field is spanned horizontally by the pan bar and vertically by the depth bar.
juce::Rectangle<float> fieldFromBars(juce::Rectangle<int> panBar, juce::Rectangle<int> depthBar);

// Left and top edges belong to the field, right and bottom edges do not.
bool pressStartsDrag(juce::Rectangle<float> field, juce::Point<float> position);

float panAt(juce::Rectangle<float> field, float x);
float depthAt(juce::Rectangle<float> field, float y);
juce::Point<float> pointFor(juce::Rectangle<float> field, double pan, double depth);

// The point follows the mouse's movement since the press, clamped to the field (edges included).
juce::Point<float> dragTarget(juce::Rectangle<float> field, juce::Point<float> pressMouse,
                              juce::Point<float> pressPoint, juce::Point<float> mouse);

// The level circle (or glow) and the chaos ring grow with the meters; the single view draws them at
// twice the master view's scale. Meters are expected to be finite and not negative; anything else
// counts as silence.
constexpr float singleViewScale = 10.0f;
constexpr float masterViewScale = 5.0f;
float levelRadius(float viewScale, float midRms);
float ringRadius(float viewScale, float chaos, float sideRms);
} // namespace PadGeometry
