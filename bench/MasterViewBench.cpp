// Cost of one master-view refresh tick: the pad and the sidebar each take the registry snapshot
// through updateFromSnapshot, as the editor does every 16 ms.

#include "JuceBenchmarkMain.h"
#include "registry/SharedStatusManager.h"
#include "ui/master/MasterSidebarComponent.h"
#include "ui/master/MasterXYPadComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// A registry holding n published instances spread over the pad, with live meters.
struct Scene
{
    explicit Scene(int n)
    {
        juce::Random random(n);
        for (int i = 0; i < n; ++i)
        {
            InstanceStatus s;
            s.trackName = "Track " + juce::String(i + 1);
            s.pan = random.nextFloat() * 2.0f - 1.0f;
            s.depth = random.nextFloat();
            s.midRms = random.nextFloat() * 0.3f;
            s.sideRms = random.nextFloat() * 0.1f;
            s.chaos = random.nextFloat() * 0.2f;
            s.lastUpdateMs = juce::Time::getMillisecondCounterHiRes();
            registry->publishStatus(juce::Uuid().toString(), s);
        }
        snapshot = registry->getSnapshot();
    }

    ~Scene()
    {
        for (const auto& id : registry->getInstanceIds())
            registry->removeInstance(id);
    }

    juce::SharedResourcePointer<SharedStatusManager> registry;
    std::map<juce::String, InstanceStatus> snapshot;
};

// The master view at its default 1200 x 700 gives the pad 996 x 610 and the sidebar 184 x 700.
template <typename View> void update(benchmark::State& state, int width, int height)
{
    Scene scene((int)state.range(0));
    View view;
    view.setSize(width, height);
    for (auto _ : state)
        view.updateFromSnapshot(scene.snapshot);
}

template <typename View> void paint(benchmark::State& state, int width, int height)
{
    Scene scene((int)state.range(0));
    View view;
    view.setSize(width, height);
    view.updateFromSnapshot(scene.snapshot);
    juce::Image canvas(juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        juce::Graphics g(canvas);
        view.paintEntireComponent(g, true);
    }
}

void padUpdate(benchmark::State& state)
{
    update<MasterXYPadComponent>(state, 996, 610);
}
void sidebarUpdate(benchmark::State& state)
{
    update<MasterSidebarComponent>(state, 184, 700);
}
void padPaint(benchmark::State& state)
{
    paint<MasterXYPadComponent>(state, 996, 610);
}
void sidebarPaint(benchmark::State& state)
{
    paint<MasterSidebarComponent>(state, 184, 700);
}
} // namespace

BENCHMARK(padUpdate)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(sidebarUpdate)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(padPaint)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(sidebarPaint)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runJuceBenchmarks(argc, argv);
}
