#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sidebar's one-line rename field. It takes the keyboard focus when it opens, but when the
// opening click also activated the window, a window manager moves the X focus out to the host's
// window and back, and the framework then hands the focus back to the component that had it
// before (the one under the press) without telling the field. For a short while after opening,
// the field takes such a silently lost focus back; a real focus loss (the user clicked elsewhere)
// ends that at once.
class RenameField : public juce::TextEditor, private juce::Timer
{
public:
    RenameField() = default;

    void takeFocus();
    bool isHoldingFocus() const { return isTimerRunning(); }

    void focusLost(FocusChangeType cause) override;

private:
    void timerCallback() override;

    int checksLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameField)
};
