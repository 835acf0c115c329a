/*
 * Paints the two bar styles by taking a fill rectangle from BarGeometry and drawing background,
 * fill and outline in that order, so the outline sits over the fill's edges. Every other slider
 * style goes to the V4 drawing unchanged.
 */
#include "ui/widgets/CentreFillSliderLookAndFeel.h"

#include "ui/paint/Palette.h"
#include "ui/widgets/BarGeometry.h"

namespace
{
// Both bar styles share the background and outline; only the fill colour tells pan from depth.
const juce::Colour barBackground{0xff000000};
const juce::Colour panFillColour = Palette::orange();
const juce::Colour depthFillColour = Palette::violet(0.5f);
const juce::Colour outlineColour = juce::Colours::white.withAlpha(0.8f);

void drawBar(juce::Graphics& g, juce::Rectangle<float> bar, juce::Rectangle<float> fill,
             juce::Colour fillColour)
{
    g.setColour(barBackground);
    g.fillRect(bar);
    g.setColour(fillColour);
    g.fillRect(fill);
    g.setColour(outlineColour);
    g.drawRect(bar, 0.5f);
}
} // namespace

void CentreFillSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const juce::Rectangle<float> bar{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                     static_cast<float>(height)};
    // The fill comes from the slider's value, not from sliderPos, so the bar geometry does not
    // depend on the slider's own position mapping or skew.
    const auto value = static_cast<float>(slider.getValue());

    if (style == juce::Slider::LinearBar)
        drawBar(g, bar, BarGeometry::panFill(bar, value), panFillColour);
    else if (style == juce::Slider::LinearBarVertical)
        drawBar(g, bar, BarGeometry::depthFill(bar, value, slider.getMinimum(), slider.getMaximum()),
                depthFillColour);
    else
        juce::LookAndFeel_V4::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                               style, slider);
}
