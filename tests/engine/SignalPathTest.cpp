/*
 * Checks the processor's signal path end to end: per-channel gains and whole-sample delays from
 * PanLaw::compute, 20 ms linear ramps, the side low cut and its thresholds, mono input, the mid,
 * side and chaos meters, mute and listen mono, and bad input such as NaN, empty or one-channel
 * buffers, extreme rates and block sizes, and missing or invalid prepareToPlay. Most tests build
 * processors through Prepared, so parameters are in place before prepareToPlay, then push audio
 * through the helpers in fixed blocks. Many checks compare two processors fed the same input, so
 * any difference can only come from the one setting that differs.
 */
#include "EngineTestHelpers.h"
#include "engine/PanLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EngineTest;

namespace
{
// A processor whose parameters are set before prepareToPlay, so it starts without a ramp.
struct Prepared
{
    // cutHz defaults to 0; the low-cut test shows that 0 and 0.5 Hz give identical output, so this
    // default runs without the side cut.
    Prepared(double sampleRate, int blockSize, float pan, float depth, float cutHz = 0.0f)
    {
        setPlain(p, ParameterIds::pan, pan);
        setPlain(p, ParameterIds::depth, depth);
        setPlain(p, ParameterIds::sideLowCutHz, cutHz);
        p.prepareToPlay(sampleRate, blockSize);
    }

    // Public so tests can call processBlock, parameterChanged and the meter atomics on it
    // directly.
    QuillmarAudioProcessor p;
};

// A snapshot of the three meters, so a later block can be compared with an earlier one field by
// field.
struct Meters
{
    float mid, side, chaos;
};

Meters metersOf(const QuillmarAudioProcessor& p)
{
    // Each atomic is loaded once; the three loads are separate, which is enough here because the
    // tests read only between blocks.
    return {p.midRms.load(), p.sideRms.load(), p.chaos.load()};
}
} // namespace

TEST(SignalPath, SampleValuesOfGainsAndDelays)
{
    struct Case
    {
        float pan, depth;
    };
    // Covers centre, both extremes, full depth and in-between values, so zero gains and nonzero
    // delays both occur.
    const Case cases[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f},
                          {1.0f, 1.0f}, {0.5f, 0.5f}, {-0.5f, 0.25f}};

    for (double sampleRate : {48000.0, 44100.0})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << sampleRate << " Hz, pan " << c.pan << " depth " << c.depth);
            // One processor per channel, so each impulse's path is seen alone and any leak into
            // the other channel shows up as a nonzero sample.
            Prepared left(sampleRate, 64, c.pan, c.depth), right(sampleRate, 64, c.pan, c.depth);
            // the values as the parameters hold them, on their 0.001 grid
            const auto expected =
                PanLaw::compute(plain(left.p, ParameterIds::pan), plain(left.p, ParameterIds::depth));
            // Delay in whole samples, truncated: 1.8 ms at 48 kHz is 86.4, giving 86, and at 44.1
            // kHz 79.38, giving 79.
            const int delayL = (int)(expected.delayLMs * 0.001f * (float)sampleRate);
            const int delayR = (int)(expected.delayRMs * 0.001f * (float)sampleRate);

            const auto outL = process(left.p, impulse(256, 1.0f, 0.0f), 64);
            const auto outR = process(right.p, impulse(256, 0.0f, 1.0f), 64);

            // The first nonzero sample must sit exactly at the delay; with a zero gain the channel
            // must stay silent throughout, so -1 is expected.
            EXPECT_EQ(firstAbove(outL.left, 0.0f), expected.gainL > 0.0f ? delayL : -1);
            // Exact equality: a unit impulse times the gain must give the gain itself, with no
            // interpolation spreading it over neighbouring samples.
            EXPECT_EQ(outL.left[(size_t)delayL], expected.gainL);
            // No crossfeed: the left impulse must never appear on the right output.
            EXPECT_EQ(firstAbove(outL.right, 0.0f), -1);
            EXPECT_EQ(firstAbove(outR.right, 0.0f), expected.gainR > 0.0f ? delayR : -1);
            EXPECT_EQ(outR.right[(size_t)delayR], expected.gainR);
            EXPECT_EQ(firstAbove(outR.left, 0.0f), -1);
        }

    // Full pan and depth pin the delay to the worked numbers above, independent of PanLaw.
    Prepared far(48000.0, 64, 1.0f, 1.0f), farSlow(44100.0, 64, 1.0f, 1.0f);
    EXPECT_EQ(firstAbove(process(far.p, impulse(200, 1.0f, 0.0f), 64).left), 86);
    EXPECT_EQ(firstAbove(process(farSlow.p, impulse(200, 1.0f, 0.0f), 64).left), 79);
}

// A ramp takes floor(0.02 x sample rate) steps: the first prepareToPlay fades in from silence, and
// a later change of pan ramps from there; the last step lands exactly on the target.
TEST(SignalPath, RampsTakeExactlyTwentyMilliseconds)
{
    for (double sampleRate : {22050.0, 44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(sampleRate);
        // Steps per ramp: 441 at 22.05 kHz, 882 at 44.1 kHz, 960 at 48 kHz, 1920 at 96 kHz.
        const int steps = (int)std::floor(0.02 * sampleRate);
        QuillmarAudioProcessor p;
        p.prepareToPlay(sampleRate, 100);

        const auto centre = PanLaw::compute(0.0f, 0.0f);
        // The 50 extra samples show the gain holds at the target once the ramp has ended.
        auto fadeIn = process(p, constant(steps + 50, 1.0f, 1.0f), 100);
        EXPECT_LT(fadeIn.left[0], 0.01f);
        EXPECT_LT(fadeIn.left[(size_t)steps - 2], centre.gainL);
        EXPECT_EQ(fadeIn.left[(size_t)steps - 1], centre.gainL);
        EXPECT_EQ(fadeIn.right[(size_t)steps + 49], centre.gainR);

        setPlain(p, ParameterIds::pan, -1.0f);
        const auto left = PanLaw::compute(-1.0f, 0.0f);
        auto move = process(p, constant(steps + 50, 1.0f, 1.0f), 100);
        // The move starts from the centre gain, not from silence, so its first sample is already
        // past it toward the left gain.
        EXPECT_GT(move.left[0], centre.gainL);
        EXPECT_LT(move.left[(size_t)steps - 2], left.gainL);
        EXPECT_EQ(move.left[(size_t)steps - 1], left.gainL);
        // The right gain falls to exactly zero on the final step and not before.
        EXPECT_GT(move.right[(size_t)steps - 2], 0.0f);
        EXPECT_EQ(move.right[(size_t)steps - 1], 0.0f);
        for (int i = 1; i < steps - 1; ++i) // linear: equal steps; the last one lands on the target
            ASSERT_NEAR(move.left[(size_t)i] - move.left[(size_t)i - 1],
                        (left.gainL - centre.gainL) / (float)steps, 1.0e-6f);
    }
}

// While the delay ramps from 0 to 1.8 ms, each output sample is an input sample from a whole number of
// samples back, the distance grows without steps back and ends at 86 samples at 48 kHz.
TEST(SignalPath, DelayRampMovesInWholeSamples)
{
    // Starting at pan 0 and moving to pan 1 makes the delay ramp from 0 toward its full-pan
    // length.
    Prepared far(48000.0, 128, 0.0f, 1.0f);
    setPlain(far.p, ParameterIds::pan, 1.0f);
    // The left input holds the ramp 1, 2, 3, ..., so every output value names the input index it
    // came from.
    Stereo ramp = constant(2000, 0.0f, 0.0f);
    for (size_t i = 0; i < ramp.left.size(); ++i)
        ramp.left[i] = (float)(i + 1);
    const auto out = process(far.p, ramp, 128);

    int previousDelay = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // Dividing by 0.7 must give back one of the ramp values; sample i then came from input
        // index source minus 1, and the delay is the difference.
        const float source = out.left[(size_t)i] / 0.7f;
        const int delay = (i + 1) - (int)std::lround(source);
        // The tolerance scales with source, since float error grows with the ramp value.
        ASSERT_NEAR(source, std::round(source), 1.0e-3f * source) << i;
        // The delay may only grow, never step back, while it ramps.
        ASSERT_GE(delay, previousDelay) << i;
        previousDelay = delay;
        // 960 is the 48 kHz ramp length, so from there the full 86-sample delay must hold.
        if (i >= 960)
        {
            ASSERT_EQ(delay, 86) << i;
        }
    }
}

TEST(SignalPath, SideLowCutOnlyAboveHalfAHertzAndNeverBelow1Hz)
{
    const auto input = noise(4096);
    auto run = [&](float cutHz)
    {
        Prepared prepared(48000.0, 256, 0.3f, 0.6f, cutHz);
        EXPECT_EQ(plain(prepared.p, ParameterIds::sideLowCutHz), cutHz);
        return process(prepared.p, input, 256);
    };
    const auto off = run(0.0f);
    const auto half = run(0.5f);
    const auto justOn = run(0.6f);
    const auto oneHz = run(1.0f);

    // 0.5 Hz must be bit-identical to no cut at all.
    EXPECT_EQ(half.left, off.left);
    EXPECT_EQ(half.right, off.right);
    EXPECT_NE(justOn.right, off.right);
    // Just above the threshold the cut is on, and it runs as a 1 Hz filter, never lower.
    EXPECT_EQ(justOn.left, oneHz.left); // 0.6 Hz runs the 1 Hz filter
    EXPECT_EQ(justOn.right, oneHz.right);
}

TEST(SignalPath, SideLowCutRemovesLowSideAndKeepsTheMid)
{
    // Pan and depth 0 with a 500 Hz cut: the 40 Hz side must be removed, and the mid passes at the
    // centre gain.
    Prepared cut(48000.0, 512, 0.0f, 0.0f, 500.0f);
    Stereo tone = constant(48000, 0.0f, 0.0f);
    for (size_t i = 0; i < tone.left.size(); ++i)
    {
        // The mid tone differs from the side tone, so the two can be told apart in the output.
        const float mid = 0.5f * std::sin(0.013f * (float)i);
        const float side =
            0.5f * std::sin(2.0f * juce::MathConstants<float>::pi * 40.0f * (float)i / 48000.0f);
        tone.left[i] = mid + side;
        tone.right[i] = mid - side;
    }
    const auto out = process(cut.p, tone, 512);
    const float gain = PanLaw::compute(0.0f, 0.0f).gainL;
    float sideLeft = 0.0f, midError = 0.0f;
    // Only the second half-second is measured, leaving the filter time to settle.
    for (size_t i = 24000; i < out.left.size(); ++i)
    {
        sideLeft = std::max(sideLeft, std::abs(out.left[i] - out.right[i]) * 0.5f);
        midError = std::max(midError, std::abs((out.left[i] + out.right[i]) * 0.5f -
                                               gain * (tone.left[i] + tone.right[i]) * 0.5f));
    }
    EXPECT_LT(sideLeft, 0.5f * gain * 0.01f); // 40 Hz is more than 40 dB down
    EXPECT_LT(midError, 1.0e-5f);
}

// A step of the cutoff by 0.25 Hz or less changes nothing, a larger one changes the sound; a new
// prepareToPlay starts the cut afresh at its own sample rate, as a fresh instance would.
TEST(SignalPath, NegligibleCutoffStepsChangeNothing)
{
    const auto input = noise(48000);
    Prepared steady(48000.0, 480, 0.3f, 0.6f, 100.0f), nudged(48000.0, 480, 0.3f, 0.6f, 100.0f),
        moved(48000.0, 480, 0.3f, 0.6f, 100.0f);
    // One block first, so the filter state is running before the cutoff changes.
    const auto firstBlock = constant(480, 0.1f, -0.1f); // the cut running at 100 Hz
    for (auto* p : {&steady.p, &nudged.p, &moved.p})
        process(*p, firstBlock, 480);

    // parameterChanged is called directly: a 0.25 Hz step must leave the output identical, a 0.3
    // Hz step must change it.
    nudged.p.parameterChanged(ParameterIds::sideLowCutHz, 100.25f);
    moved.p.parameterChanged(ParameterIds::sideLowCutHz, 100.3f);
    const auto a = process(steady.p, input, 480);
    EXPECT_EQ(process(nudged.p, input, 480).right, a.right);
    EXPECT_NE(process(moved.p, input, 480).right, a.right);

    // Re-preparing at 96 kHz must reset the cut exactly as a new instance prepared at 96 kHz does.
    steady.p.prepareToPlay(96000.0, 480);
    Prepared fresh(96000.0, 480, 0.3f, 0.6f, 100.0f);
    const auto again = process(steady.p, input, 480);
    const auto expected = process(fresh.p, input, 480);
    EXPECT_EQ(again.left, expected.left);
    EXPECT_EQ(again.right, expected.right);
}

TEST(SignalPath, MonoInputFeedsBothChannels)
{
    Prepared mono(48000.0, 64, 0.5f, 0.5f), stereo(48000.0, 64, 0.5f, 0.5f);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::mono());
    layout.outputBuses.add(juce::AudioChannelSet::stereo());
    // Mono in, stereo out; its output must equal a stereo processor whose right input copies the
    // left.
    ASSERT_TRUE(mono.p.setBusesLayout(layout));
    mono.p.prepareToPlay(48000.0, 64);
    ASSERT_EQ(mono.p.getTotalNumInputChannels(), 1);

    auto input = noise(640);
    Stereo garbage = input;
    std::fill(garbage.right.begin(), garbage.right.end(), 99.0f); // whatever the host left there
    Stereo doubled = input;
    doubled.right = input.left;

    const auto out = process(mono.p, garbage, 64);
    const auto expected = process(stereo.p, doubled, 64);
    EXPECT_EQ(out.left, expected.left);
    EXPECT_EQ(out.right, expected.right);
}

TEST(SignalPath, MetersOnSilenceAndOnIdenticalChannels)
{
    // A 200 Hz cut is on, so the meters are checked with the filter running.
    Prepared p(48000.0, 256, 0.0f, 0.0f, 200.0f);
    process(p.p, constant(256, 0.0f, 0.0f), 256);
    EXPECT_EQ(p.p.midRms.load(), 0.0f);
    EXPECT_EQ(p.p.sideRms.load(), 0.0f);
    EXPECT_EQ(p.p.chaos.load(), 0.0f);

    auto same = noise(256);
    // Identical channels carry no side signal, so side and chaos must be exactly zero while mid is
    // not.
    same.right = same.left;
    process(p.p, same, 256);
    EXPECT_GT(p.p.midRms.load(), 0.1f);
    EXPECT_EQ(p.p.sideRms.load(), 0.0f);
    EXPECT_EQ(p.p.chaos.load(), 0.0f);
}

// Mute wins over listen mono, and the meters show the signal before either.
TEST(SignalPath, MuteBeatsListenMonoAndMetersComeFirst)
{
    struct Case
    {
        bool mute, mono;
    };
    const auto input = noise(512);
    // Filled by the first case, which has neither mute nor mono; every other case must match its
    // meters exactly.
    std::optional<Meters> reference;
    for (const auto c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}})
    {
        SCOPED_TRACE(testing::Message() << "mute " << c.mute << " mono " << c.mono);
        Prepared p(48000.0, 512, -0.4f, 0.3f, 150.0f);
        p.p.effectiveMute = c.mute;
        p.p.listenMono = c.mono;
        const auto out = process(p.p, input, 512);

        const auto meters = metersOf(p.p);
        if (!reference)
            reference = meters;
        EXPECT_EQ(meters.mid, reference->mid);
        EXPECT_EQ(meters.side, reference->side);
        EXPECT_EQ(meters.chaos, reference->chaos);
        // The input is noise, so a nonzero side proves the meters see the signal before listen
        // mono collapses it.
        EXPECT_GT(meters.side, 0.01f);

        if (c.mute)
        {
            EXPECT_EQ(firstAbove(out.left, 0.0f), -1);
            EXPECT_EQ(firstAbove(out.right, 0.0f), -1);
        }
        else if (c.mono)
        {
            EXPECT_EQ(out.left, out.right);
        }
        else
        {
            EXPECT_NE(out.left, out.right);
        }
    }
}

TEST(BadInput, ZeroSampleBlockKeepsTheMeters)
{
    Prepared p(48000.0, 64, 0.2f, 0.4f, 300.0f);
    process(p.p, noise(64), 64);
    const auto before = metersOf(p.p);
    // Two channels of zero samples; the block must leave every meter as the previous block left
    // it.
    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;
    p.p.processBlock(empty, midi);
    const auto after = metersOf(p.p);
    EXPECT_EQ(after.mid, before.mid);
    EXPECT_EQ(after.side, before.side);
    EXPECT_EQ(after.chaos, before.chaos);
}

TEST(BadInput, NanAndInfinityPassAndDoNotStick)
{
    Prepared p(48000.0, 64, 0.7f, 0.8f, 300.0f);
    process(p.p, noise(640), 64);
    // NaN and both infinities are placed on both channels at different offsets.
    auto bad = noise(64, 2);
    bad.left[3] = std::numeric_limits<float>::quiet_NaN();
    bad.right[9] = std::numeric_limits<float>::infinity();
    bad.left[20] = -std::numeric_limits<float>::infinity();
    process(p.p, bad, 64);
    // The meters must stay finite even though the bad samples passed through this block.
    EXPECT_TRUE(std::isfinite(p.p.midRms.load()));
    EXPECT_TRUE(std::isfinite(p.p.sideRms.load()));
    EXPECT_TRUE(std::isfinite(p.p.chaos.load()));

    // Once the bad samples have left the delay lines the output is clean again.
    const auto later = process(p.p, noise(640, 3), 64);
    // The first 128 samples are skipped, giving the bad samples time to leave the delay lines.
    for (size_t i = 128; i < later.left.size(); ++i)
        ASSERT_TRUE(std::isfinite(later.left[i]) && std::isfinite(later.right[i])) << i;
    EXPECT_GT(p.p.midRms.load(), 0.01f);
}

TEST(BadInput, EverySampleRateAndBlockSize)
{
    for (double sampleRate : {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0})
        for (int blockSize : {1, 7, 64, 512, 8192})
        {
            SCOPED_TRACE(testing::Message() << sampleRate << " Hz, blocks of " << blockSize);
            // Full-pan delay per rate, truncated: 14 samples at 8 kHz, 691 at 384 kHz.
            const int delay = (int)(1.8f * 0.001f * (float)sampleRate);
            // Long enough for the impulse to come out, and at least two blocks so state carries
            // across a block boundary.
            const int length = std::max(delay + 1, 2 * blockSize);
            Prepared plainDelay(sampleRate, blockSize, 1.0f, 1.0f);
            EXPECT_EQ(firstAbove(process(plainDelay.p, impulse(length, 1.0f, 0.0f), blockSize).left), delay);

            Prepared cut(sampleRate, blockSize, -0.6f, 0.5f, 2000.0f);
            const auto out = process(cut.p, noise(length), blockSize);
            for (size_t i = 0; i < out.left.size(); ++i)
                ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]));
            EXPECT_GT(cut.p.midRms.load(), 0.0f);
        }
}

// Without prepareToPlay there are no delay lines: the block gets its gains but no delay.
TEST(BadInput, ProcessBeforePrepare)
{
    QuillmarAudioProcessor p;
    setPlain(p, ParameterIds::pan, 1.0f);
    setPlain(p, ParameterIds::depth, 1.0f);
    setPlain(p, ParameterIds::sideLowCutHz, 300.0f);
    // Both channels get the impulse, so each gain shows at sample 0, where no delay has moved it.
    const auto out = process(p, impulse(128, 1.0f, 1.0f), 128);
    const auto far = PanLaw::compute(1.0f, 1.0f);
    // Exact equality at sample 0 means the target gain is used at once, with no fade-in from
    // silence.
    EXPECT_EQ(out.left[0], far.gainL);
    EXPECT_EQ(out.right[0], far.gainR);
    EXPECT_GT(p.midRms.load(), 0.0f);
}

// A block longer than prepareToPlay announced gives the samples a processor prepared for it gives.
TEST(BadInput, OversizeBlockMatchesAProcessorPreparedForIt)
{
    // Same settings; only the announced block size differs, 64 against 8192.
    Prepared small(48000.0, 64, 0.8f, 0.9f, 250.0f), large(48000.0, 8192, 0.8f, 0.9f, 250.0f);
    const auto input = noise(4096 * 3);
    for (auto* p : {&small.p, &large.p})
        setPlain(*p, ParameterIds::pan, -0.9f); // a delay ramp from left to right inside the long block
    // 4096-sample blocks are far beyond the 64 announced to small.
    const auto a = process(small.p, input, 4096);
    const auto b = process(large.p, input, 4096);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(BadInput, OneChannelBufferAndInvalidPrepare)
{
    Prepared p(48000.0, 64, 0.0f, 0.0f);
    process(p.p, noise(64), 64);
    const auto before = metersOf(p.p);

    // A one-channel buffer with a single impulse; processBlock must clear it and leave the meters
    // alone.
    juce::AudioBuffer<float> single(1, 64);
    single.clear();
    single.setSample(0, 3, 1.0f);
    juce::MidiBuffer midi;
    p.p.processBlock(single, midi);
    EXPECT_EQ(single.getMagnitude(0, 64), 0.0f);
    EXPECT_EQ(metersOf(p.p).mid, before.mid);

    p.p.prepareToPlay(0.0, -5); // ignored: the processor keeps its lines and rate
    // A NaN sample rate is ignored in the same way as the invalid pair above.
    p.p.prepareToPlay(std::numeric_limits<double>::quiet_NaN(), 64);
    const auto out = process(p.p, impulse(64, 1.0f, 0.0f), 64);
    // The impulse still comes out at sample 0, as it did with the lines from the first
    // prepareToPlay.
    EXPECT_EQ(firstAbove(out.left), 0);
}
