/*
 * Draws a state-only button as a rounded rectangle coloured by its toggle state, with its text
 * centred in white over the whole bounds.
 */
#include "ui/widgets/InstanceButton.h"

juce::Rectangle<float> instanceButtonFillArea(juce::Rectangle<int> localBounds)
{
    // A button two pixels or less across gets a zero-sized area rather than a negative one. For
    // example, a width of 1 gives 0.
    return {1.0f, 1.0f, (float)juce::jmax(0, localBounds.getWidth() - 2),
            (float)juce::jmax(0, localBounds.getHeight() - 2)};
}

InstanceButton::InstanceButton(juce::String letter, juce::Colour on, juce::Colour off)
    : juce::Button("InstanceButton"), buttonText(std::move(letter)), onColour(on), offColour(off)
{
    setClickingTogglesState(false);
}

InstanceButton::~InstanceButton() = default;

void InstanceButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(getToggleState() ? onColour : offColour);
    g.fillRoundedRectangle(instanceButtonFillArea(getLocalBounds()), 4.0f);

    g.setColour(juce::Colour(0xffffffff));
    g.setFont(juce::FontOptions().withHeight(12.0f));
    g.drawText(buttonText, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
