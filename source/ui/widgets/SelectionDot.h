#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small orange disc in front of a selected instance's sidebar row; transparent otherwise.
class SelectionDot : public juce::Component
{
public:
    explicit SelectionDot(bool selected);

    void paint(juce::Graphics& g) override;

    // Repaints only when the state changes.
    void setSelected(bool isSelected);

    bool selected;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SelectionDot)
};
