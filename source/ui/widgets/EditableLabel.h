#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that turns into a text field when clicked and stops being editable on Return or when it
// loses the keyboard focus. Idle -> armed (press) -> editing (release opens the text editor).
class EditableLabel : public juce::Label
{
public:
    EditableLabel();

    void mouseDown(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusLost(juce::Component::FocusChangeType cause) override;

private:
    bool isArmed() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditableLabel)
};
