#include "engine/SideLowCut.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SideLowCut
{
namespace
{
constexpr double root2 = 1.4142135623730951; // 1 / Q of the Butterworth high-pass

// tan(pi fc / fs) for the cutoff clamped to 1..2000 Hz: the pre-warped analog frequency.
double prewarped(float cutoffHz, float sampleRate)
{
    const double fc = cutoffHz < 1.0f ? 1.0 : std::min(static_cast<double>(cutoffHz), 2000.0);
    return std::tan(fc * 3.141592653589793 / static_cast<double>(sampleRate));
}

// Second-order Butterworth high-pass for the pre-warped frequency k, by the bilinear transform.
Coefficients butterworth(double k)
{
    const double norm = 1.0 / (k * root2 + 1.0 + k * k);
    return {norm, norm * -2.0, norm, 1.0, (norm * 2.0) * (k * k - 1.0), (1.0 - k * root2 + k * k) * norm};
}

// The topology-preserving state-variable form of highPass, for the same cutoff: ic1 and ic2 are the
// band-pass and low-pass integrators.
struct StateVariable
{
    double a1, a2, a3;

    explicit StateVariable(double g) : a1(1.0 / (1.0 + g * (g + root2))), a2(g * a1), a3(g * a2) {}

    // The first two outputs for silence from the state (ic1, ic2); the map is linear.
    std::array<double, 2> responseToSilence(double ic1, double ic2) const
    {
        std::array<double, 2> out{};
        for (auto& y : out)
        {
            const double v1 = a1 * ic1 - a2 * ic2;
            const double v2 = ic2 + a2 * ic1 - a3 * ic2;
            y = -root2 * v1 - v2;
            ic1 = 2.0 * v1 - ic1;
            ic2 = 2.0 * v2 - ic2;
        }
        return out;
    }
};

Coefficients withA0DividedOut(const Coefficients& c)
{
    const double a0Inverse = 1.0 / c.a0;
    return {c.b0 * a0Inverse, c.b1 * a0Inverse, c.b2 * a0Inverse, 1.0, c.a1 * a0Inverse, c.a2 * a0Inverse};
}
} // namespace

bool isNegligibleStep(float fromHz, float toHz)
{
    return std::abs(toHz - fromHz) <= negligibleStepHz;
}

bool changesSound(float fromHz, float toHz)
{
    if (isActive(fromHz) != isActive(toHz))
        return true;
    return isActive(toHz) && !isNegligibleStep(fromHz, toHz);
}

Coefficients highPass(float cutoffHz, float sampleRate)
{
    return butterworth(prewarped(cutoffHz, sampleRate));
}

// Each form's state is fixed by its first two outputs for silence, which for the direct form are s1
// and s2 - a1 s1: the direct-form state is turned into the state-variable one at the old cutoff, and
// back at the new one.
Retuned retune(const FilterState& state, float fromHz, float toHz, float sampleRate)
{
    const double kFrom = prewarped(fromHz, sampleRate), kTo = prewarped(toHz, sampleRate);
    const auto before = butterworth(kFrom), after = butterworth(kTo);
    const StateVariable from(kFrom), to(kTo);

    const double first = state.s1, second = state.s2 - before.a1 / before.a0 * state.s1;
    const auto ofIc1 = from.responseToSilence(1.0, 0.0), ofIc2 = from.responseToSilence(0.0, 1.0);
    const double determinant = ofIc1[0] * ofIc2[1] - ofIc2[0] * ofIc1[1];
    const double ic1 = (first * ofIc2[1] - ofIc2[0] * second) / determinant;
    const double ic2 = (ofIc1[0] * second - ofIc1[1] * first) / determinant;

    const auto response = to.responseToSilence(ic1, ic2);
    return {after,
            {stateOrSilence(response[0]), stateOrSilence(response[1] + after.a1 / after.a0 * response[0])}};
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

    state.s1 = stateOrSilence((previousSide * b1 + s2Before) - a1 * previousOut);
    state.s2 = stateOrSilence(s2Last);
}

void crossFade(float* left, float* right, int numSamples, Path from, Path to, FadePosition position)
{
    // The transposed direct form II: y = b0 x + s1, s1 = b1 x + s2 - a1 y, s2 = b2 x - a2 y.
    struct Running
    {
        Coefficients c;
        FilterState* state;

        double step(double x) const
        {
            if (state == nullptr)
                return x; // the dry side
            const double y = c.b0 * x + state->s1;
            state->s1 = c.b1 * x + state->s2 - c.a1 * y;
            state->s2 = c.b2 * x - c.a2 * y;
            return y;
        }
    };
    auto running = [](const Path& path) -> Running
    {
        if (path.coefficients == nullptr)
            return {passThrough, nullptr};
        return {withA0DividedOut(*path.coefficients), path.state};
    };
    const Running a = running(from), b = running(to);

    const double perSample = 1.0 / static_cast<double>(std::max(1, position.length));
    for (int i = 0; i < numSamples; ++i)
    {
        const double x = static_cast<double>((left[i] - right[i]) * 0.5f);
        const double fromSide = a.step(x), toSide = b.step(x);
        const int at = position.at + position.step * (i + 1);
        const double along = std::clamp(static_cast<double>(at) * perSample, 0.0, 1.0);
        const double toShare = along * along * (3.0 - 2.0 * along);
        const float mid = (left[i] + right[i]) * 0.5f;
        const auto side = static_cast<float>(fromSide + (toSide - fromSide) * toShare);
        left[i] = mid + side;
        right[i] = mid - side;
    }

    for (const auto* path : {&a, &b})
        if (path->state != nullptr)
            *path->state = {stateOrSilence(path->state->s1), stateOrSilence(path->state->s2)};
}
} // namespace SideLowCut
