#pragma once

#include "AudioRunner.h"
#include "HostedInstance.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

// Everything a host keeps while a script runs: the bundle, the loaded instances by the script's
// names, the audio settings and the saved state blobs. Message thread only.
class HostSession
{
public:
    explicit HostSession(juce::File bundle);
    ~HostSession();

    // Loads one more instance of the bundle; mono gives it a mono input bus.
    juce::Result load(const juce::String& name, bool monoInput);
    void unload(const juce::String& name);
    void unloadAll();

    // Any thread, after findDescription (message thread): off the message thread the framework builds
    // the instance there and waits, as a VST3 host must.
    juce::Result findDescription();
    std::unique_ptr<juce::AudioPluginInstance> createInstance(juce::String& error);

    HostedInstance* find(const juce::String& name) const;
    std::vector<HostedInstance*> getInstances() const;
    const juce::PluginDescription& getDescription() const { return description; }

    // Prepares every instance again at the new rate and block size.
    void setAudioSettings(double sampleRate, int blockSize);
    double getSampleRate() const { return sampleRate; }
    int getBlockSize() const { return blockSize; }

    // Every instance processes on the audio thread, keeping what capture says of the run.
    void render(double seconds, bool realtime,
                HostedInstance::Capture capture = HostedInstance::Capture::fresh);

    // Where the analysis of a run starts, so that parameter ramps are over.
    void setAnalysisStart(double seconds) { analysisStartSeconds = seconds; }
    int getAnalysisStartSample() const { return juce::roundToInt(analysisStartSeconds * sampleRate); }

    void storeState(const juce::String& slot, const juce::MemoryBlock& state) { stateSlots[slot] = state; }
    const juce::MemoryBlock* findState(const juce::String& slot) const;

    void prepare(juce::AudioPluginInstance& plugin) const;

private:
    juce::File bundle;
    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::map<juce::String, std::unique_ptr<HostedInstance>> instances;
    std::map<juce::String, juce::MemoryBlock> stateSlots;
    AudioRunner runner;

    double sampleRate = 48000.0;
    int blockSize = 512;
    double analysisStartSeconds = 0.1;
};
