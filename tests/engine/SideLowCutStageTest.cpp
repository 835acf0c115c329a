#include "engine/SideLowCutStage.h"
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
// Block b asks for targets[b], the last one for every block after.
Stereo runTargets(SideLowCutStage& stage, Stereo signal, int blockSize, const std::vector<float>& targetsHz)
{
    const int total = static_cast<int>(signal.left.size());
    for (int start = 0, block = 0; start < total; start += blockSize, ++block)
        stage.process(signal.left.data() + start, signal.right.data() + start,
                      std::min(blockSize, total - start),
                      targetsHz[std::min(static_cast<size_t>(block), targetsHz.size() - 1)]);
    return signal;
}

Stereo runStage(SideLowCutStage& stage, Stereo signal, int blockSize, float targetHz)
{
    return runTargets(stage, std::move(signal), blockSize, {targetHz});
}
} // namespace

// A steady cutoff is the one filter and nothing else, bit for bit, whatever the block size.
TEST(SideLowCutStage, SteadyCutIsTheFilterAlone)
{
    const auto input = noise(9000);
    for (float sampleRate : {44100.0f, 96000.0f})
        for (int blockSize : {1, 37, 4096})
            for (float cutoffHz : {0.0f, 0.6f, 40.0f, 2000.0f})
            {
                SideLowCutStage stage;
                stage.prepare(sampleRate, cutoffHz);
                const auto out = runStage(stage, input, blockSize, cutoffHz);

                auto expected = input;
                SideLowCut::FilterState state;
                const auto coefficients = SideLowCut::highPass(cutoffHz, sampleRate);
                for (int start = 0; SideLowCut::isActive(cutoffHz) && start < 9000; start += blockSize)
                    SideLowCut::process(expected.left.data() + start, expected.right.data() + start,
                                        std::min(blockSize, 9000 - start), coefficients, state);
                EXPECT_EQ(out.left, expected.left) << sampleRate << " " << blockSize << " " << cutoffHz;
                EXPECT_EQ(out.right, expected.right) << sampleRate << " " << blockSize << " " << cutoffHz;
            }
}

// Switched off, the cut fades out over 30 ms (1440 samples at 48 kHz) and then leaves the signal as it
// is; a target that arrives during the fade waits for its end.
TEST(SideLowCutStage, TurningOffFadesAndALaterTargetWaits)
{
    const auto input = noise(4000);
    for (int blockSize : {1, 100, 4096})
    {
        SideLowCutStage off, offThenOn;
        off.prepare(48000.0f, 2000.0f);
        offThenOn.prepare(48000.0f, 2000.0f);
        const auto out = runStage(off, input, blockSize, 0.0f);

        auto head = input, tail = input;
        head.left.resize(700);
        head.right.resize(700);
        tail.left.erase(tail.left.begin(), tail.left.begin() + 700);
        tail.right.erase(tail.right.begin(), tail.right.begin() + 700);
        head = runStage(offThenOn, head, blockSize, 0.0f);
        tail = runStage(offThenOn, tail, blockSize, 300.0f);

        EXPECT_NE(out.left[1300], input.left[1300]); // still fading
        for (size_t i = 1439; i < input.left.size(); ++i)
            ASSERT_EQ(out.left[i], input.left[i]) << blockSize << " " << i;
        for (size_t i = 700; i < 1440; ++i)
            ASSERT_EQ(tail.left[i - 700], out.left[i]) << blockSize << " " << i;
        EXPECT_NE(tail.left[2000], out.left[2700]);
    }
}

// A change undone before its fade (1440 samples at 48 kHz) ends turns the fade round where it stands,
// so that it is over once it has run back as far as it went, in blocks of 512: off for one block is
// gone after two, and so is a cut for one block; off for two blocks, back for one and off again turns
// forwards at 512 and reaches the dry side at 1536 + 928. Until then it is still under way.
TEST(SideLowCutStage, AChangeUndoneTurnsItsFadeRound)
{
    struct Case
    {
        float fromHz;
        std::vector<float> targetsHz;
        float endHz;
        int overAt;
    };
    const Case cases[] = {{2000.0f, {0.0f, 2000.0f}, 2000.0f, 1024},
                          {0.0f, {2000.0f, 0.0f}, 0.0f, 1024},
                          {2000.0f, {0.0f, 0.0f, 2000.0f, 0.0f}, 0.0f, 2464}};
    const auto input = noise(4000);
    for (const auto& c : cases)
    {
        SideLowCutStage stage, steady;
        stage.prepare(48000.0f, c.fromHz);
        steady.prepare(48000.0f, c.endHz);
        const auto out = runTargets(stage, input, 512, c.targetsHz);
        const auto expected = runStage(steady, input, 512, c.endHz);

        float lastStretch = 0.0f; // the 300 samples before the end
        for (int i = c.overAt - 300; i < c.overAt; ++i)
            lastStretch = std::max(lastStretch, std::abs(out.left[(size_t)i] - expected.left[(size_t)i]));
        EXPECT_GT(lastStretch, 1.0e-3f) << c.fromHz << " " << c.targetsHz.size();
        for (size_t i = (size_t)c.overAt; i < input.left.size(); ++i)
            ASSERT_NEAR(out.left[i], expected.left[i], 1.0e-6f)
                << c.fromHz << " " << c.targetsHz.size() << " " << i;
    }
}
