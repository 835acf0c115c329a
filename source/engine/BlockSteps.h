#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The gain and whole-sample delay steps of the signal path. They behave exactly as if each smoother's
// getNextValue() were called once per sample, but run as block operations once the smoothers have
// reached their targets.
namespace BlockSteps
{
using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

struct Channel
{
    float* samples;
    Smoother& gain;
    Smoother& delayMs;
    float* line; // the channel's circular delay line
};

// The two circular delay lines share one length and one write position.
struct Lines
{
    int length;
    int writePos;
    float sampleRate;
};

void applyGain(float* samples, int numSamples, Smoother& gain);

// The delay in whole samples for a delay in milliseconds, truncated, kept inside a line of lineLength.
int delayInSamples(float delayMs, float sampleRate, int lineLength);

// Gain, then delay, for both channels (lines.length > 0). Per sample, the gained sample is written at
// the write position and replaced by the sample d positions behind it, so a delay of 0 returns the
// sample itself. Blocks of any length are handled; the write position is not advanced.
void applyGainsAndDelays(Channel left, Channel right, int numSamples, Lines lines);
} // namespace BlockSteps
