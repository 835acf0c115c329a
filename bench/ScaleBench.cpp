// Cost of many instances in one process: the message-thread work of one 16 ms tick (every
// processor's timer plus one open editor's refresh, in either view) and the audio cost of N
// instances each processing a 512-frame block.
#include "JuceBenchmarkMain.h"
#include "engine/ParameterIds.h"
#include "engine/QuillmarAudioProcessor.h"
#include "ui/widgets/ClickableLabel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace
{
using Processors = std::vector<std::unique_ptr<QuillmarAudioProcessor>>;

Processors makeProcessors(int count)
{
    Processors processors;
    for (int i = 0; i < count; ++i)
    {
        auto p = std::make_unique<QuillmarAudioProcessor>();
        p->stopTimer(); // the benchmark runs the ticks itself
        auto* pan = p->apvts.getParameter(ParameterIds::pan);
        pan->setValueNotifyingHost(pan->convertTo0to1(-1.0f + 2.0f * float(i) / float(std::max(1, count))));
        p->timerCallback();
        processors.push_back(std::move(p));
    }
    return processors;
}

// Switches views the way a user does: through the label's click callback.
void clickLabel(juce::Component& editor, const juce::String& text)
{
    for (auto* child : editor.getChildren())
        if (auto* label = dynamic_cast<ClickableLabel*>(child);
            label != nullptr && label->getText() == text && label->onClick)
            label->onClick();
}

void messageThreadTick(benchmark::State& state, bool masterView)
{
    auto processors = makeProcessors(static_cast<int>(state.range(0)));
    std::unique_ptr<juce::AudioProcessorEditor> editor(processors.front()->createEditor());
    if (auto* timer = dynamic_cast<juce::Timer*>(editor.get()))
        timer->stopTimer();
    if (masterView)
        clickLabel(*editor, "Master View");

    for (auto _ : state)
    {
        for (auto& p : processors)
            p->timerCallback();
        if (auto* timer = dynamic_cast<juce::Timer*>(editor.get()))
            timer->timerCallback();
    }
    editor.reset();
}

void tickSingleView(benchmark::State& state)
{
    messageThreadTick(state, false);
}

void tickMasterView(benchmark::State& state)
{
    messageThreadTick(state, true);
}

void audioBlocks(benchmark::State& state)
{
    constexpr int blockSize = 512;
    auto processors = makeProcessors(static_cast<int>(state.range(0)));
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random(1);
    for (auto& p : processors)
        p->prepareToPlay(48000.0, blockSize);

    for (auto _ : state)
        for (auto& p : processors)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample(ch, i, random.nextFloat() - 0.5f);
            p->processBlock(buffer, midi);
            benchmark::DoNotOptimize(buffer.getReadPointer(0));
        }

    // items per second = instance-blocks per second; time per item shows whether cost stays flat.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(tickSingleView)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickMasterView)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(audioBlocks)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runJuceBenchmarks(argc, argv);
}
