#pragma once

#include <vector>

// Measurements on captured signals, over the samples [from, to).
namespace SignalAnalysis
{
struct Fit
{
    double gain = 0.0;     // least-squares gain of y against x delayed by lag
    double residual = 0.0; // rms(y - gain * x) / rms(x), or the plain rms when x is silent
    int lag = 0;           // y[n] ~ gain * x[n - lag]
};

double rms(const std::vector<float>& y, int from, int to);
double peak(const std::vector<float>& y, int from, int to);

// The largest |y[n] - y[n - 1]| with both samples in the stretch: a click shows here, not in the peak.
double largestStep(const std::vector<float>& y, int from, int to);

// The largest |y[n] - x[n]|: how far a signal strays from a reference at worst.
double largestDifference(const std::vector<float>& y, const std::vector<float>& x, int from, int to);

Fit fitAtLag(const std::vector<float>& y, const std::vector<float>& x, int from, int to, int lag);

// The lag in [-maxLag, maxLag] that leaves the smallest residual.
Fit bestFit(const std::vector<float>& y, const std::vector<float>& x, int from, int to, int maxLag);
} // namespace SignalAnalysis
