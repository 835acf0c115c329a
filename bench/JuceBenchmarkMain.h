#pragma once

#include "../tests/ui/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The main of every benchmark program: processors and editors need JUCE's message manager, and an
// editor closed in the master view saves its size, so HOME is a scratch folder for the whole run.
inline int runJuceBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr)
{
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
