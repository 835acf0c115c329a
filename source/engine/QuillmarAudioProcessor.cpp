#include "engine/QuillmarAudioProcessor.h"

#include "engine/ParameterText.h"

namespace
{
const char* const parameterIds[] = {"pan", "ratio", "sideLowCutHz"};

juce::String makeInstanceId()
{
    return juce::Uuid().toString();
}
} // namespace

QuillmarAudioProcessor::QuillmarAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, "PARAMETERS", createParameterLayout())
{
    for (auto* id : parameterIds)
        apvts.addParameterListener(id, this);

    instanceId = makeInstanceId();
    startTimer(16);
}

QuillmarAudioProcessor::~QuillmarAudioProcessor()
{
    {
        // Waits for a tick in progress on the message thread and keeps later ones out.
        const juce::ScopedLock sl(tickLock);
        shuttingDown = true;
        stopTimer();
    }

    for (auto* id : parameterIds)
        apvts.removeParameterListener(id, this);

    statusManager->removeInstance(instanceId);
}

juce::AudioProcessorValueTreeState::ParameterLayout QuillmarAudioProcessor::createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add(std::make_unique<juce::AudioParameterFloat>(
        juce::ParameterID{"pan", 1}, "Pan", juce::NormalisableRange<float>(-1.0f, 1.0f, 0.001f, 1.0f), 0.0f,
        Attributes()
            .withStringFromValueFunction(ParameterText::panToText)
            .withValueFromStringFunction(ParameterText::panFromText)));

    layout.add(std::make_unique<juce::AudioParameterFloat>(
        juce::ParameterID{"ratio", 1}, "Depth", juce::NormalisableRange<float>(0.0f, 1.0f, 0.001f, 1.0f),
        0.0f,
        Attributes()
            .withStringFromValueFunction(ParameterText::depthToText)
            .withValueFromStringFunction(ParameterText::depthFromText)));

    layout.add(std::make_unique<juce::AudioParameterFloat>(
        juce::ParameterID{"sideLowCutHz", 1}, "Side LowCut",
        juce::NormalisableRange<float>(0.0f, 2000.0f, 0.1f, 0.5f), 0.0f,
        Attributes()
            .withStringFromValueFunction(ParameterText::sideLowCutToText)
            .withValueFromStringFunction(ParameterText::sideLowCutFromText)
            .withLabel("Hz")));

    return layout;
}

const juce::String QuillmarAudioProcessor::getName() const
{
    return "Quillmar";
}

void QuillmarAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    currentSampleRate = static_cast<float>(sampleRate);
    juce::ignoreUnused(maximumExpectedSamplesPerBlock);
}

void QuillmarAudioProcessor::releaseResources() {}

void QuillmarAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    if (getTotalNumInputChannels() == 1 && getTotalNumOutputChannels() == 2)
        buffer.copyFrom(1, 0, buffer, 0, 0, buffer.getNumSamples());
}

double QuillmarAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}
bool QuillmarAudioProcessor::acceptsMidi() const
{
    return false;
}
bool QuillmarAudioProcessor::producesMidi() const
{
    return false;
}
bool QuillmarAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* QuillmarAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

bool QuillmarAudioProcessor::hasEditor() const
{
    return true;
}
int QuillmarAudioProcessor::getNumPrograms()
{
    return 1;
}
int QuillmarAudioProcessor::getCurrentProgram()
{
    return 0;
}
void QuillmarAudioProcessor::setCurrentProgram(int) {}
const juce::String QuillmarAudioProcessor::getProgramName(int)
{
    return {};
}
void QuillmarAudioProcessor::changeProgramName(int, const juce::String&) {}

void QuillmarAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    juce::ignoreUnused(destData);
}

void QuillmarAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    juce::ignoreUnused(data, sizeInBytes);
}

bool QuillmarAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;
    const auto in = layouts.getMainInputChannelSet();
    return in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo();
}

void QuillmarAudioProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    juce::ignoreUnused(parameterID, newValue);
}

void QuillmarAudioProcessor::timerCallback()
{
    const juce::ScopedLock sl(tickLock);
    if (shuttingDown)
        return;
}

juce::String QuillmarAudioProcessor::getTrackName() const
{
    const juce::ScopedLock sl(trackNameLock);
    return trackName;
}

void QuillmarAudioProcessor::setTrackName(const juce::String& newName)
{
    const juce::ScopedLock sl(trackNameLock);
    trackName = newName;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuillmarAudioProcessor();
}
