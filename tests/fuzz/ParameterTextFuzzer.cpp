// The three text-to-value conversions on arbitrary text: a finite value inside the parameter's range,
// and the shown texts of grid values read back as the same values.
#include "FuzzSupport.h"
#include "engine/ParameterText.h"

#include <cmath>

namespace
{
void checkInside(float value, float minimum, float maximum)
{
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(value >= minimum && value <= maximum);
}

// Whole percents and whole hertz, picked by the input. 1% reads back as 1 (a typed 1 means the full
// value), so that one percent step is left out of the round trips.
void checkRoundTrips(int pick)
{
    const int percent = pick % 201 - 100; // -100..100
    if (std::abs(percent) != 1)
    {
        const float pan = (float)percent / 100.0f;
        FUZZ_CHECK(juce::exactlyEqual(ParameterText::panFromText(ParameterText::panToText(pan)), pan));
        const float depth = (float)std::abs(percent) / 100.0f;
        FUZZ_CHECK(
            juce::exactlyEqual(ParameterText::depthFromText(ParameterText::depthToText(depth)), depth));
    }

    const float hertz = (float)(pick % 2001);
    FUZZ_CHECK(
        juce::exactlyEqual(ParameterText::sideLowCutFromText(ParameterText::sideLowCutToText(hertz)), hertz));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = FuzzSupport::textFromBytes(data, size);

    const float pan = ParameterText::panFromText(text);
    checkInside(pan, -1.0f, 1.0f);
    checkInside(ParameterText::depthFromText(text), 0.0f, 1.0f);
    checkInside(ParameterText::sideLowCutFromText(text), 0.0f, 2000.0f);

    // A side letter decides the sign; 'L' wins over 'R'.
    const auto upper = text.trim().toUpperCase();
    if (upper.containsChar('L'))
        FUZZ_CHECK(pan <= 0.0f);
    else if (upper.containsChar('R') && upper != "CENTER" && upper != "CENTRE")
        FUZZ_CHECK(pan >= 0.0f);

    juce::uint32 pick = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        pick = pick * 256 + data[i];
    checkRoundTrips((int)(pick % 1000000));

    // Whatever a text reads as is shown as a text that reads back inside the range.
    checkInside(ParameterText::panFromText(ParameterText::panToText(pan)), -1.0f, 1.0f);
    return 0;
}
