#pragma once

#include "engine/SideLowCutStage.h"
#include "registry/SharedStatusManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class QuillmarAudioProcessor : public juce::AudioProcessor,
                               public juce::AudioProcessorValueTreeState::Listener,
                               public juce::Timer
{
public:
    QuillmarAudioProcessor();
    ~QuillmarAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock; // the double-precision one stays the framework's
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    void parameterChanged(const juce::String& parameterID, float newValue) override;
    void timerCallback() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::String getInstanceId() const { return instanceId; }

    // The track name is touched by the message thread and by the host's state calls on any thread.
    juce::String getTrackName() const;
    void setTrackName(const juce::String& newName);

    // A rename by the user (message thread): sets the name and, when it changed, tells the host that
    // the saved state changed, which only parameter changes would otherwise do.
    void renameTrack(const juce::String& newName);

    juce::AudioProcessorValueTreeState apvts;

private:
    void updateGains(float pan, float depth);
    void takeUpGainTargets();
    void applyGainsAndDelays(float* left, float* right, int numSamples);
    void storeMeters(float* left, float* right, int numSamples);
    void applyCommand(const StatusCommand& command);
    void setParameterNotifyingHost(const char* parameterID, float plainValue);

    juce::String instanceId;
    juce::String trackName{"Track"};
    juce::CriticalSection trackNameLock;

public:
    std::atomic<bool> listenMono{false};
    std::atomic<bool> effectiveMute{false};

private:
    juce::AudioBuffer<float> delayBuffer;
    int delayWritePos = 0;
    float currentSampleRate = 44100.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothedGainL, smoothedGainR;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothedDelayL, smoothedDelayR;

    // The latest gain and delay targets, handed from whichever thread changed a parameter to the audio
    // thread, which takes them up at the start of each block.
    std::atomic<float> targetGainL{0.0f}, targetGainR{0.0f}, targetDelayL{0.0f}, targetDelayR{0.0f};

public:
    std::atomic<float> midRms{0.0f};
    std::atomic<float> sideRms{0.0f};
    std::atomic<float> chaos{0.0f};

private:
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    std::atomic<float> lowCutTargetHz{0.0f};
    SideLowCutStage sideLowCut;

    // The parameters' raw values, looked up once, for the threads that read them.
    std::atomic<float>* panValue = nullptr;
    std::atomic<float>* depthValue = nullptr;
    std::atomic<float>* sideLowCutValue = nullptr;

    // Keeps a timer tick from overlapping a destructor that runs on another thread.
    juce::CriticalSection tickLock;
    bool shuttingDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuillmarAudioProcessor)
};
