#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// A known input for a hosted instance. Every sample is a function of its absolute index, so
// runs are reproducible and a restored instance can be fed exactly what the original got.
class TestSignal
{
public:
    // "silence", "sine HZ LEVEL", "ms MIDHZ MIDLEVEL SIDEHZ SIDELEVEL", "noise LEVEL" (the same on both
    // channels) or "stereo-noise LEVEL" (each channel its own).
    static std::optional<TestSignal> parse(const juce::StringArray& words, juce::String& error);

    // Channel 0 carries mid + side, channel 1 mid - side; a single channel gets mid + side.
    void render(juce::AudioBuffer<float>& buffer, int numChannels, juce::int64 firstSample, int numSamples,
                double sampleRate) const;

    TestSignal() = default;

private:
    enum class Kind
    {
        silence,
        midSide,
        noise,
        stereoNoise
    };

    TestSignal(Kind k, double mHz, double mLevel, double sHz, double sLevel)
        : kind(k), midHz(mHz), midLevel(mLevel), sideHz(sHz), sideLevel(sLevel)
    {
    }

    Kind kind = Kind::silence;
    double midHz = 0.0, midLevel = 0.0, sideHz = 0.0, sideLevel = 0.0;
};
