#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A label that acts as a text button: every mouse release after a press on it calls onClick.
class ClickableLabel : public juce::Label
{
public:
    ClickableLabel();
    ~ClickableLabel() override;

    void mouseUp(const juce::MouseEvent& event) override;

    std::function<void()> onClick;

    // Owner's state (e.g. whether an indicator is shown as on); the label never reads it.
    bool isOn = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClickableLabel)
};
