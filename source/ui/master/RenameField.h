#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sidebar's one-line rename field. It takes the keyboard focus when it opens, but when the
// opening click also activated the window, a window manager moves the X focus out to the host's
// window and back, and the framework then hands the focus back to the component that had it
// before (the one under the press) without telling the field. While it is open, the field watches
// the focus and takes such a silently lost focus back. A focus that goes to another window is
// never taken back: like a focus loss the field hears of, it ends the rename.
class RenameField : public juce::TextEditor, private juce::FocusChangeListener
{
public:
    RenameField() = default;
    ~RenameField() override;

    void takeFocus();

    void focusLost(FocusChangeType cause) override;
    void visibilityChanged() override;

private:
    void globalFocusChanged(juce::Component* focusedComponent) override;
    void stopHolding();

    bool holding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameField)
};
