#include "engine/SideLowCut.h"

#include <algorithm>
#include <cmath>

namespace SideLowCut
{
namespace
{
float snapToZero(float value)
{
    return (value < -1.0e-8f || value > 1.0e-8f) ? value : 0.0f;
}
} // namespace

bool needsRebuild(float cutoffHz, float lastBuiltHz)
{
    return std::abs(cutoffHz - lastBuiltHz) > rebuildStepHz;
}

Coefficients highPass(float cutoffHz, float sampleRate)
{
    const float fc = cutoffHz < 1.0f ? 1.0f : std::min(cutoffHz, 2000.0f);
    const float k = std::tan(fc * 3.1415927f / sampleRate);
    const float norm = 1.0f / (k * 1.4142135f + 1.0f + k * k);

    return {norm,
            norm * -2.0f,
            norm,
            1.0f,
            (norm * 2.0f) * (k * k - 1.0f),
            (1.0f - k * 1.4142135f + k * k) * norm};
}

void process(float* left, float* right, int numSamples, const Coefficients& coefficients, FilterState& state)
{
    if (numSamples <= 0)
        return;

    const float a0Inverse = 1.0f / coefficients.a0;
    const float b0 = coefficients.b0 * a0Inverse;
    const float b1 = coefficients.b1 * a0Inverse;
    const float b2 = coefficients.b2 * a0Inverse;
    const float a1 = coefficients.a1 * a0Inverse;
    const float a2 = coefficients.a2 * a0Inverse;

    // Within a block the transposed direct form II recursion
    //   y[i] = b0 x[i] + s1[i-1],  s1[i] = b1 x[i] + s2[i-1] - a1 y[i],  s2[i] = b2 x[i] - a2 y[i]
    // is evaluated as y[i] = ((b0 x[i] + b1 x[i-1]) + s2[i-2]) - a1 y[i-1], which leaves one multiply
    // and one subtraction between consecutive outputs. Between blocks the state is s1 and s2, so a
    // change of coefficients meets the state exactly as in the usual form.
    auto splitSide = [left, right](int i) { return (left[i] - right[i]) * 0.5f; };
    auto join = [left, right](int i, float filtered)
    {
        const float mid = (left[i] + right[i]) * 0.5f;
        left[i] = mid + filtered;
        right[i] = mid - filtered;
    };

    float previousSide = splitSide(0);
    float previousOut = previousSide * b0 + state.s1;
    float s2Before = state.s2;                           // s2[i-2] as seen from sample i
    float s2Last = previousSide * b2 - a2 * previousOut; // s2[i-1]
    join(0, previousOut);

    for (int i = 1; i < numSamples; ++i)
    {
        const float side = splitSide(i);
        const float filtered = ((side * b0 + previousSide * b1) + s2Before) - a1 * previousOut;
        s2Before = s2Last;
        s2Last = side * b2 - a2 * filtered;
        previousSide = side;
        previousOut = filtered;
        join(i, filtered);
    }

    state.s1 = snapToZero((previousSide * b1 + s2Before) - a1 * previousOut);
    state.s2 = snapToZero(s2Last);
}
} // namespace SideLowCut
