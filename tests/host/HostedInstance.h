#pragma once

#include "EditorWindow.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

// One plug-in instance loaded from the bundle, with the signal it is fed and what it produced in
// the last run.
class HostedInstance : private juce::AudioProcessorListener
{
public:
    HostedInstance(juce::String name, std::unique_ptr<juce::AudioPluginInstance> plugin);
    ~HostedInstance() override;

    const juce::String& getName() const { return name; }
    juce::AudioPluginInstance& getPlugin() { return *plugin; }

    // The open editor window, if any; it goes before the plug-in does.
    EditorWindow* getEditorWindow() const { return editorWindow.get(); }
    void setEditorWindow(std::unique_ptr<EditorWindow> window) { editorWindow = std::move(window); }

    // By the name the host shows ("Pan"), or by index written as "#0".
    juce::AudioProcessorParameter* findParameter(const juce::String& nameOrIndex) const;

    void setSignal(const TestSignal& newSignal) { signal = newSignal; }
    const TestSignal& getSignal() const { return signal; }

    // What a run keeps of its blocks: nothing, only its own, or its own after the last run's (so that a
    // change between the two runs is measured across).
    enum class Capture
    {
        none,
        fresh,
        continued
    };

    // Audio thread: capture room for a run, then one block at a time.
    void beginRun(Capture capture, int samples, int maxBlockSize);
    void processBlock(int numSamples, double sampleRate);

    // "in" or "out", then L, R, M (mid) or S (side); empty when the name is unknown.
    std::vector<float> getCaptured(const juce::String& which) const;
    int getCapturedLength() const { return capturedLength; }

    // How often the plug-in asked the host to save its state (the VST3 handler's setDirty, which
    // the framework hands on as a change of the state outside the parameters).
    int getDirtyCount() const { return dirtyCount.load(); }

private:
    // The plug-in calls setDirty from its own message thread, which is not necessarily the host's.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}

    juce::String name;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<EditorWindow> editorWindow;
    TestSignal signal;
    juce::int64 position = 0;

    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> capturedIn, capturedOut;
    int capturedLength = 0;
    std::atomic<int> dirtyCount{0};
};
