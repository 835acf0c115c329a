#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sidebar's one-line rename field. It must take the keyboard focus when it opens, but the
// window may not have the focus at that moment: when the opening click is also the one that
// focuses the window, window managers move the focus out to the host's window and back. Until the
// field has the focus, it takes it as soon as its window has it.
class RenameField : public juce::TextEditor, private juce::Timer
{
public:
    RenameField() = default;

    void takeFocus();
    bool isWaitingForFocus() const { return isTimerRunning(); }

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameField)
};
