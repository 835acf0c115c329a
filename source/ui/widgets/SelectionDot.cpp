/*
 * Draws a filled orange ellipse over its whole bounds while selected.
 */
#include "ui/widgets/SelectionDot.h"

#include "ui/paint/Palette.h"

SelectionDot::SelectionDot(bool isSelected) : selected(isSelected) {}

void SelectionDot::setSelected(bool isSelected)
{
    if (selected == isSelected)
        return;
    selected = isSelected;
    repaint();
}

void SelectionDot::paint(juce::Graphics& g)
{
    // Drawing nothing leaves the component transparent.
    if (!selected)
        return;
    g.setColour(Palette::orange());
    g.fillEllipse(getLocalBounds().toFloat());
}
