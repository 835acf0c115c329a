/*
 * Formats the editor's readout texts, using ParameterText for most of them; the two views differ
 * only in how the centred pan and the low cut read.
 */
#include "ui/editor/EditorReadouts.h"

#include "engine/ParameterText.h"

#include <cmath>

namespace EditorReadouts
{
namespace
{
// Within one parameter step of 0 the readouts show the centre.
constexpr float centreWidth = 0.001f;

juce::String panText(float pan, const char* centreText)
{
    // Example: 0.0005 reads as the centre text, while 0.002 goes through panToText.
    if (std::abs(pan) < centreWidth)
        return centreText;
    return "Pan: " + ParameterText::panToText(pan);
}
} // namespace

juce::String depthText(float depth)
{
    return "Depth: " + ParameterText::depthToText(depth);
}

juce::String masterPanText(float pan)
{
    return panText(pan, "Pan: C");
}

juce::String singlePanText(float pan)
{
    return panText(pan, "Pan C");
}

juce::String masterLowCutText(float hz)
{
    return ParameterText::sideLowCutToText(hz);
}

juce::String singleLowCutText(double hz)
{
    // Below 0.5 reads OFF; anything else is rounded, so 119.6 gives "120 Hz".
    if (hz < 0.5)
        return "OFF";
    return juce::String(static_cast<long long>(std::round(hz))) + " Hz";
}
} // namespace EditorReadouts
