/*
 * Renders every hosted instance on a separate high-priority thread while the calling thread keeps
 * dispatching messages. render sets the instances and settings, begins each instance's run, starts
 * the thread, and pumps the message loop in 5 ms slices until run sets finished. In realtime mode
 * the thread sleeps to keep pace with the sample rate.
 */
#include "AudioRunner.h"

#include <juce_events/juce_events.h>

AudioRunner::AudioRunner() : juce::Thread("Quillmar host audio") {}

AudioRunner::~AudioRunner()
{
    stopThread(10000);
}

void AudioRunner::render(const std::vector<HostedInstance*>& toRun, const Settings& newSettings)
{
    instances = toRun;
    settings = newSettings;

    for (auto* instance : instances)
        instance->beginRun(settings.capture, settings.totalSamples, settings.blockSize);

    // Cleared before the thread starts, so a flag left true by the last run cannot end the wait at
    // once.
    finished = false;
    startThread(juce::Thread::Priority::high);

    auto* messageManager = juce::MessageManager::getInstance();
    while (!finished)
        messageManager->runDispatchLoopUntil(5);

    stopThread(10000);
}

void AudioRunner::run()
{
    const auto started = juce::Time::getMillisecondCounterHiRes();

    for (int done = 0; done < settings.totalSamples && !threadShouldExit();)
    {
        const auto numSamples = juce::jmin(settings.blockSize, settings.totalSamples - done);

        for (auto* instance : instances)
            instance->processBlock(numSamples, settings.sampleRate);

        done += numSamples;

        if (settings.realtime)
        {
            // At 48000 Hz, 4800 samples are due 100 ms after the start; the thread sleeps only
            // when it is more than 1 ms ahead.
            const auto due = started + 1000.0 * done / settings.sampleRate;
            const auto wait = due - juce::Time::getMillisecondCounterHiRes();
            if (wait > 1.0)
                juce::Thread::sleep(static_cast<int>(wait));
        }
    }

    finished = true;
}
