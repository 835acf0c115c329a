#pragma once

#include "engine/QuillmarAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The single view's XY field: a crosshair at (pan, depth), a circle sized by the mid level and a
// fading trail of rings sized by chaos and side level. Dragging moves the point relative to the
// press and sets "pan" and "ratio" through the host.
//
// The field is spanned by the two bar sliders, whose bounds (relative to the editor) are used as
// pad coordinates, so the pad must sit at the editor's origin.
class XYPadComponent : public juce::Component
{
public:
    XYPadComponent(QuillmarAudioProcessor& processor, juce::Slider& panSlider, juce::Slider& depthSlider);
    ~XYPadComponent() override;

    // Moves the point to the sliders' current values and repaints.
    void updateFromSliders();

    juce::Point<float> getDotPosition() const { return dotPosition; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Rectangle<float> currentField() const;
    void setParameter(const juce::String& parameterId, float value);
    void stampChaosRing(float radius);

    QuillmarAudioProcessor& processorRef;
    juce::Slider& panSlider;
    juce::Slider& depthSlider;
    juce::Image trailImage;
    juce::Point<float> dotPosition;
    juce::Rectangle<float> padArea;
    bool dragging = false;
    juce::Point<float> dragStartMouse;
    juce::Point<float> dragStartDot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XYPadComponent)
};
