#pragma once

#include "HostedInstance.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

// The host's audio thread: feeds every instance block by block, one after the other, as a host's
// single audio callback does, while the message thread keeps dispatching (the instances' timers tick).
class AudioRunner : private juce::Thread
{
public:
    AudioRunner();
    ~AudioRunner() override;

    struct Settings
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        int totalSamples = 0;
        bool realtime = false; // paced to the wall clock instead of as fast as possible
        // keep every block for analysis (long runs of many instances cannot)
        HostedInstance::Capture capture = HostedInstance::Capture::fresh;
    };

    // Returns once every instance has processed settings.totalSamples; pumps the message loop meanwhile.
    void render(const std::vector<HostedInstance*>& instances, const Settings& settings);

private:
    void run() override;

    std::vector<HostedInstance*> instances;
    Settings settings;
    std::atomic<bool> finished{true};
};
