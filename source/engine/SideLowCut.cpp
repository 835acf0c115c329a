#include "engine/SideLowCut.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SideLowCut
{
namespace
{
constexpr double root2 = 1.4142135623730951; // the Butterworth damping, twice 1 / sqrt(2)

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The pre-warped analog frequency of the cutoff, clamped to 1..2000 Hz.
double prewarped(float cutoffHz, float sampleRate)
{
    const double fc = cutoffHz < 1.0f ? 1.0 : std::min(static_cast<double>(cutoffHz), 2000.0);
    return std::tan(fc * 3.141592653589793 / static_cast<double>(sampleRate));
}

double sideOf(const float* left, const float* right, int i)
{
    return static_cast<double>((left[i] - right[i]) * 0.5f);
}

void join(float* left, float* right, int i, double filteredSide)
{
    const float mid = (left[i] + right[i]) * 0.5f;
    const auto side = static_cast<float>(filteredSide);
    left[i] = mid + side;
    right[i] = mid - side;
}

// One step of the state-variable form; returns the high-pass output.
double glideStep(double x, const GlideCoefficients& c, GlideState& state)
{
    const double v3 = x - state.ic2;
    const double v1 = c.a1 * state.ic1 + c.a2 * v3;
    const double v2 = state.ic2 + c.a2 * state.ic1 + c.a3 * v3;
    state.ic1 = 2.0 * v1 - state.ic1;
    state.ic2 = 2.0 * v2 - state.ic2;
    return x - root2 * v1 - v2;
}

// The first two outputs of the state-variable form for silence, which fix its state.
std::array<double, 2> responseToSilence(GlideState state, const GlideCoefficients& c)
{
    const double first = glideStep(0.0, c, state);
    return {first, glideStep(0.0, c, state)};
}
} // namespace

bool needsRebuild(float cutoffHz, float lastBuiltHz)
{
    return std::abs(cutoffHz - lastBuiltHz) > rebuildStepHz;
}

Coefficients highPass(float cutoffHz, float sampleRate)
{
    const double k = prewarped(cutoffHz, sampleRate);
    const double norm = 1.0 / (k * root2 + 1.0 + k * k);

    return {norm, norm * -2.0, norm, 1.0, (norm * 2.0) * (k * k - 1.0), (1.0 - k * root2 + k * k) * norm};
}

GlideCoefficients glideHighPass(float cutoffHz, float sampleRate)
{
    const double g = prewarped(cutoffHz, sampleRate);
    const double a1 = 1.0 / (1.0 + g * (g + root2));
    return {g, a1, g * a1, g * g * a1};
}

// Both forms are fixed by their first two outputs for silence: the direct form's are s1 and
// s2 - a1 s1, the state-variable form's a linear map of its state, inverted here.
GlideState toGlideState(const FilterState& state, const Coefficients& coefficients,
                        const GlideCoefficients& glide)
{
    const double first = state.s1;
    const double second = state.s2 - coefficients.a1 / coefficients.a0 * state.s1;
    const auto fromIc1 = responseToSilence({1.0, 0.0}, glide);
    const auto fromIc2 = responseToSilence({0.0, 1.0}, glide);
    const double determinant = fromIc1[0] * fromIc2[1] - fromIc2[0] * fromIc1[1];
    return {finiteOrZero((first * fromIc2[1] - fromIc2[0] * second) / determinant),
            finiteOrZero((fromIc1[0] * second - fromIc1[1] * first) / determinant)};
}

FilterState fromGlideState(const GlideState& state, const Coefficients& coefficients,
                           const GlideCoefficients& glide)
{
    const auto response = responseToSilence(state, glide);
    return {response[0], response[1] + coefficients.a1 / coefficients.a0 * response[0]};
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
    double previousSide = sideOf(left, right, 0);
    double previousOut = previousSide * b0 + state.s1;
    double s2Before = state.s2;                           // s2[i-2] as seen from sample i
    double s2Last = previousSide * b2 - a2 * previousOut; // s2[i-1]
    join(left, right, 0, previousOut);

    for (int i = 1; i < numSamples; ++i)
    {
        const double x = sideOf(left, right, i);
        const double filtered = ((x * b0 + previousSide * b1) + s2Before) - a1 * previousOut;
        s2Before = s2Last;
        s2Last = x * b2 - a2 * filtered;
        previousSide = x;
        previousOut = filtered;
        join(left, right, i, filtered);
    }

    state.s1 = finiteOrZero((previousSide * b1 + s2Before) - a1 * previousOut);
    state.s2 = finiteOrZero(s2Last);
}

void processGliding(float* left, float* right, int numSamples, const GlideCoefficients& coefficients,
                    GlideState& state)
{
    for (int i = 0; i < numSamples; ++i)
        join(left, right, i, glideStep(sideOf(left, right, i), coefficients, state));

    state.ic1 = finiteOrZero(state.ic1);
    state.ic2 = finiteOrZero(state.ic2);
}
} // namespace SideLowCut
