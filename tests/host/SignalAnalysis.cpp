/*
 * Measures captured sample vectors over a range [from, to) clamped to the data: level, peak,
 * sample-to-sample jumps, difference from a reference, and a least-squares gain fit against a
 * delayed copy of another signal. bestFit tries each lag in a window and keeps the fit with the
 * smallest relative residual.
 */
#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>

namespace SignalAnalysis
{
namespace
{
int clampIndex(int index, const std::vector<float>& y)
{
    // Clamps to [0, size], so an end past the data stops after the last sample and a negative
    // start begins at 0.
    return std::clamp(index, 0, static_cast<int>(y.size()));
}
} // namespace

double rms(const std::vector<float>& y, int from, int to)
{
    from = clampIndex(from, y);
    to = clampIndex(to, y);
    double sum = 0.0;
    for (int n = from; n < to; ++n)
        sum += static_cast<double>(y[(size_t)n]) * y[(size_t)n];
    // An empty or reversed range gives 0 instead of dividing by zero.
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

double peak(const std::vector<float>& y, int from, int to)
{
    from = clampIndex(from, y);
    to = clampIndex(to, y);
    double result = 0.0;
    for (int n = from; n < to; ++n)
        result = std::max(result, static_cast<double>(std::abs(y[(size_t)n])));
    return result;
}

double largestStep(const std::vector<float>& y, int from, int to)
{
    from = clampIndex(from, y);
    to = clampIndex(to, y);
    double result = 0.0;
    // The loop starts one past from, so each step compares two samples inside the range.
    for (int n = from + 1; n < to; ++n)
        result = std::max(result, std::abs(static_cast<double>(y[(size_t)n]) - y[(size_t)(n - 1)]));
    return result;
}

double largestDifference(const std::vector<float>& y, const std::vector<float>& x, int from, int to)
{
    from = clampIndex(from, y);
    to = std::min(clampIndex(to, y), static_cast<int>(x.size()));
    double result = 0.0;
    for (int n = from; n < to; ++n)
        result = std::max(result, std::abs(static_cast<double>(y[(size_t)n]) - x[(size_t)n]));
    return result;
}

Fit fitAtLag(const std::vector<float>& y, const std::vector<float>& x, int from, int to, int lag)
{
    // Only samples whose delayed partner exists in x take part.
    from = std::max(clampIndex(from, y), lag);
    // For lag 3, n starts at 3 or later so that x[n - 3] exists, and stays below x.size() + 3. A
    // negative lag lowers the end instead, e.g. lag -2 stops at x.size() - 2.
    to = std::min(clampIndex(to, y), static_cast<int>(x.size()) + lag);

    double xy = 0.0, xx = 0.0;
    for (int n = from; n < to; ++n)
    {
        const double a = y[(size_t)n], b = x[(size_t)(n - lag)];
        xy += a * b;
        xx += b * b;
    }

    Fit fit;
    fit.lag = lag;
    // The gain minimises the squared error of y against gain times x. For example, y = 2x gives xy
    // = 2xx and therefore a gain of 2.
    fit.gain = xx > 0.0 ? xy / xx : 0.0;

    // A second pass, so that identical signals give a residual of exactly 0.
    double errorEnergy = 0.0;
    for (int n = from; n < to; ++n)
    {
        const double e = y[(size_t)n] - fit.gain * x[(size_t)(n - lag)];
        errorEnergy += e * e;
    }
    const auto count = std::max(1, to - from);
    const auto errorRms = std::sqrt(errorEnergy / count);
    const auto referenceRms = std::sqrt(xx / count);
    // The residual is the error RMS relative to the reference RMS, so the same shape compares
    // alike at any level. With a silent reference it falls back to the plain error RMS.
    fit.residual = referenceRms > 0.0 ? errorRms / referenceRms : errorRms;
    return fit;
}

Fit bestFit(const std::vector<float>& y, const std::vector<float>& x, int from, int to, int maxLag)
{
    // Starting from lag 0 and replacing only on a strictly smaller residual means a tie with lag 0
    // keeps lag 0. Among the other lags, a tie keeps the most negative one.
    auto best = fitAtLag(y, x, from, to, 0);
    for (int lag = -maxLag; lag <= maxLag; ++lag)
    {
        const auto fit = fitAtLag(y, x, from, to, lag);
        if (fit.residual < best.residual)
            best = fit;
    }
    return best;
}
} // namespace SignalAnalysis
