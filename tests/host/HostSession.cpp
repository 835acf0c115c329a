/*
 * Keeps one hosting session around a single VST3 bundle. The bundle's description is scanned once
 * and cached. Each load creates a new instance from it at the current rate and block size and
 * files it under the script's name. Changing the audio settings prepares every loaded instance
 * again, and render hands all of them to the runner with one set of settings.
 */
#include "HostSession.h"

HostSession::HostSession(juce::File bundleToLoad) : bundle(std::move(bundleToLoad))
{
    formatManager.addFormat(new juce::VST3PluginFormat());
}

HostSession::~HostSession()
{
    // Instances are destroyed at the start of destruction, before the runner and the other members
    // go.
    unloadAll();
}

juce::Result HostSession::load(const juce::String& name, bool monoInput)
{
    // A duplicate name is refused before any scanning or creation happens.
    if (find(name) != nullptr)
        return juce::Result::fail("an instance named " + name + " exists already");

    const auto found = findDescription();
    if (found.failed())
        return found;

    juce::String error;
    auto plugin = createInstance(error);
    if (plugin == nullptr)
        return juce::Result::fail("could not create an instance: " + error);

    // The mono input is set before prepare, while the new instance is still inactive. If the
    // plug-in refuses, the instance is dropped with the local unique_ptr and nothing is stored.
    if (monoInput)
    {
        auto layout = plugin->getBusesLayout();
        layout.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
        if (!plugin->setBusesLayout(layout))
            return juce::Result::fail("the plug-in refused a mono input");
    }

    prepare(*plugin);
    instances[name] = std::make_unique<HostedInstance>(name, std::move(plugin));
    return juce::Result::ok();
}

juce::Result HostSession::findDescription()
{
    // After the first successful scan the description is cached and the bundle is not scanned
    // again. A failed scan leaves it empty, so the next call scans again.
    if (description.fileOrIdentifier.isNotEmpty())
        return juce::Result::ok();

    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat format;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.isEmpty())
        return juce::Result::fail("no VST3 plug-in found in " + bundle.getFullPathName());
    // Only the first type found in the bundle is used.
    description = *found.getFirst();
    return juce::Result::ok();
}

std::unique_ptr<juce::AudioPluginInstance> HostSession::createInstance(juce::String& error)
{
    return formatManager.createPluginInstance(description, sampleRate, blockSize, error);
}

void HostSession::unload(const juce::String& name)
{
    instances.erase(name);
}

void HostSession::unloadAll()
{
    instances.clear();
}

HostedInstance* HostSession::find(const juce::String& name) const
{
    const auto it = instances.find(name);
    return it != instances.end() ? it->second.get() : nullptr;
}

std::vector<HostedInstance*> HostSession::getInstances() const
{
    std::vector<HostedInstance*> result;
    for (const auto& entry : instances)
        result.push_back(entry.second.get());
    return result;
}

const juce::MemoryBlock* HostSession::findState(const juce::String& slot) const
{
    const auto it = stateSlots.find(slot);
    return it != stateSlots.end() ? &it->second : nullptr;
}

void HostSession::setAudioSettings(double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    for (const auto& entry : instances)
    {
        // Each instance is released before it is prepared again, so it goes from the old settings
        // to the new ones through an inactive state.
        entry.second->getPlugin().releaseResources();
        prepare(entry.second->getPlugin());
    }
}

void HostSession::render(double seconds, bool realtime, HostedInstance::Capture capture)
{
    AudioRunner::Settings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = blockSize;
    // The length is rounded to whole samples, e.g. 0.5 seconds at 48000 Hz gives 24000.
    settings.totalSamples = juce::roundToInt(seconds * sampleRate);
    settings.realtime = realtime;
    settings.capture = capture;
    runner.render(getInstances(), settings);
}

void HostSession::prepare(juce::AudioPluginInstance& plugin) const
{
    plugin.setRateAndBufferSizeDetails(sampleRate, blockSize);
    plugin.prepareToPlay(sampleRate, blockSize);
}
