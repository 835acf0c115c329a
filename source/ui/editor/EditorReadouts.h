#pragma once

#include <juce_core/juce_core.h>

// Texts of the editor's readouts and side-low-cut value labels.
namespace EditorReadouts
{
juce::String depthText(float depth);

// The single view writes the centre as "Pan C", the master view as "Pan: C".
juce::String masterPanText(float pan);
juce::String singlePanText(float pan);

juce::String masterLowCutText(float hz);
// The single view reads its slider's double value and rounds it as a double.
juce::String singleLowCutText(double hz);
} // namespace EditorReadouts
