/*
 * Converts each of the three parameters between its value and the text a host shows or a user
 * types. The readers drop stray characters and clamp the result to the parameter's range.
 */
#include "engine/ParameterText.h"

#include <cmath>

namespace ParameterText
{
namespace
{
juce::String roundedInteger(float value)
{
    return juce::String(static_cast<long long>(std::roundf(value)));
}

// Magnitudes above 1 are read as percents, so "50" gives 0.5 while "0.5" stays 0.5. Exactly "1"
// stays 1, which is the full value.
float percentOrFraction(float x)
{
    return std::abs(x) > 1.0f ? x / 100.0f : x;
}
} // namespace

float readNumber(const juce::String& text)
{
    const auto digits = text.replaceCharacter(',', '.').retainCharacters("0123456789.-");
    return static_cast<float>(digits.getDoubleValue());
}

juce::String panToText(float value, int)
{
    if (std::abs(value) < 0.0005f)
        return "C";
    return juce::String(value < 0.0f ? "L " : "R ") + roundedInteger(std::abs(value) * 100.0f) + "%";
}

float panFromText(const juce::String& text)
{
    const auto t = text.trim().toUpperCase();
    if (t == "C" || t == "CENTER" || t == "CENTRE")
        return 0.0f;

    const bool hasL = t.containsChar('L');
    const bool hasR = t.containsChar('R');
    // The letter decides the sign, whatever sign the number carries: "L 30" and "L -30" both give
    // -0.3. With no letter, "-30" keeps its sign.
    const auto x = juce::jlimit(-1.0f, 1.0f, percentOrFraction(readNumber(t)));

    if (hasL)
        return -std::abs(x);
    if (hasR)
        return std::abs(x);
    return x;
}

juce::String depthToText(float value, int)
{
    return roundedInteger(value * 100.0f) + "%";
}

float depthFromText(const juce::String& text)
{
    return juce::jlimit(0.0f, 1.0f, percentOrFraction(readNumber(text.trim())));
}

juce::String sideLowCutToText(float value, int)
{
    // Values under 0.5 Hz, including the 0 that "OFF" reads back as, show as "OFF".
    if (value < 0.5f)
        return "OFF";
    return roundedInteger(value) + " Hz";
}

float sideLowCutFromText(const juce::String& text)
{
    const auto t = text.trim().toUpperCase();
    if (t == "OFF")
        return 0.0f;
    return juce::jlimit(0.0f, 2000.0f, readNumber(t));
}
} // namespace ParameterText
