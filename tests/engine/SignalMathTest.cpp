/*
 * Checks the engine's signal maths against independent references. The pan law's gains and delays
 * are checked against a table, and delayInSamples turns its milliseconds into whole samples. The
 * side low-cut's coefficients are compared with the framework's own high-pass design, and its
 * recursion with a long-double transposed direct form II. The tests also cover its clamping, its
 * tests for activity and for negligible steps, its stability at low cutoffs, how retuning carries
 * state, and what bad input does. The stereo meter's angle is checked against atan2 computed in
 * double, and its levels against double sums. The block gain/delay path must match a per-sample
 * loop exactly.
 */
#include "engine/BlockSteps.h"
#include "engine/MeterValue.h"
#include "engine/PanLaw.h"
#include "engine/SideLowCut.h"
#include "engine/StereoMeter.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// One row of panCases: the pan and depth inputs, then the expected gains, delays in ms and
// whole-sample delays.
struct PanCase
{
    float pan, depth, gainL, gainR, delayLMs, delayRMs;
    int delayLAt48k, delayRAt48k, delayLAt44k, delayRAt44k;
};

// (pan, depth): gains, delays in ms, and the whole-sample delays at 48 kHz and 44.1 kHz.
const PanCase panCases[] = {
    {0.0f, 0.0f, 0.9192f, 0.9192f, 0.0f, 0.0f, 0, 0, 0, 0},
    {0.0f, 1.0f, 0.7f, 0.7f, 0.0f, 0.0f, 0, 0, 0, 0},
    {-1.0f, 0.0f, 1.3f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0},
    {1.0f, 1.0f, 0.7f, 0.7f, 1.8f, 0.0f, 86, 0, 79, 0},
    {0.5f, 0.5f, 0.6913f, 0.9619f, 0.45f, 0.0f, 21, 0, 19, 0},
    {-0.5f, 0.25f, 1.0843f, 0.6176f, 0.0f, 0.225f, 0, 10, 0, 9},
};

// Reads both floats' bits as int32 and subtracts them. For two floats of one sign, this counts the
// representable floats between them. Every angle compared here lies in [0, pi/2].
int ulpDistance(float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    return std::abs(ia - ib);
}

// atan2 in double, rounded once to float: the value that the single-precision angle is held to.
float referenceAngle(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
} // namespace

TEST(PanLaw, SampleValues)
{
    for (const auto& c : panCases)
    {
        const auto t = PanLaw::compute(c.pan, c.depth);
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " depth " << c.depth);
        EXPECT_NEAR(t.gainL, c.gainL, 1.0e-4f);
        EXPECT_NEAR(t.gainR, c.gainR, 1.0e-4f);
        EXPECT_NEAR(t.delayLMs, c.delayLMs, 1.0e-6f);
        EXPECT_NEAR(t.delayRMs, c.delayRMs, 1.0e-6f);
        // 1000 samples is longer than any delay in the table.
        const int lineLength = 1000;
        EXPECT_EQ(BlockSteps::delayInSamples(t.delayLMs, 48000.0f, lineLength), c.delayLAt48k);
        EXPECT_EQ(BlockSteps::delayInSamples(t.delayRMs, 48000.0f, lineLength), c.delayRAt48k);
        EXPECT_EQ(BlockSteps::delayInSamples(t.delayLMs, 44100.0f, lineLength), c.delayLAt44k);
        EXPECT_EQ(BlockSteps::delayInSamples(t.delayRMs, 44100.0f, lineLength), c.delayRAt44k);
    }
    // The make-up is exactly 1.3f at depth 0 and the pan gains exactly constant power there.
    EXPECT_EQ(PanLaw::compute(-1.0f, 0.0f).gainL, 1.3f);
}

// The framework's design is the reference. The tolerance is 2e-5, scaled by the coefficient's size
// when that size is above 1.
TEST(SideLowCut, CoefficientsAreTheButterworthHighPass)
{
    for (float sampleRate : {8000.0f, 44100.0f, 48000.0f, 384000.0f})
        for (float fc : {1.0f, 20.0f, 120.0f, 500.0f, 2000.0f})
        {
            const auto c = SideLowCut::highPass(fc, sampleRate);
            const auto juceSet = juce::dsp::IIR::Coefficients<float>::makeHighPass(sampleRate, fc);
            const auto* j = juceSet->getRawCoefficients(); // b0 b1 b2 a1 a2, a0 divided out
            const double ours[] = {c.b0, c.b1, c.b2, c.a1, c.a2};
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(ours[k], j[k], 2.0e-5 * std::max(1.0, std::abs((double)j[k])))
                    << "k " << k << " fc " << fc << " at " << sampleRate;
            // a0 is exactly 1, so the other four coefficients are already divided through.
            EXPECT_EQ(c.a0, 1.0);

            // -3 dB at the cutoff, 0 dB at Nyquist, nothing at DC
            const double w = 2.0 * juce::MathConstants<double>::pi * fc / sampleRate;
            // Evaluates the response at the cutoff with z^-1 = e^(-jw). Here -3 dB means a
            // magnitude of sqrt(0.5).
            const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
            const double atCutoff = std::abs((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
            EXPECT_NEAR(atCutoff, std::sqrt(0.5), 1.0e-7);
            // b0 + b1 + b2 is the response at z = 1, that is at DC, which a high-pass must bring
            // to zero.
            EXPECT_NEAR(c.b0 + c.b1 + c.b2, 0.0, 1.0e-12);
        }
}

// Compares the coefficient structs byte for byte. Requests of 0 and 0.6 Hz give the 1 Hz filter
// and 5000 Hz gives the 2000 Hz one. 1.1 Hz differs, so the lower bound clamps rather than rounds.
TEST(SideLowCut, CutoffIsClampedTo1To2000Hz)
{
    const auto same = [](const SideLowCut::Coefficients& a, const SideLowCut::Coefficients& b)
    { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    EXPECT_TRUE(same(SideLowCut::highPass(0.6f, 48000.0f), SideLowCut::highPass(1.0f, 48000.0f)));
    EXPECT_TRUE(same(SideLowCut::highPass(0.0f, 48000.0f), SideLowCut::highPass(1.0f, 48000.0f)));
    EXPECT_TRUE(same(SideLowCut::highPass(5000.0f, 48000.0f), SideLowCut::highPass(2000.0f, 48000.0f)));
    EXPECT_FALSE(same(SideLowCut::highPass(1.1f, 48000.0f), SideLowCut::highPass(1.0f, 48000.0f)));
}

TEST(SideLowCut, ActivityAndNegligibleSteps)
{
    EXPECT_FALSE(SideLowCut::isActive(0.0f));
    EXPECT_FALSE(SideLowCut::isActive(0.5f));
    EXPECT_TRUE(SideLowCut::isActive(0.6f));
    EXPECT_FALSE(SideLowCut::isNegligibleStep(0.0f, 0.6f));
    EXPECT_TRUE(SideLowCut::isNegligibleStep(100.0f, 100.25f));
    EXPECT_TRUE(SideLowCut::isNegligibleStep(100.0f, 99.8f));
    EXPECT_FALSE(SideLowCut::isNegligibleStep(100.0f, 100.3f));
    EXPECT_FALSE(SideLowCut::isNegligibleStep(100.0f, 99.7f));
}

// A change between two inactive values, such as 0 to 0.5 or 0.4 to 0, changes nothing. A change
// from active to inactive, such as 1 to 0.5 or 2000 to 0, does.
TEST(SideLowCut, WhichChangesChangeTheSound)
{
    const std::tuple<float, float, bool> cases[] = {
        {0.0f, 0.5f, false},     {0.0f, 0.6f, true},     {2000.0f, 0.0f, true}, {1.0f, 0.5f, true},
        {100.0f, 100.2f, false}, {100.0f, 100.3f, true}, {2000.0f, 1.0f, true}, {0.4f, 0.0f, false}};
    for (const auto& [from, to, changes] : cases)
        EXPECT_EQ(SideLowCut::changesSound(from, to), changes) << from << " -> " << to;
}

// The filter is the Butterworth high-pass, computed in long double here as the plain transposed
// direct form II, whatever the block boundaries and across a change of coefficients between blocks.
TEST(SideLowCut, FilterFollowsTheExactRecursionAcrossBlocks)
{
    struct Case
    {
        float sampleRate, firstHz, secondHz;
    };
    for (const auto& c : {Case{48000.0f, 150.0f, 900.0f}, Case{48000.0f, 1.0f, 20.0f},
                          Case{384000.0f, 3.0f, 2000.0f}, Case{8000.0f, 2000.0f, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.firstHz << " then " << c.secondHz << " Hz at " << c.sampleRate);
        const SideLowCut::Coefficients sets[] = {SideLowCut::highPass(c.firstHz, c.sampleRate),
                                                 SideLowCut::highPass(c.secondHz, c.sampleRate)};
        SideLowCut::FilterState state;
        // The reference state starts at zero, as a default FilterState must.
        long double s1 = 0, s2 = 0;
        double worstSide = 0.0, worstMid = 0.0;

        juce::Random random(3);
        const int blockSizes[] = {1, 2, 3, 64, 7, 500};
        const int total = 12000;
        for (int block = 0, start = 0; start < total; ++block)
        {
            // The first set is used up to 6000 samples and the second after. Each cycle of block
            // sizes is 577 samples, so the switch falls between blocks.
            const auto& k = sets[start < total / 2 ? 0 : 1];
            const int n = blockSizes[block % 6];
            std::vector<float> left((size_t)n), right((size_t)n);
            for (int i = 0; i < n; ++i)
            {
                left[(size_t)i] = random.nextFloat() - 0.5f;
                right[(size_t)i] = random.nextFloat() - 0.5f;
            }
            const auto inLeft = left, inRight = right;
            SideLowCut::process(left.data(), right.data(), n, k, state);

            for (int i = 0; i < n; ++i)
            {
                // The side is formed in float and then widened, as the filter forms it, so the two
                // differ only in the recursion.
                const long double x = (inLeft[(size_t)i] - inRight[(size_t)i]) * 0.5f;
                const long double y = k.b0 * x + s1;
                s1 = k.b1 * x + s2 - k.a1 * y;
                s2 = k.b2 * x - k.a2 * y;
                // The mid is taken in double from the input; the filter must leave it as it was.
                const double mid = (inLeft[(size_t)i] + inRight[(size_t)i]) * 0.5;
                worstSide =
                    std::max(worstSide, std::abs((left[(size_t)i] - right[(size_t)i]) * 0.5 - (double)y));
                worstMid = std::max(worstMid, std::abs((left[(size_t)i] + right[(size_t)i]) * 0.5 - mid));
            }
            start += n;
        }
        EXPECT_LT(worstSide, 1.0e-6);
        EXPECT_LT(worstMid, 1.0e-6);
    }
}

// The lowest cutoffs at every sample rate stay stable: ten seconds of noise through a 1 Hz cut come
// out bounded and close to the input (single-precision coefficients put a pole on or outside the
// unit circle there).
TEST(SideLowCut, LowestCutoffsStayStable)
{
    for (float sampleRate : {44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f})
        for (float cutoff : {1.0f, 3.0f, 10.0f})
        {
            SCOPED_TRACE(testing::Message() << cutoff << " Hz at " << sampleRate);
            const auto c = SideLowCut::highPass(cutoff, sampleRate);
            SideLowCut::FilterState state;
            juce::Random random(9);
            std::vector<float> left(4096), right(4096);
            float worst = 0.0f;
            // This is ten seconds in whole 4096-sample blocks, for example 441000 / 4096 = 107
            // blocks at 44.1 kHz.
            const int blocks = (int)(10.0f * sampleRate) / 4096;
            for (int block = 0; block < blocks; ++block)
            {
                for (size_t i = 0; i < left.size(); ++i)
                    left[i] = random.nextFloat() - 0.5f, right[i] = 0.0f;
                const auto input = left;
                SideLowCut::process(left.data(), right.data(), 4096, c, state);
                // Only the second half is measured, after the start-up has died away.
                if (block > blocks / 2)
                    for (size_t i = 0; i < left.size(); ++i)
                        worst = std::max(worst, std::abs(left[i] - input[i]));
            }
            EXPECT_LT(worst, 0.05f);
        }
}

// A filter settled on a constant side signal (its output 0) stays settled when it is retuned to
// another cutoff; kept as it is, the direct form's state would jump. Retuning to the same cutoff, or
// there and back, keeps the state; the coefficients are highPass's, bit for bit.
TEST(SideLowCut, RetuningKeepsASettledFilterSettled)
{
    for (float sampleRate : {48000.0f, 96000.0f})
        for (auto [fromHz, toHz] :
             {std::pair{2000.0f, 1.0f}, {20.0f, 2000.0f}, {500.0f, 20.0f}, {1.0f, 1.5f}})
        {
            SCOPED_TRACE(testing::Message() << fromHz << " -> " << toHz << " Hz at " << sampleRate);
            SideLowCut::FilterState state;
            // Left 0.4 and right -0.4 give a mid of 0 and a constant side of 0.4. Ten 48000-sample
            // blocks let the filter settle on it.
            const float s1 = 0.4f;
            for (int i = 0; i < 10; ++i)
            {
                std::vector<float> left(48000, s1), right(48000, -s1);
                SideLowCut::process(left.data(), right.data(), 48000,
                                    SideLowCut::highPass(fromHz, sampleRate), state);
            }
            const auto retuned = SideLowCut::retune(state, fromHz, toHz, sampleRate);
            const auto expected = SideLowCut::highPass(toHz, sampleRate);
            EXPECT_EQ(std::memcmp(&retuned.coefficients, &expected, sizeof expected), 0);
            const auto carried = retuned.state;
            // Runs 256 more samples of the same constant from a given starting state and returns
            // the largest side sample that comes out.
            auto out = [&, target = expected](SideLowCut::FilterState start)
            {
                std::vector<float> left(256, s1), right(256, -s1);
                SideLowCut::process(left.data(), right.data(), 256, target, start);
                float worst = 0.0f;
                for (size_t i = 0; i < left.size(); ++i)
                    worst = std::max(worst, std::abs(left[i] - right[i]) * 0.5f);
                return worst;
            };
            EXPECT_LT(out(carried), 1.0e-5f);
            // Only from 2000 Hz is the jump of the unconverted state checked to exceed 0.01.
            if (juce::exactlyEqual(fromHz, 2000.0f))
            {
                EXPECT_GT(out(state), 0.01f);
            }

            // Retuning to the same cutoff, or there and back, must return the state within a
            // relative 1e-9.
            const auto same = SideLowCut::retune(state, fromHz, fromHz, sampleRate).state;
            const auto back = SideLowCut::retune(carried, toHz, fromHz, sampleRate).state;
            for (const auto& s : {same, back})
            {
                EXPECT_NEAR(s.s1, state.s1, 1.0e-9 * std::abs(state.s1) + 1.0e-12);
                EXPECT_NEAR(s.s2, state.s2, 1.0e-9 * std::abs(state.s2) + 1.0e-12);
            }
        }

    // A zero state stays exactly zero, even when retuned from an inactive cutoff of 0.
    const auto zero = SideLowCut::retune({}, 0.0f, 300.0f, 48000.0f).state;
    EXPECT_EQ(zero.s1, 0.0);
    EXPECT_EQ(zero.s2, 0.0);
}

// NaN and infinity in the middle of a block leave a zero state once the block ends, and the next
// block comes out finite.
TEST(SideLowCut, BadInputClearsTheStateAtTheEndOfTheBlock)
{
    const auto c = SideLowCut::highPass(200.0f, 48000.0f);
    SideLowCut::FilterState state;
    float left[] = {1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
    float right[] = {0.0f, std::numeric_limits<float>::infinity(), 0.0f};
    SideLowCut::process(left, right, 3, c, state);
    EXPECT_EQ(state.s1, 0.0);
    EXPECT_EQ(state.s2, 0.0);
    float clean[] = {0.25f, 0.5f}, silent[] = {0.0f, 0.0f};
    SideLowCut::process(clean, silent, 2, c, state);
    EXPECT_TRUE(std::isfinite(clean[1]) && std::isfinite(silent[1]));
}

TEST(StereoMeter, AngleIsWithinTwoUlpOfAtan2)
{
    // Random ratios over 80 octaves, a third of them near the diagonal, then inputs that a sweep of
    // 5e8 pairs found 2 steps off: on the baseline path, and on the AVX2/FMA path.
    std::mt19937 rng(5);
    // The magnitudes span 2^-40 to 2^40. Every third x lies within 0.5 to 1.5 times its y, which
    // puts the angle near the diagonal.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), exponent(-40.0f, 40.0f);
    std::vector<float> y, x;
    for (int i = 0; i < (1 << 18); ++i)
    {
        y.push_back(unit(rng) * std::exp2(exponent(rng)));
        x.push_back((i % 3 == 0) ? y.back() * (0.5f + unit(rng)) : unit(rng) * std::exp2(exponent(rng)));
    }
    const std::pair<float, float> baselineWorst{0x1.7d6b02p+7f, 0x1.76bc44p+8f};
    for (auto [knownY, knownX] :
         {baselineWorst, std::pair{0x1.b30ec8p+2f, 0x1.c21fb6p+2f}, std::pair{0x1.f9fe32p-5f, 0x1.fff8fp-5f},
          std::pair{0x1.18a318p+9f, 0x1.0ec538p+10f}, std::pair{0x1.0ba42p+13f, 0x1.f62302p+13f}})
    {
        y.push_back(knownY);
        x.push_back(knownX);
    }

    std::vector<float> fast(y.size());
    // The block call takes whichever path this machine runs, while the scalar angle is checked on
    // the same inputs beside it.
    StereoMeter::angles(y.data(), x.data(), fast.data(), (int)y.size()); // the path this machine runs

    int worstScalar = 0, worstBlock = 0;
    for (size_t i = 0; i < y.size(); ++i)
    {
        const float expected = referenceAngle(y[i], x[i]);
        worstScalar = std::max(worstScalar, ulpDistance(StereoMeter::angle(y[i], x[i]), expected));
        worstBlock = std::max(worstBlock, ulpDistance(fast[i], expected));
    }
    EXPECT_LE(worstScalar, 2);
    EXPECT_LE(worstBlock, 2);

#if defined(__x86_64__) || defined(_M_X64)
    // The baseline path is plain IEEE arithmetic here, so the bound is known to be reached.
    const auto [knownY, knownX] = baselineWorst;
    EXPECT_EQ(ulpDistance(StereoMeter::angle(knownY, knownX), referenceAngle(knownY, knownX)), 2);
#endif

    // With both inputs zero the angle is 0, a zero y gives 0, and a zero x gives the float nearest
    // pi/2. Equal inputs stay within 1 step of pi/4.
    EXPECT_EQ(StereoMeter::angle(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(StereoMeter::angle(0.0f, 3.0f), 0.0f);
    EXPECT_EQ(StereoMeter::angle(3.0f, 0.0f), referenceAngle(1.0f, 0.0f));
    EXPECT_LE(ulpDistance(StereoMeter::angle(2.0f, 2.0f), referenceAngle(1.0f, 1.0f)), 1);
}

TEST(MeterValue, BadReadingsShowAsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Negative readings, even tiny ones, show as 0, and so do NaN and both infinities.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f},        {0.0f, 0.0f}, {-1.0e-9f, 0.0f},
                                             {std::nanf(""), 0.0f}, {inf, 0.0f},  {-inf, 0.0f}};
    for (auto [reading, shown] : cases)
        EXPECT_EQ(MeterValue::of(reading), shown) << reading;

    // Filter state may be negative; only what is not a number goes.
    EXPECT_EQ(MeterValue::finiteOrZero(-2.5), -2.5);
    EXPECT_EQ(MeterValue::finiteOrZero(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(StereoMeter, LevelsMatchADoublePrecisionReference)
{
    juce::Random random(11);
    // Sizes from 1 to 513 fall on both sides of 8 and 64.
    for (int n : {1, 2, 7, 8, 9, 31, 64, 513})
    {
        std::vector<float> left((size_t)n), right((size_t)n);
        double mid2 = 0, side2 = 0, sumA = 0, sumA2 = 0;
        for (int i = 0; i < n; ++i)
        {
            left[(size_t)i] = random.nextFloat() * 2.0f - 1.0f;
            right[(size_t)i] = random.nextFloat() * 2.0f - 1.0f;
            const double mid = (left[(size_t)i] + (double)right[(size_t)i]) * 0.5;
            const double side = (left[(size_t)i] - (double)right[(size_t)i]) * 0.5;
            // The angle of |side| against |mid| lies in [0, pi/2]. Chaos is its variance over the
            // block, mean(a^2) - mean(a)^2.
            const double a = std::atan2(std::abs(side), std::abs(mid));
            mid2 += mid * mid;
            side2 += side * side;
            sumA += a;
            sumA2 += a * a;
        }
        const auto levels = StereoMeter::measure(left.data(), right.data(), n);
        SCOPED_TRACE(n);
        EXPECT_NEAR(levels.midRms, std::sqrt(mid2 / n), 1.0e-5);
        EXPECT_NEAR(levels.sideRms, std::sqrt(side2 / n), 1.0e-5);
        EXPECT_NEAR(levels.chaos, sumA2 / n - (sumA / n) * (sumA / n), 1.0e-5);
    }
}

TEST(StereoMeter, SilenceAndIdenticalChannels)
{
    std::vector<float> zeros(100, 0.0f), same(100);
    for (size_t i = 0; i < same.size(); ++i)
        same[i] = std::sin(0.1f * (float)i);

    // For silence, the angle of (0, 0) is 0 at every sample, so chaos is 0.
    const auto silent = StereoMeter::measure(zeros.data(), zeros.data(), 100);
    EXPECT_EQ(silent.midRms, 0.0f);
    EXPECT_EQ(silent.sideRms, 0.0f);
    EXPECT_EQ(silent.chaos, 0.0f);

    // Identical channels have no side, so every angle is 0 and chaos is 0.
    const auto mono = StereoMeter::measure(same.data(), same.data(), 100);
    EXPECT_GT(mono.midRms, 0.1f);
    EXPECT_EQ(mono.sideRms, 0.0f);
    EXPECT_EQ(mono.chaos, 0.0f);

    // Half the samples all mid, half all side: the largest spread, (pi/4)^2.
    std::vector<float> l(100, 1.0f), r(100);
    // Even samples are (1, 1), mid 1 with angle 0; odd samples are (1, -1), side 1 with angle
    // pi/2. The mean is pi/4, so the variance is (pi/4)^2 = pi^2 / 16.
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = (i % 2 == 0) ? 1.0f : -1.0f;
    EXPECT_NEAR(StereoMeter::measure(l.data(), r.data(), 100).chaos,
                juce::MathConstants<float>::pi * juce::MathConstants<float>::pi / 16.0f, 1.0e-5f);
}

// The block paths give exactly the samples of the plain per-sample description, also with ramps
// that start, end and restart anywhere, and with blocks longer than the lines.
TEST(BlockSteps, GainsAndDelaysMatchThePerSampleDescription)
{
    using Smoother = BlockSteps::Smoother;
    // Blocks of 64, 120 and 200 samples are longer than this 50-sample line, and a block of 50
    // equals it.
    const int lineLength = 50;
    const float sampleRate = 10000.0f; // 1 ms = 10 samples

    Smoother gainL, gainR, delayL, delayR, refGainL, refGainR, refDelayL, refDelayR;
    // All eight smoothers get the same reset and the same targets, so each tested one steps
    // exactly like its reference.
    for (auto* s : {&gainL, &gainR, &delayL, &delayR, &refGainL, &refGainR, &refDelayL, &refDelayR})
        s->reset(37);
    std::vector<float> lineL(lineLength, 0.0f), lineR(lineLength, 0.0f);
    std::vector<float> refLineL(lineLength, 0.0f), refLineR(lineLength, 0.0f);
    int writePos = 0;

    juce::Random random(17);
    const int blockSizes[] = {1, 5, 13, 64, 200, 2, 49, 50, 120};
    for (int block = 0; block < 60; ++block)
    {
        // Every fourth block gets new targets: gains up to 1.3 and delays up to 3 ms, which is at
        // most 30 samples, within the line.
        if (block % 4 == 0)
            for (auto [s, ref, scale] :
                 {std::tuple{&gainL, &refGainL, 1.3f}, std::tuple{&gainR, &refGainR, 1.3f},
                  std::tuple{&delayL, &refDelayL, 3.0f}, std::tuple{&delayR, &refDelayR, 3.0f}})
            {
                const float target = random.nextFloat() * scale;
                s->setTargetValue(target);
                ref->setTargetValue(target);
            }
        const int n = blockSizes[block % 9];
        std::vector<float> left((size_t)n), right((size_t)n);
        for (int i = 0; i < n; ++i)
            left[(size_t)i] = random.nextFloat(), right[(size_t)i] = random.nextFloat();
        auto expectedL = left, expectedR = right;

        // The per-sample description, with its modulo arithmetic.
        for (int i = 0; i < n; ++i)
        {
            // The reference applies the gains before the delays, as the block call must.
            expectedL[(size_t)i] *= refGainL.getNextValue();
            expectedR[(size_t)i] *= refGainR.getNextValue();
        }
        for (auto [x, smoother, line] :
             {std::tuple{&expectedL, &refDelayL, &refLineL}, std::tuple{&expectedR, &refDelayR, &refLineR}})
            for (int j = 0; j < n; ++j)
            {
                // The delay is truncated to whole samples at each sample.
                const int d = (int)(smoother->getNextValue() * 0.001f * sampleRate);
                const int write = (writePos + j) % lineLength;
                // Adding lineLength keeps the index non-negative, since d is at most 30. The
                // sample is written before it is read, so a delay of 0 passes the current sample
                // straight through.
                const int read = (writePos - d + j + lineLength) % lineLength;
                (*line)[(size_t)write] = (*x)[(size_t)j];
                (*x)[(size_t)j] = (*line)[(size_t)read];
            }

        BlockSteps::applyGainsAndDelays({left.data(), gainL, delayL, lineL.data()},
                                        {right.data(), gainR, delayR, lineR.data()}, n,
                                        {lineLength, writePos, sampleRate});
        // Both lines share one write position, which advances by the block length modulo the line
        // length.
        writePos = (writePos + n) % lineLength;

        // The block path must match exactly, not merely within a tolerance.
        ASSERT_EQ(left, expectedL) << "block " << block;
        ASSERT_EQ(right, expectedR) << "block " << block;
    }
}
