#pragma once

#include "engine/ParameterIds.h"
#include "engine/QuillmarAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace EngineTest
{
// Sets a parameter in natural units the way a host or the registry does.
inline void setPlain(QuillmarAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// What the host hears through the framework: parameter index and normalised value, in order, and
// how often the state outside the parameters changed (the VST3 wrapper marks the project dirty).
struct HostLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back(index, value);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        stateChanges += details.nonParameterStateChanged ? 1 : 0;
    }

    std::vector<std::pair<int, float>> changes;
    int stateChanges = 0;
};

inline float plain(QuillmarAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue(id)->load();
}

// Runs two channels through the processor in blocks of the given size; returns the output.
struct Stereo
{
    std::vector<float> left, right;
};

inline Stereo process(QuillmarAudioProcessor& p, const Stereo& input, int blockSize)
{
    Stereo out = input;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    const int total = static_cast<int>(input.left.size());
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min(blockSize, total - start);
        buffer.setSize(2, n, false, false, true);
        buffer.copyFrom(0, 0, input.left.data() + start, n);
        buffer.copyFrom(1, 0, input.right.data() + start, n);
        p.processBlock(buffer, midi);
        std::copy(buffer.getReadPointer(0), buffer.getReadPointer(0) + n, out.left.begin() + start);
        std::copy(buffer.getReadPointer(1), buffer.getReadPointer(1) + n, out.right.begin() + start);
    }
    return out;
}

inline Stereo constant(int length, float left, float right)
{
    return {std::vector<float>((size_t)length, left), std::vector<float>((size_t)length, right)};
}

inline Stereo impulse(int length, float left, float right)
{
    Stereo s = constant(length, 0.0f, 0.0f);
    s.left[0] = left;
    s.right[0] = right;
    return s;
}

inline Stereo noise(int length, int seed = 1)
{
    juce::Random random(seed);
    Stereo s = constant(length, 0.0f, 0.0f);
    for (size_t i = 0; i < s.left.size(); ++i)
    {
        const float common = random.nextFloat() - 0.5f;
        s.left[i] = common + 0.3f * (random.nextFloat() - 0.5f);
        s.right[i] = 0.8f * common + 0.3f * (random.nextFloat() - 0.5f);
    }
    return s;
}

// Index of the first sample whose magnitude exceeds the threshold, or -1.
inline int firstAbove(const std::vector<float>& x, float threshold = 1.0e-6f)
{
    for (size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}
} // namespace EngineTest
