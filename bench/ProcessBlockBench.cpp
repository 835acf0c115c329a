// processBlock cost per stereo frame at 48 kHz against two baselines measured in the same run: a plain
// copy of the block (the floor every case pays, since each iteration first copies fresh input into the
// buffer) and a straightforward chain of juce::dsp parts doing the same work sample by sample.
//
//   build/bench/ProcessBlockBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "JuceBenchmarkMain.h"
#include "engine/ParameterIds.h"
#include "engine/QuillmarAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr float cutHz = 200.0f;
constexpr int rampSamples = 960; // 20 ms at 48 kHz

// Ten seconds of correlated stereo noise, handed out block by block.
class TestSignal
{
public:
    // The fixed seed gives the same ten seconds of noise to every case and every run. The shared
    // component correlates the channels, so both mid and side carry signal.
    TestSignal() : left(length), right(length)
    {
        juce::Random random(7);
        for (int i = 0; i < length; ++i)
        {
            const float common = random.nextFloat() - 0.5f;
            left[(size_t)i] = 0.5f * common + 0.2f * (random.nextFloat() - 0.5f);
            right[(size_t)i] = 0.4f * common + 0.3f * (random.nextFloat() - 0.5f);
        }
    }

    void fill(juce::AudioBuffer<float>& buffer)
    {
        const int n = buffer.getNumSamples();
        // A block that would run past the end restarts at 0 instead of wrapping. With 2048-sample
        // blocks, 234 blocks reach 479232, and the next would end at 481280, so the last 768
        // samples are never used.
        if (position + n > length)
            position = 0;
        buffer.copyFrom(0, 0, left.data() + position, n);
        buffer.copyFrom(1, 0, right.data() + position, n);
        position += n;
    }

private:
    // 48000 samples per second for ten seconds.
    static constexpr int length = 480000;
    std::vector<float> left, right;
    int position = 0;
};

void reportPerFrame(benchmark::State& state, int blockSize)
{
    // The counter is the number of stereo frames processed; kIsRate divides it by the elapsed
    // seconds and kInvert turns that into seconds per frame. For example, 1000 iterations of 512
    // frames in 0.01 s gives 51.2 million frames per second, which inverts to about 1.95e-8 s,
    // shown by the reporter as 19.5 ns.
    state.counters["ns/frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blockSize,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Flips a value often enough that a 20 ms ramp is always running.
struct RampDriver
{
    // blocksPerRamp is 960 / 64 = 15 for 64-sample blocks, so the flips are 960 samples apart. At
    // 512 the quotient is 1, and at 2048 it is 0, which std::max lifts to 1, so both of those flip
    // on every block.
    explicit RampDriver(int blockSize) : blocksPerRamp(std::max(1, rampSamples / blockSize)) {}

    // The increment comes first, so the first flip lands on the blocksPerRamp-th call. With
    // blocksPerRamp at 1, every call returns true.
    bool flipNow() { return ++count % blocksPerRamp == 0; }

    int blocksPerRamp;
    int count = 0;
};

void copyOnly(benchmark::State& state)
{
    const int blockSize = static_cast<int>(state.range(0));
    TestSignal signal;
    juce::AudioBuffer<float> buffer(2, blockSize);
    for (auto _ : state)
    {
        signal.fill(buffer);
        // Without these two calls the copy into a buffer that nothing reads could be optimised
        // away, and the floor would measure nothing.
        benchmark::DoNotOptimize(buffer.getWritePointer(0));
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, blockSize);
}

// The parameter takes a 0..1 value, so the plain value is converted through the parameter's own
// range first.
void setPlain(QuillmarAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void quillmar(benchmark::State& state)
{
    const int blockSize = static_cast<int>(state.range(0));
    const bool cut = state.range(1) != 0;
    const bool ramps = state.range(2) != 0;

    QuillmarAudioProcessor processor;
    setPlain(processor, ParameterIds::pan, 0.3f);
    setPlain(processor, ParameterIds::depth, 0.6f);
    setPlain(processor, ParameterIds::sideLowCutHz, cut ? cutHz : 0.0f);
    processor.prepareToPlay(sampleRate, blockSize);

    TestSignal signal;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    RampDriver driver(blockSize);
    bool flipped = false;

    // Set before prepareToPlay, nothing ramps or fades here; these blocks fill the delay lines and the
    // side filter with signal.
    for (int i = 0; i < 100; ++i)
    {
        signal.fill(buffer);
        processor.processBlock(buffer, midi);
    }

    for (auto _ : state)
    {
        // The targets alternate between the two settings, pan 0.3 and -0.4, and, with the cut on,
        // 200 Hz and 300 Hz. The baseline below flips pan in the same rhythm.
        if (ramps && driver.flipNow())
        {
            flipped = !flipped;
            setPlain(processor, ParameterIds::pan, flipped ? -0.4f : 0.3f);
            if (cut)
                setPlain(processor, ParameterIds::sideLowCutHz, flipped ? 300.0f : cutHz);
        }
        signal.fill(buffer);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getWritePointer(0));
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, blockSize);
}

// The same work written the obvious way with juce::dsp parts, one sample at a time.
class JuceChain
{
public:
    JuceChain(int blockSize, bool withCut)
    {
        // The delay line serves both channels, while the filter is prepared for one channel
        // because only the side signal is filtered.
        const juce::dsp::ProcessSpec delaySpec{sampleRate, static_cast<juce::uint32>(blockSize), 2};
        delay.prepare(delaySpec);
        sideFilter.prepare({sampleRate, static_cast<juce::uint32>(blockSize), 1});
        // The cutoff is set once here and setTargets never changes it, so in this chain the ramps
        // move only the gains and delays.
        sideFilter.coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass(sampleRate, cutHz);
        cut = withCut;
        for (auto* s : {&gainL, &gainR, &delayL, &delayR})
            s->reset(sampleRate, 0.02);
        setTargets(0.3f, 0.6f);
    }

    void setTargets(float pan, float depth)
    {
        // For pan 0.3 and depth 0.6: angle = 1.3 × π/4 ≈ 1.021, makeup = 0.94 and spread = 0.4.
        // That gives gainL ≈ ((0.5225 - 1) × 0.4 + 1) × 0.94 ≈ 0.760 and gainR ≈ 0.885.
        const float angle = (pan + 1.0f) * juce::MathConstants<float>::halfPi * 0.5f;
        const float makeup = 1.3f - depth * 0.6f;
        gainL.setTargetValue(((std::cos(angle) - 1.0f) * (1.0f - depth) + 1.0f) * makeup);
        gainR.setTargetValue(((std::sin(angle) - 1.0f) * (1.0f - depth) + 1.0f) * makeup);
        // Only the channel on the side the pan points to is delayed. Pan 0.3 with depth 0.6 gives
        // delayL = 0.324 ms and delayR = 0.
        delayL.setTargetValue(depth * std::max(pan, 0.0f) * 1.8f);
        delayR.setTargetValue(depth * std::max(-pan, 0.0f) * 1.8f);
    }

    void process(juce::AudioBuffer<float>& buffer)
    {
        auto* l = buffer.getWritePointer(0);
        auto* r = buffer.getWritePointer(1);
        const int n = buffer.getNumSamples();
        float mid2 = 0.0f, side2 = 0.0f, sumA = 0.0f, sumA2 = 0.0f;

        for (int i = 0; i < n; ++i)
        {
            float left = l[i] * gainL.getNextValue();
            float right = r[i] * gainR.getNextValue();

            delay.pushSample(0, left);
            // The milliseconds are floored to whole samples, so 0.324 ms becomes 15.55 and then
            // 15. The largest target, 1.8 ms, is 86.4 samples, well inside the 1000-sample line.
            left = delay.popSample(0, std::floor(delayL.getNextValue() * 0.001f * (float)sampleRate));
            delay.pushSample(1, right);
            right = delay.popSample(1, std::floor(delayR.getNextValue() * 0.001f * (float)sampleRate));

            if (cut)
            {
                const float mid = (left + right) * 0.5f;
                // Only the side part is high-passed. Mid plus or minus the filtered side rebuilds
                // left and right.
                const float side = sideFilter.processSample((left - right) * 0.5f);
                left = mid + side;
                right = mid - side;
            }

            const float mid = (left + right) * 0.5f;
            const float side = (left - right) * 0.5f;
            // a is the angle of the side level against the mid level and lies in 0..π/2. Its mean
            // square minus its squared mean below gives the angle's variance, the third meter.
            const float a = std::atan2(std::abs(side), std::abs(mid));
            mid2 += mid * mid;
            side2 += side * side;
            sumA += a;
            sumA2 += a * a;
            l[i] = left;
            r[i] = right;
        }

        const auto count = static_cast<float>(n);
        meters[0] = std::sqrt(mid2 / count);
        meters[1] = std::sqrt(side2 / count);
        meters[2] = sumA2 / count - (sumA / count) * (sumA / count);
    }

    float meters[3] = {};

private:
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> delay{1000};
    juce::dsp::IIR::Filter<float> sideFilter;
    juce::SmoothedValue<float> gainL, gainR, delayL, delayR;
    bool cut = false;
};

void juceChain(benchmark::State& state)
{
    const int blockSize = static_cast<int>(state.range(0));
    const bool cut = state.range(1) != 0;
    const bool ramps = state.range(2) != 0;

    // This keeps the filter and delay state, as it decays toward zero, out of slow denormal
    // arithmetic for the whole benchmark.
    juce::ScopedNoDenormals noDenormals;
    JuceChain chain(blockSize, cut);
    TestSignal signal;
    juce::AudioBuffer<float> buffer(2, blockSize);
    RampDriver driver(blockSize);
    bool flipped = false;

    for (auto _ : state)
    {
        if (ramps && driver.flipNow())
        {
            flipped = !flipped;
            chain.setTargets(flipped ? -0.4f : 0.3f, 0.6f);
        }
        signal.fill(buffer);
        chain.process(buffer);
        // Reading the meters here keeps the per-sample metering sums from being removed as unused.
        benchmark::DoNotOptimize(chain.meters);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, blockSize);
}

void caseArguments(benchmark::internal::Benchmark* b)
{
    // That makes 3 block sizes × 2 × 2 = 12 cases per benchmark. The run names, such as
    // quillmar/block:64/cut:1/ramps:0, are the keys Finalize rebuilds.
    b->ArgNames({"block", "cut", "ramps"});
    for (int block : {64, 512, 2048})
        for (int cut : {0, 1})
            for (int ramps : {0, 1})
                b->Args({block, cut, ramps});
}

// The copy floor depends only on block size, so each value here serves all four cut and ramp cases
// of that block.
BENCHMARK(copyOnly)->ArgName("block")->Arg(64)->Arg(512)->Arg(2048);
BENCHMARK(quillmar)->Apply(caseArguments);
BENCHMARK(juceChain)->Apply(caseArguments);

// Prints the console report, then ns per frame side by side with the ratios to the two baselines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            // With --benchmark_repetitions the median stands for the case.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // With repetitions, the single runs are skipped and only the median aggregate is kept.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The counter holds seconds per frame, and multiplying by 1e9 turns it into
            // nanoseconds.
            if (auto it = run.counters.find("ns/frame"); it != run.counters.end() && (single || median))
                nsPerFrame[run.run_name.str()] = it->second.value * 1.0e9;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %10s %10s %12s %14s\n", "case", "ns/frame", "copy", "juce::dsp", "x faster");
        for (int block : {64, 512, 2048})
            for (int cut : {0, 1})
                for (int ramps : {0, 1})
                {
                    const auto args = "/block:" + std::to_string(block) + "/cut:" + std::to_string(cut) +
                                      "/ramps:" + std::to_string(ramps);
                    // find returns 0 for a case that did not run. A row is printed only when the
                    // quillmar case ran, and a missing baseline shows as 0.
                    const auto ours = find("quillmar" + args);
                    const auto theirs = find("juceChain" + args);
                    const auto floor = find("copyOnly/block:" + std::to_string(block));
                    if (ours > 0.0)
                        std::printf("%-34s %10.3f %10.3f %12.3f %13.1fx\n", ("quillmar" + args).c_str(), ours,
                                    floor, theirs, theirs / ours);
                }
    }

private:
    double find(const std::string& name) const
    {
        auto it = nsPerFrame.find(name);
        return it == nsPerFrame.end() ? 0.0 : it->second;
    }

    // These are the nanoseconds per frame for each case, keyed by run name.
    std::map<std::string, double> nsPerFrame;
};
} // namespace

int main(int argc, char** argv)
{
    // The reporter is handed on to RunSpecifiedBenchmarks and lives until the run returns.
    RatioReporter reporter;
    return runJuceBenchmarks(argc, argv, &reporter);
}
