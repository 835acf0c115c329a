/*
 * Paints a filled dot over its whole bounds when selected, and nothing otherwise.
 */
#include "ui/SelectionDot.h"

SelectionDot::SelectionDot(bool isSelected) : selected(isSelected) {}

void SelectionDot::paint(juce::Graphics& g)
{
    if (!selected)
        return;
    g.setColour(juce::Colour(0xffffa500));
    g.fillEllipse(getLocalBounds().toFloat());
}
