#include "AllocationProbe.h"
#include "EngineTestHelpers.h"
#include "engine/PanLaw.h"

#include <gtest/gtest.h>

#include <thread>

using namespace EngineTest;

namespace
{
// Made before any block, as the framework's own parameter IDs are.
const juce::String cutId(ParameterIds::sideLowCutHz), panId(ParameterIds::pan);

// Blocks of every kind the audio thread meets: ramps, a moving cut, a cut switched off for one block
// (its fade turns round), the output switches, an empty block and one longer than announced.
void runVariedBlocks(QuillmarAudioProcessor& p, juce::AudioBuffer<float>& buffer,
                     juce::AudioBuffer<float>& empty, juce::AudioBuffer<float>& oversize)
{
    juce::MidiBuffer midi;
    for (int block = 0; block < 200; ++block)
    {
        if (block % 10 == 0)
        {
            p.parameterChanged(cutId, block % 20 == 0 ? 40.0f + (float)block : 0.0f);
            p.parameterChanged(panId, 0.0f); // takes the host's present pan and depth
        }
        if (block % 20 == 11)
            p.parameterChanged(cutId, 40.0f + (float)(block - 11));
        p.effectiveMute = block % 7 == 3;
        p.listenMono = block % 5 == 1;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(ch, i, std::sin(0.01f * (float)(i * (ch + 1) + block)));
        p.processBlock(buffer, midi);
    }
    p.processBlock(empty, midi);
    p.processBlock(oversize, midi);
}
} // namespace

// processBlock neither allocates nor waits for a lock: it runs to the end while other threads hold
// the registry's lock and the parameter tree's lock, and the allocation hook counts nothing.
TEST(RealTime, ProcessBlockAllocatesNothingAndTakesNoLock)
{
    if (!AllocationProbe::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    QuillmarAudioProcessor p;
    setPlain(p, ParameterIds::pan, 0.3f);
    setPlain(p, ParameterIds::depth, 0.6f);
    p.prepareToPlay(48000.0, 512);
    p.timerCallback(); // an entry, so that a registry snapshot has something to copy

    juce::AudioBuffer<float> buffer(2, 512), empty(2, 0), oversize(2, 3000);
    oversize.clear();
    juce::SharedResourcePointer<SharedStatusManager> registry;

    juce::WaitableEvent registryHeld, stateHeld, audioDone;
    juce::WaitableEvent release(true); // lets both holders go
    std::thread registryHolder(
        [&]
        {
            AllocationProbe::parkInNextAllocation(registryHeld, release);
            registry->getSnapshot();
        });
    std::thread stateHolder(
        [&]
        {
            AllocationProbe::parkInNextAllocation(stateHeld, release);
            p.apvts.copyState();
        });
    ASSERT_TRUE(registryHeld.wait(5000));
    ASSERT_TRUE(stateHeld.wait(5000));

    long allocations = -1;
    std::thread audio(
        [&]
        {
            AllocationProbe::CountingScope scope;
            runVariedBlocks(p, buffer, empty, oversize);
            allocations = scope.count();
            audioDone.signal();
        });

    const bool finished = audioDone.wait(10000);
    release.signal();
    audio.join();
    registryHolder.join();
    stateHolder.join();

    EXPECT_TRUE(finished) << "processBlock waited for a lock";
    EXPECT_EQ(allocations, 0);
}

TEST(RealTime, TheProbeSeesAllocations)
{
    if (!AllocationProbe::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    AllocationProbe::CountingScope scope;
    auto* p = new int(3);
    delete p;
    juce::String text("a string long enough to need the heap, for sure");
    text << " and more";
    EXPECT_GE(scope.count(), 2);
}

// Parameters move on other threads while blocks run and the timer ticks; afterwards the signal path
// settles on the last values, as the hand-off promises.
TEST(Concurrency, ParameterChangesWhileBlocksRun)
{
    QuillmarAudioProcessor p;
    p.prepareToPlay(48000.0, 256);

    std::thread automation(
        [&]
        {
            for (int i = 0; i < 1000; ++i)
            {
                setPlain(p, ParameterIds::pan, (float)((i % 21) - 10) / 10.0f);
                setPlain(p, ParameterIds::depth, (float)(i % 11) / 10.0f);
                setPlain(p, ParameterIds::sideLowCutHz, (float)(i % 5) * 100.0f);
            }
        });
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            auto input = noise(256);
            for (int block = 0; block < 1000; ++block)
            {
                buffer.copyFrom(0, 0, input.left.data(), 256);
                buffer.copyFrom(1, 0, input.right.data(), 256);
                p.processBlock(buffer, midi);
                ASSERT_TRUE(std::isfinite(buffer.getSample(0, 255)));
            }
        });
    for (int tick = 0; tick < 200; ++tick)
        p.timerCallback();
    automation.join();
    audio.join();

    setPlain(p, ParameterIds::pan, -0.5f);
    setPlain(p, ParameterIds::depth, 0.25f);
    setPlain(p, ParameterIds::sideLowCutHz, 0.0f);
    process(p, constant(4800, 0.0f, 0.0f), 256); // past every ramp and the cut's fade
    const auto expected = PanLaw::compute(plain(p, ParameterIds::pan), plain(p, ParameterIds::depth));
    const auto out = process(p, impulse(256, 1.0f, 1.0f), 256);
    EXPECT_EQ(out.left[0], expected.gainL);
    EXPECT_EQ(firstAbove(out.right), 10); // 0.225 ms at 48 kHz
    EXPECT_EQ(out.right[10], expected.gainR);
}
