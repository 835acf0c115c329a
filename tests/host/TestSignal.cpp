/*
 * Turns words into a TestSignal and renders it from each sample's absolute index. Sines take their
 * phase from the index, and noise comes from a stateless hash of it, so rendering a stretch in one
 * block or in many gives the same samples. Mid and side are combined into left and right, except
 * for stereo noise, which fills each channel from its own region of the hash.
 */
#include "TestSignal.h"

namespace
{
// splitmix64: a well-mixed hash of the sample index, so noise needs no running state.
float noiseAt(juce::int64 index)
{
    auto z = static_cast<juce::uint64>(index) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits divided by 2^23 fall in [0, 2), so the result lies in [-1, 1); bits equal to
    // 2^23 give 0.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ULL << 23) - 1.0);
}

double sineAt(double hz, juce::int64 index, double sampleRate)
{
    // The phase comes from the index itself rather than from an accumulator, so no rounding error
    // builds up across blocks.
    return std::sin(juce::MathConstants<double>::twoPi * hz * static_cast<double>(index) / sampleRate);
}

bool readNumbers(const juce::StringArray& words, int count, double* out)
{
    // The kind word comes first, so "sine 440 0.5" has three words for two numbers.
    if (words.size() != count + 1)
        return false;
    for (int i = 0; i < count; ++i)
    {
        // Words holding other characters are rejected rather than being read as a number by
        // getDoubleValue.
        if (!words[i + 1].containsOnly("0123456789.-+eE"))
            return false;
        out[i] = words[i + 1].getDoubleValue();
    }
    return true;
}
} // namespace

std::optional<TestSignal> TestSignal::parse(const juce::StringArray& words, juce::String& error)
{
    const auto kind = words[0];
    double v[4] = {};

    if (kind == "silence" && words.size() == 1)
        return TestSignal();
    // A plain sine is mid with no side, so both channels carry the same wave.
    if (kind == "sine" && readNumbers(words, 2, v))
        return TestSignal(Kind::midSide, v[0], v[1], 0.0, 0.0);
    if (kind == "ms" && readNumbers(words, 4, v))
        return TestSignal(Kind::midSide, v[0], v[1], v[2], v[3]);
    if (kind == "noise" && readNumbers(words, 1, v))
        return TestSignal(Kind::noise, 0.0, v[0], 0.0, 0.0);
    if (kind == "stereo-noise" && readNumbers(words, 1, v))
        return TestSignal(Kind::stereoNoise, 0.0, v[0], 0.0, 0.0);

    // This is reached for an unknown kind or for numbers of the wrong count or form.
    error = "expected: silence | sine HZ LEVEL | ms MIDHZ MIDLEVEL SIDEHZ SIDELEVEL | noise LEVEL"
            " | stereo-noise LEVEL";
    return std::nullopt;
}

void TestSignal::render(juce::AudioBuffer<float>& buffer, int numChannels, juce::int64 firstSample,
                        int numSamples, double sampleRate) const
{
    // the right channel's own noise: the same hash far along the index
    constexpr juce::int64 otherStream = juce::int64(1) << 40;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto index = firstSample + i;
        double mid = 0.0, side = 0.0;

        if (kind == Kind::stereoNoise)
        {
            buffer.setSample(0, i, static_cast<float>(midLevel * noiseAt(index)));
            if (numChannels > 1)
                buffer.setSample(1, i, static_cast<float>(midLevel * noiseAt(index + otherStream)));
            continue;
        }

        if (kind == Kind::midSide)
        {
            mid = midLevel * sineAt(midHz, index, sampleRate);
            // With no side level, the second sine is not computed.
            side = sideLevel * (sideLevel != 0.0 ? sineAt(sideHz, index, sampleRate) : 0.0);
        }
        else if (kind == Kind::noise)
        {
            mid = midLevel * noiseAt(index);
        }

        // Silence keeps mid and side at zero and so writes zeros; channels after the second are
        // left as they are.
        buffer.setSample(0, i, static_cast<float>(mid + side));
        if (numChannels > 1)
            buffer.setSample(1, i, static_cast<float>(mid - side));
    }
}
