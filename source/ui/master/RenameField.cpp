#include "ui/master/RenameField.h"

namespace
{
constexpr int checkEveryMs = 50;
constexpr int checksAfterOpening = 20; // a window manager's focus moves are over well within 1 s
} // namespace

void RenameField::takeFocus()
{
    grabKeyboardFocus();
    checksLeft = checksAfterOpening;
    startTimer(checkEveryMs);
}

void RenameField::focusLost(FocusChangeType cause)
{
    stopTimer();
    juce::TextEditor::focusLost(cause);
}

void RenameField::timerCallback()
{
    if (!isShowing() || --checksLeft < 0)
    {
        stopTimer();
        return;
    }
    if (!hasKeyboardFocus(false))
        grabKeyboardFocus();
}
