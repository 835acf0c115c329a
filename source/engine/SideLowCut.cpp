#include "engine/SideLowCut.h"

#include "engine/MeterValue.h"

#include <algorithm>
#include <cmath>

namespace SideLowCut
{
bool needsRebuild(float cutoffHz, float lastBuiltHz)
{
    return std::abs(cutoffHz - lastBuiltHz) > rebuildStepHz;
}

Coefficients highPass(float cutoffHz, float sampleRate)
{
    const double fc = cutoffHz < 1.0f ? 1.0 : std::min(static_cast<double>(cutoffHz), 2000.0);
    const double k = std::tan(fc * 3.141592653589793 / static_cast<double>(sampleRate));
    const double root2 = 1.4142135623730951;
    const double norm = 1.0 / (k * root2 + 1.0 + k * k);

    return {norm, norm * -2.0, norm, 1.0, (norm * 2.0) * (k * k - 1.0), (1.0 - k * root2 + k * k) * norm};
}

void process(float* left, float* right, int numSamples, const Coefficients& coefficients, FilterState& state)
{
    if (numSamples <= 0)
        return;

    const double a0Inverse = 1.0 / coefficients.a0;
    const double b0 = coefficients.b0 * a0Inverse;
    const double b1 = coefficients.b1 * a0Inverse;
    const double b2 = coefficients.b2 * a0Inverse;
    const double a1 = coefficients.a1 * a0Inverse;
    const double a2 = coefficients.a2 * a0Inverse;

    // Within a block the transposed direct form II recursion
    //   y[i] = b0 x[i] + s1[i-1],  s1[i] = b1 x[i] + s2[i-1] - a1 y[i],  s2[i] = b2 x[i] - a2 y[i]
    // is evaluated as y[i] = ((b0 x[i] + b1 x[i-1]) + s2[i-2]) - a1 y[i-1], which leaves one multiply
    // and one subtraction between consecutive outputs. Between blocks the state is s1 and s2, so a
    // change of coefficients meets the state exactly as in the usual form.
    auto side = [left, right](int i) { return static_cast<double>((left[i] - right[i]) * 0.5f); };
    auto join = [left, right](int i, double filtered)
    {
        const float mid = (left[i] + right[i]) * 0.5f;
        const auto filteredSide = static_cast<float>(filtered);
        left[i] = mid + filteredSide;
        right[i] = mid - filteredSide;
    };

    double previousSide = side(0);
    double previousOut = previousSide * b0 + state.s1;
    double s2Before = state.s2;                           // s2[i-2] as seen from sample i
    double s2Last = previousSide * b2 - a2 * previousOut; // s2[i-1]
    join(0, previousOut);

    for (int i = 1; i < numSamples; ++i)
    {
        const double x = side(i);
        const double filtered = ((x * b0 + previousSide * b1) + s2Before) - a1 * previousOut;
        s2Before = s2Last;
        s2Last = x * b2 - a2 * filtered;
        previousSide = x;
        previousOut = filtered;
        join(i, filtered);
    }

    state.s1 = MeterValue::finiteOrZero((previousSide * b1 + s2Before) - a1 * previousOut);
    state.s2 = MeterValue::finiteOrZero(s2Last);
}
} // namespace SideLowCut
