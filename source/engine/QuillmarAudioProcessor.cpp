#include "engine/QuillmarAudioProcessor.h"

#include "engine/BlockSteps.h"
#include "engine/MeterValue.h"
#include "engine/PanLaw.h"
#include "engine/ParameterGrid.h"
#include "engine/ParameterIds.h"
#include "engine/ParameterText.h"
#include "engine/PlainXml.h"
#include "engine/StateBlob.h"
#include "engine/StereoMeter.h"
#include "ui/editor/QuillmarAudioProcessorEditor.h"

#include <cmath>
#include <optional>

namespace
{
const char* const parameterIds[] = {ParameterIds::pan, ParameterIds::depth, ParameterIds::sideLowCutHz};

juce::String makeInstanceId()
{
    return juce::Uuid().toString();
}

// The parameter tree of a restored state, made safe for the framework, which applies every child
// whose "id" names a parameter, in order, repeats included. A child whose "value" is missing or not
// a finite number (missing, "", "abc", "0.5abc", "nan", "inf", "1e999") is given the value that the
// parameter has at that point, so it changes nothing: the last child with a good value wins, and
// with none the parameter keeps its current value. An id without any child gets one with the current
// value, since the framework would otherwise set that parameter to its default.
juce::ValueTree withEveryParameter(juce::ValueTree state, juce::AudioProcessorValueTreeState& apvts)
{
    for (auto* id : parameterIds)
    {
        double value = apvts.getRawParameterValue(id)->load();
        bool found = false;
        for (auto child : state)
        {
            if (child.getProperty("id").toString() != id)
                continue;
            found = true;
            if (const auto number = StateBlob::finiteNumber(child.getProperty("value")))
                value = *number;
            else
                child.setProperty("value", value, nullptr);
        }
        if (!found)
            state.appendChild(
                juce::ValueTree("PARAM").setProperty("id", id, nullptr).setProperty("value", value, nullptr),
                nullptr);
    }
    return state;
}
} // namespace

QuillmarAudioProcessor::QuillmarAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, "PARAMETERS", createParameterLayout())
{
    panValue = apvts.getRawParameterValue(ParameterIds::pan);
    depthValue = apvts.getRawParameterValue(ParameterIds::depth);
    sideLowCutValue = apvts.getRawParameterValue(ParameterIds::sideLowCutHz);

    for (auto* id : parameterIds)
        apvts.addParameterListener(id, this);

    instanceId = makeInstanceId();
    startTimer(16);
}

QuillmarAudioProcessor::~QuillmarAudioProcessor()
{
    {
        // Off the message thread, a tick may already have been picked by the timer thread without
        // having started yet; holding the message thread keeps it out until the timer is stopped.
        std::optional<juce::MessageManagerLock> messageThread;
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating();
            mm != nullptr && !mm->isThisTheMessageThread())
            messageThread.emplace();

        // Waits for a tick in progress and keeps later ones out.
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
        juce::ParameterID{ParameterIds::pan, 1}, "Pan", ParameterGrid::range(-1.0f, 1.0f, 0.001f, 1.0f), 0.0f,
        Attributes()
            .withStringFromValueFunction(ParameterText::panToText)
            .withValueFromStringFunction(ParameterText::panFromText)));

    layout.add(std::make_unique<juce::AudioParameterFloat>(
        juce::ParameterID{ParameterIds::depth, 1}, "Depth", ParameterGrid::range(0.0f, 1.0f, 0.001f, 1.0f),
        0.0f,
        Attributes()
            .withStringFromValueFunction(ParameterText::depthToText)
            .withValueFromStringFunction(ParameterText::depthFromText)));

    layout.add(std::make_unique<juce::AudioParameterFloat>(
        juce::ParameterID{ParameterIds::sideLowCutHz, 1}, "Side LowCut",
        ParameterGrid::range(0.0f, 2000.0f, 0.1f, 0.5f), 0.0f,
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
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return; // nothing sensible to prepare for; keep what there is

    currentSampleRate = static_cast<float>(sampleRate);

    const int lineLength = std::max(0, maximumExpectedSamplesPerBlock) + static_cast<int>(0.003 * sampleRate);
    if (delayBuffer.getNumChannels() != 2 || delayBuffer.getNumSamples() != lineLength)
        delayBuffer.setSize(2, lineLength);
    delayBuffer.clear();
    delayWritePos = 0;

    takeUpGainTargets();
    for (auto* smoother : {&smoothedGainL, &smoothedGainR, &smoothedDelayL, &smoothedDelayR})
        smoother->reset(sampleRate, 0.02);

    updateGains(panValue->load(), depthValue->load());
    takeUpGainTargets();

    lowCutTargetHz = sideLowCutValue->load();
    sideLowCut.prepare(currentSampleRate, lowCutTargetHz.load());
}

void QuillmarAudioProcessor::releaseResources() {}

// Before the first prepareToPlay there are no delay lines: the block then gets the gains, the side low
// cut (at the default 44100 Hz), the meters and the output switches, but no delay. A block longer than
// prepareToPlay announced is delayed in spans that fit the lines. A block of 0 samples leaves the meters
// at their previous values. NaN or infinite input passes through as it is; meters that it turns into
// NaN or infinity show 0, and the side filter's state clears itself at the end of the block.
void QuillmarAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int ins = getTotalNumInputChannels();
    const int outs = getTotalNumOutputChannels();
    if (outs != 2 || (ins != 1 && ins != 2) || buffer.getNumChannels() < 2)
    {
        buffer.clear();
        return;
    }

    if (ins == 1)
        buffer.copyFrom(1, 0, buffer, 0, 0, numSamples);

    auto* left = buffer.getWritePointer(0);
    auto* right = buffer.getWritePointer(1);

    takeUpGainTargets();
    applyGainsAndDelays(left, right, numSamples);
    sideLowCut.process(left, right, numSamples, lowCutTargetHz.load());
    storeMeters(left, right, numSamples);

    if (effectiveMute.load())
    {
        buffer.clear();
    }
    else if (listenMono.load())
    {
        for (int i = 0; i < numSamples; ++i)
            left[i] = right[i] = (left[i] + right[i]) * 0.5f;
    }
}

void QuillmarAudioProcessor::applyGainsAndDelays(float* left, float* right, int numSamples)
{
    const int lineLength = delayBuffer.getNumSamples();
    if (lineLength == 0) // not prepared yet: no delay lines to run through
    {
        BlockSteps::applyGain(left, numSamples, smoothedGainL);
        BlockSteps::applyGain(right, numSamples, smoothedGainR);
        return;
    }

    BlockSteps::applyGainsAndDelays({left, smoothedGainL, smoothedDelayL, delayBuffer.getWritePointer(0)},
                                    {right, smoothedGainR, smoothedDelayR, delayBuffer.getWritePointer(1)},
                                    numSamples, {lineLength, delayWritePos, currentSampleRate});
    delayWritePos = static_cast<int>((static_cast<juce::int64>(delayWritePos) + numSamples) % lineLength);
}

void QuillmarAudioProcessor::storeMeters(float* left, float* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    const auto levels = StereoMeter::measure(left, right, numSamples);
    midRms = MeterValue::of(levels.midRms);
    sideRms = MeterValue::of(levels.sideRms);
    chaos = MeterValue::of(levels.chaos);
}

void QuillmarAudioProcessor::updateGains(float pan, float depth)
{
    const auto targets = PanLaw::compute(pan, depth);
    targetGainL = targets.gainL;
    targetGainR = targets.gainR;
    targetDelayL = targets.delayLMs;
    targetDelayR = targets.delayRMs;
}

void QuillmarAudioProcessor::takeUpGainTargets()
{
    smoothedGainL.setTargetValue(targetGainL.load());
    smoothedGainR.setTargetValue(targetGainR.load());
    smoothedDelayL.setTargetValue(targetDelayL.load());
    smoothedDelayR.setTargetValue(targetDelayR.load());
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
    return new QuillmarAudioProcessorEditor(*this);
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
    auto state = apvts.copyState();
    state.setProperty("savedTrackName", getTrackName(), nullptr);
    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void QuillmarAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // Checked before the framework parses it: a project file may hold anything.
    const auto text = StateBlob::xmlText(data, sizeInBytes);
    if (!PlainXml::isPlainDocument(text, StateBlob::maxNesting))
        return;

    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName("PARAMETERS"))
        return;

    // A value that is missing or not a finite number changes nothing; see withEveryParameter.
    apvts.replaceState(withEveryParameter(juce::ValueTree::fromXml(*xml), apvts));

    if (xml->hasAttribute("savedTrackName"))
        setTrackName(xml->getStringAttribute("savedTrackName"));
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
    if (parameterID == ParameterIds::pan || parameterID == ParameterIds::depth)
        updateGains(panValue->load(), depthValue->load());
    else if (parameterID == ParameterIds::sideLowCutHz)
        lowCutTargetHz = newValue;
}

void QuillmarAudioProcessor::timerCallback()
{
    const juce::ScopedLock sl(tickLock);
    if (shuttingDown)
        return;

    InstanceStatus status;
    status.trackName = getTrackName();
    status.pan = panValue->load();
    status.depth = depthValue->load();
    status.sideLowCutHz = sideLowCutValue->load();
    status.midRms = midRms.load();
    status.sideRms = sideRms.load();
    status.chaos = chaos.load();
    status.lastUpdateMs = juce::Time::getMillisecondCounterHiRes();
    const auto own = statusManager->publishStatus(instanceId, status);

    for (const auto& command : statusManager->takeCommandsFor(instanceId))
        applyCommand(command);

    // A soloed instance plays and every other one is silent, whatever their mute flags. The flags
    // read with the publication are still those after the commands: commands never set flags.
    const bool mute = own.anySoloed ? !own.solo : own.mute;
    effectiveMute.exchange(mute);
    listenMono.exchange(own.listenMono);
}

void QuillmarAudioProcessor::applyCommand(const StatusCommand& command)
{
    if (command.hasName)
        renameTrack(normaliseCommandName(command.newName));

    // A pan or depth that is not a number would poison the signal path, so it leaves the value alone.
    if (command.hasPanDepth)
    {
        if (!std::isnan(command.pan))
            setParameterNotifyingHost(ParameterIds::pan, command.pan);
        if (!std::isnan(command.depth))
            setParameterNotifyingHost(ParameterIds::depth, command.depth);
    }

    if (command.sideLowCutHz >= 0.0f)
        setParameterNotifyingHost(ParameterIds::sideLowCutHz, command.sideLowCutHz);
}

void QuillmarAudioProcessor::setParameterNotifyingHost(const char* parameterID, float plainValue)
{
    if (auto* parameter = apvts.getParameter(parameterID))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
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

void QuillmarAudioProcessor::renameTrack(const juce::String& newName)
{
    {
        const juce::ScopedLock sl(trackNameLock);
        if (trackName == newName)
            return;
        trackName = newName;
    }
    updateHostDisplay(ChangeDetails().withNonParameterStateChanged(true));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuillmarAudioProcessor();
}
