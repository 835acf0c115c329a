#pragma once

#include "EditorWindow.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// One plug-in instance loaded from the bundle, with the signal it is fed and what it produced in
// the last run.
class HostedInstance
{
public:
    HostedInstance(juce::String name, std::unique_ptr<juce::AudioPluginInstance> plugin);
    ~HostedInstance();

    const juce::String& getName() const { return name; }
    juce::AudioPluginInstance& getPlugin() { return *plugin; }

    // The open editor window, if any; it goes before the plug-in does.
    EditorWindow* getEditorWindow() const { return editorWindow.get(); }
    void setEditorWindow(std::unique_ptr<EditorWindow> window) { editorWindow = std::move(window); }

    // By the name the host shows ("Pan"), or by index written as "#0".
    juce::AudioProcessorParameter* findParameter(const juce::String& nameOrIndex) const;

    void setSignal(const TestSignal& newSignal) { signal = newSignal; }
    const TestSignal& getSignal() const { return signal; }

    // Audio thread: capture room for a run (none: nothing is kept), then one block at a time.
    void beginRun(int samplesToCapture, int maxBlockSize);
    void processBlock(int numSamples, double sampleRate);

    // "in" or "out", then L, R, M (mid) or S (side); empty when the name is unknown.
    std::vector<float> getCaptured(const juce::String& which) const;
    int getCapturedLength() const { return capturedLength; }

private:
    juce::String name;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<EditorWindow> editorWindow;
    TestSignal signal;
    juce::int64 position = 0;

    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> capturedIn, capturedOut;
    int capturedLength = 0;
};
