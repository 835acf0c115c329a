/*
 * Wraps one plug-in instance so the runner can drive it block by block. beginRun sizes a scratch
 * block and the capture buffers. Each processBlock fills the block from the test signal, captures
 * up to two input channels, lets the plug-in process in place and captures up to two output
 * channels. getCaptured later reads those buffers as L, R, mid or side, and a listener counts the
 * plug-in's state changes outside the parameters.
 */
#include "HostedInstance.h"

HostedInstance::HostedInstance(juce::String instanceName, std::unique_ptr<juce::AudioPluginInstance> p)
    : name(std::move(instanceName)), plugin(std::move(p))
{
    plugin->addListener(this);
}

HostedInstance::~HostedInstance()
{
    // The editor goes first, then the plug-in is deactivated, and the listener is removed last.
    editorWindow.reset();
    plugin->releaseResources();
    plugin->removeListener(this);
}

void HostedInstance::audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.nonParameterStateChanged)
        ++dirtyCount;
}

juce::AudioProcessorParameter* HostedInstance::findParameter(const juce::String& nameOrIndex) const
{
    const auto& parameters = plugin->getParameters();

    if (nameOrIndex.startsWithChar('#'))
        return parameters[nameOrIndex.substring(1).getIntValue()];

    for (auto* parameter : parameters)
        if (parameter->getName(1024) == nameOrIndex)
            return parameter;

    return nullptr;
}

void HostedInstance::beginRun(Capture capture, int samples, int maxBlockSize)
{
    // There are always at least two channels, so a mono-in stereo-out plug-in gets max(2, 1, 2) =
    // 2.
    const auto channels =
        juce::jmax(2, plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    block.setSize(channels, maxBlockSize);

    if (capture != Capture::continued)
        capturedLength = 0;
    // none leaves a room of 0. continued keeps the earlier samples (keepExistingContent) and adds
    // room for this run, e.g. 24000 already captured plus a 24000-sample run gives 48000.
    const auto room = capture == Capture::none ? 0 : capturedLength + samples;
    capturedIn.setSize(2, room, true, true);
    capturedOut.setSize(2, room, true, true);
}

void HostedInstance::processBlock(int numSamples, double sampleRate)
{
    const auto ins = plugin->getTotalNumInputChannels();
    const auto outs = plugin->getTotalNumOutputChannels();
    juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), block.getNumChannels(), numSamples);

    // A block is captured only if it fits whole into the room beginRun made, so with Capture::none
    // no non-empty block is kept.
    const bool capture = capturedLength + numSamples <= capturedIn.getNumSamples();

    view.clear();
    signal.render(view, ins, position, numSamples, sampleRate);
    // The inputs are copied before the plug-in runs, because processBlock overwrites the same
    // buffer with its output.
    for (int ch = 0; capture && ch < juce::jmin(2, ins); ++ch)
        capturedIn.copyFrom(ch, capturedLength, view, ch, 0, numSamples);

    midi.clear();
    plugin->processBlock(view, midi);

    for (int ch = 0; capture && ch < juce::jmin(2, outs); ++ch)
        capturedOut.copyFrom(ch, capturedLength, view, ch, 0, numSamples);

    // The signal position advances on every block, captured or not, so the test signal keeps
    // running from one run to the next.
    position += numSamples;
    if (capture)
        capturedLength += numSamples;
}

std::vector<float> HostedInstance::getCaptured(const juce::String& which) const
{
    const auto& source = which.startsWith("in") ? capturedIn : capturedOut;
    const auto channel = which.getLastCharacter();
    // A name without the "in." or "out." prefix, or longer than five characters, returns empty.
    if (!(which.startsWith("in.") || which.startsWith("out.")) || which.length() > 5)
        return {};

    std::vector<float> result((size_t)capturedLength);
    const auto* left = source.getReadPointer(0);
    const auto* right = source.getReadPointer(1);

    for (int n = 0; n < capturedLength; ++n)
    {
        switch (channel)
        {
        case 'L':
            result[(size_t)n] = left[n];
            break;
        case 'R':
            result[(size_t)n] = right[n];
            break;
        case 'M':
            // Mid and side halve the sum and the difference, e.g. L 1 and R 0.5 give M 0.75 and S
            // 0.25.
            result[(size_t)n] = (left[n] + right[n]) * 0.5f;
            break;
        case 'S':
            result[(size_t)n] = (left[n] - right[n]) * 0.5f;
            break;
        default:
            return {};
        }
    }
    return result;
}
