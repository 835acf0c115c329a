#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws LinearBar sliders as a pan bar filled from the centre (range -1..1 assumed) and
// LinearBarVertical sliders as a depth bar filled from the bottom. Other styles look as in V4.
class CentreFillSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
};
