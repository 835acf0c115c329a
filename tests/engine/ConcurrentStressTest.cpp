#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

// What a host does to a plug-in at once: instances made and deleted on the message thread and on
// another thread, blocks of any size at every rate with automation in between, automation and state
// calls from two more threads, while the message loop runs every instance's timer. Afterwards
// nothing is left in the registry, which this test holds throughout so that it cannot start afresh.
namespace
{
using Clock = std::chrono::steady_clock;

const double sampleRates[] = {44100.0, 48000.0, 96000.0, 192000.0};
constexpr int maxBlockSize = 4096;

struct Stress
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(1500);
    std::atomic<long> nonFinite{0}, blocks{0}, churned{0};

    bool running() const { return Clock::now() < deadline; }

    void process(QuillmarAudioProcessor& p, juce::AudioBuffer<float>& buffer, int numSamples,
                 juce::Random& random)
    {
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                view.setSample(ch, i, random.nextFloat() - 0.5f);
        juce::MidiBuffer midi;
        p.processBlock(view, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                nonFinite += std::isfinite(view.getSample(ch, i)) ? 0 : 1;
        ++blocks;
    }
};

void automate(QuillmarAudioProcessor& p, juce::Random& random, bool notifyHost)
{
    auto* parameter = p.getParameters()[random.nextInt(p.getParameters().size())];
    if (notifyHost)
        parameter->setValueNotifyingHost(random.nextFloat());
    else
        parameter->setValue(random.nextFloat());
}

// Blocks at every rate and many sizes, odd ones and the extremes, prepared again in between.
void playAudio(Stress& stress, std::vector<std::unique_ptr<QuillmarAudioProcessor>>& shared)
{
    juce::Random random(1);
    juce::AudioBuffer<float> buffer(2, maxBlockSize);
    const int sizes[] = {1, maxBlockSize, 3, 511, 1023, 64, 4095, 17};
    for (int config = 0; stress.running(); ++config)
    {
        const auto blockSize = sizes[config % 8];
        for (auto& p : shared)
        {
            p->releaseResources();
            p->prepareToPlay(sampleRates[config % 4], blockSize);
        }
        for (int i = 0; i < 40 && stress.running(); ++i)
            for (auto& p : shared)
            {
                automate(*p, random, false);
                stress.process(*p, buffer, 1 + random.nextInt(blockSize), random);
            }
    }
}

void automateAndRestore(Stress& stress, std::vector<std::unique_ptr<QuillmarAudioProcessor>>& shared,
                        bool restoreState)
{
    juce::Random random(restoreState ? 2 : 3);
    while (stress.running())
    {
        auto& p = *shared[(size_t)random.nextInt((int)shared.size())];
        if (!restoreState)
        {
            automate(p, random, true);
            continue;
        }
        juce::MemoryBlock state;
        p.getStateInformation(state);
        auto& other = *shared[(size_t)random.nextInt((int)shared.size())];
        other.setStateInformation(state.getData(), (int)state.getSize());
        other.setTrackName("T" + juce::String(random.nextInt(100)));
    }
}

// Instances that live a few blocks each, made and deleted off the message thread.
void churnOffThread(Stress& stress)
{
    juce::Random random(4);
    juce::AudioBuffer<float> buffer(2, 512);
    while (stress.running())
    {
        auto p = std::make_unique<QuillmarAudioProcessor>();
        p->prepareToPlay(sampleRates[random.nextInt(4)], 512);
        for (int i = random.nextInt(8); --i >= 0;)
            stress.process(*p, buffer, 1 + random.nextInt(512), random);
        std::this_thread::sleep_for(std::chrono::milliseconds(random.nextInt(30)));
        ++stress.churned;
    }
}
} // namespace

TEST(ConcurrentStress, EveryThreadAtOnceLeavesNothingBehind)
{
    juce::SharedResourcePointer<SharedStatusManager> registry;
    ASSERT_TRUE(registry->getSnapshot().empty());

    Stress stress;
    std::vector<std::unique_ptr<QuillmarAudioProcessor>> shared;
    for (int i = 0; i < 3; ++i)
        shared.push_back(std::make_unique<QuillmarAudioProcessor>());

    std::vector<std::thread> threads;
    threads.emplace_back([&] { playAudio(stress, shared); });
    threads.emplace_back([&] { automateAndRestore(stress, shared, false); });
    threads.emplace_back([&] { automateAndRestore(stress, shared, true); });
    threads.emplace_back([&] { churnOffThread(stress); });

    // The message thread makes and deletes instances too, and runs every timer in between.
    juce::Random random(5);
    size_t mostListed = 0;
    while (stress.running())
    {
        auto p = std::make_unique<QuillmarAudioProcessor>();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1 + random.nextInt(40));
        mostListed = std::max(mostListed, registry->getInstanceIds().size());
        p.reset();
        ++stress.churned;
    }
    // Off-thread destructors wait for the message thread, so it keeps running until the others end.
    std::atomic<bool> joined{false};
    std::thread joiner(
        [&]
        {
            for (auto& t : threads)
                t.join();
            joined = true;
        });
    while (!joined)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    joiner.join();
    shared.clear();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);

    EXPECT_GE(mostListed, 4u); // the instances did take part in the registry
    EXPECT_GT(stress.blocks.load(), 100);
    EXPECT_GT(stress.churned.load(), 20);
    EXPECT_EQ(stress.nonFinite.load(), 0);
    EXPECT_TRUE(registry->getSnapshot().empty());
    EXPECT_TRUE(registry->getInstanceIds().empty());
}
