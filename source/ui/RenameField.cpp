#include "ui/RenameField.h"

namespace
{
constexpr int focusCheckMs = 20;
}

void RenameField::takeFocus()
{
    grabKeyboardFocus();
    if (hasKeyboardFocus(false))
        stopTimer();
    else
        startTimer(focusCheckMs);
}

void RenameField::timerCallback()
{
    if (!isShowing() || hasKeyboardFocus(false))
    {
        stopTimer();
        return;
    }

    // Only once the window has the focus: taking it from another window would steal the user's.
    if (auto* peer = getPeer(); peer != nullptr && peer->isFocused())
        grabKeyboardFocus();
}
