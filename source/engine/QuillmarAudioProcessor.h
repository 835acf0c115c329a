#pragma once

#include "registry/SharedStatusManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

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

    juce::AudioProcessorValueTreeState apvts;

private:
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

public:
    std::atomic<float> midRms{0.0f};
    std::atomic<float> sideRms{0.0f};
    std::atomic<float> chaos{0.0f};

private:
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    std::atomic<float> lowCutTargetHz{0.0f};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothedLowCutHz;
    juce::dsp::IIR::Filter<float> sideFilter{new juce::dsp::IIR::Coefficients<float>(1.0f, 0.0f, 1.0f, 0.0f)};
    juce::dsp::IIR::Coefficients<float>::Ptr sideCoefficients;
    float lastLowCutHz = 0.0f;

    // Keeps a timer tick from overlapping a destructor that runs on another thread.
    juce::CriticalSection tickLock;
    bool shuttingDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuillmarAudioProcessor)
};
