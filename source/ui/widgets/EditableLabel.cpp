#include "ui/widgets/EditableLabel.h"

EditableLabel::EditableLabel() : juce::Label({}, {})
{
    setEditable(false, false);
    setJustificationType(juce::Justification::centred);
}

bool EditableLabel::isArmed() const
{
    return isEditableOnSingleClick() || isEditableOnDoubleClick();
}

// The press only arms the label; juce::Label opens the editor at the release (if not dragged).
void EditableLabel::mouseDown(const juce::MouseEvent&)
{
    if (isArmed())
        return;

    setEditable(true, true);
    grabKeyboardFocus();

    if (auto* textEditor = getCurrentTextEditor())
    {
        textEditor->selectAll();
        textEditor->setJustification(juce::Justification::centred);
    }
}

bool EditableLabel::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::returnKey || key.getModifiers().isAnyModifierKeyDown())
        return false;

    if (isArmed())
        setEditable(false, false);
    return true;
}

// Also runs when the opened text editor takes the focus, so the label is idle again while editing.
void EditableLabel::focusLost(juce::Component::FocusChangeType)
{
    if (isArmed())
        setEditable(false, false);
}
