/*
 * Turns a bar rectangle and a value into the rectangle to fill. panFill spreads sideways from the
 * centre, and depthFill rises from the bottom edge.
 */
#include "ui/widgets/BarGeometry.h"

namespace BarGeometry
{
juce::Rectangle<float> panFill(juce::Rectangle<float> bar, float value)
{
    const float half = bar.getWidth() * 0.5f;
    const float centre = bar.getX() + half;
    const float clamped = juce::jlimit(-1.0f, 1.0f, value);

    // Negative values fill leftwards up to the centre. Width 100 at x 0 with value -0.4 gives a
    // fill that starts at x 30 and is 20 wide.
    if (clamped < 0.0f)
        return {centre + clamped * half, bar.getY(), -clamped * half, bar.getHeight()};
    return {centre, bar.getY(), clamped * half, bar.getHeight()};
}

juce::Rectangle<float> depthFill(juce::Rectangle<float> bar, float value, double minimum, double maximum)
{
    const float span = static_cast<float>(maximum - minimum);
    if (juce::exactlyEqual(span, 0.0f))
        return {bar.getX(), bar.getBottom(), bar.getWidth(), 0.0f};

    const auto fraction =
        static_cast<float>((static_cast<double>(value) - minimum) / static_cast<double>(span));
    const float barHeight = fraction * bar.getHeight();
    return {bar.getX(), bar.getBottom() - barHeight, bar.getWidth(), barHeight};
}
} // namespace BarGeometry
