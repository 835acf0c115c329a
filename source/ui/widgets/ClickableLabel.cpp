#include "ui/widgets/ClickableLabel.h"

ClickableLabel::ClickableLabel() : juce::Label({}, {}) {}

ClickableLabel::~ClickableLabel()
{
    onClick = nullptr;
}

// Any button, any position, dragged or not: the release is the click. The label's own
// single-click editing is deliberately bypassed.
void ClickableLabel::mouseUp(const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
