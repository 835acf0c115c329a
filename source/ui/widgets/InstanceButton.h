#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Area filled by an InstanceButton: its bounds less one pixel on every side, never negative.
juce::Rectangle<float> instanceButtonFillArea(juce::Rectangle<int> localBounds);

// The "M" and "S" buttons of a sidebar row. They only show a state: the sidebar sets the toggle
// state and hit-tests them itself, so hover and press never change the look.
class InstanceButton : public juce::Button
{
public:
    InstanceButton(juce::String text, juce::Colour onColour, juce::Colour offColour);
    ~InstanceButton() override;

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

    juce::String instanceId;
    juce::String buttonText;
    juce::Colour onColour;
    juce::Colour offColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InstanceButton)
};
