#include "ui/master/RenameField.h"

RenameField::~RenameField()
{
    stopHolding();
}

void RenameField::takeFocus()
{
    if (!holding)
        juce::Desktop::getInstance().addFocusChangeListener(this);
    holding = true;
    grabKeyboardFocus();
}

void RenameField::focusLost(FocusChangeType cause)
{
    stopHolding();
    juce::TextEditor::focusLost(cause);
}

void RenameField::visibilityChanged()
{
    if (!isVisible())
        stopHolding();
    juce::TextEditor::visibilityChanged();
}

// Reported after the fact, with whatever has the focus then. A focus the field lost knowingly has
// already ended the hold in focusLost.
void RenameField::globalFocusChanged(juce::Component* focusedComponent)
{
    if (!holding || focusedComponent == nullptr || focusedComponent == this || isParentOf(focusedComponent))
        return;

    if (!isShowing())
    {
        stopHolding();
        return;
    }

    if (getTopLevelComponent()->isParentOf(focusedComponent))
    {
        grabKeyboardFocus();
        return;
    }

    // The user went to another window: a real loss, which the field was not told of.
    stopHolding();
    juce::TextEditor::focusLost(focusChangedDirectly);
}

void RenameField::stopHolding()
{
    if (!holding)
        return;
    holding = false;
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}
