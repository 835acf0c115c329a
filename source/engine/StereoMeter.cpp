#include "engine/StereoMeter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace StereoMeter
{
namespace
{
// Where the compiler can build single functions for AVX2 and FMA, the block loops get such a version
// too, taken on processors that have both; elsewhere the baseline build runs.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define QUILLMAR_HAS_AVX2_PATH 1
#define QUILLMAR_AVX2_TARGET __attribute__((target("avx2,fma")))
#else
#define QUILLMAR_HAS_AVX2_PATH 0
#endif

// atan(t) = t + t s P(s) with s = t^2 on 0 <= t <= 1: a near-minimax fit, relative error 2e-9.
forcedinline float atanOfRatio(float t)
{
    const float s = t * t;
    float p = 1.526727835e-03f;
    p = p * s - 9.317306447e-03f;
    p = p * s + 2.663205027e-02f;
    p = p * s - 4.929507105e-02f;
    p = p * s + 7.051899475e-02f;
    p = p * s - 8.938857295e-02f;
    p = p * s + 1.108965553e-01f;
    p = p * s - 1.428414286e-01f;
    p = p * s + 1.999995470e-01f;
    p = p * s - 3.333333312e-01f;
    return t + t * (s * p);
}

// Branch-free so that loops over it vectorise: the larger argument divides the smaller, and above the
// diagonal the result is folded over pi/2, kept in two parts so the fold costs no accuracy.
forcedinline float foldedAngle(float y, float x)
{
    constexpr float halfPiHigh = 1.57079637050628662109375f;
    constexpr float halfPiLow = -4.37113900018624283e-8f;
    constexpr float smallest = std::numeric_limits<float>::min();

    const float ratio = std::min(y, x) / std::max(std::max(y, x), smallest);
    const float a = atanOfRatio(ratio);
    const auto above = static_cast<float>(y > x); // 1 above the diagonal, else 0
    return above * halfPiHigh + (1.0f - 2.0f * above) * (a - above * halfPiLow);
}

constexpr int lanes = 8;

struct Sums
{
    float mid2[lanes] = {};
    float side2[lanes] = {};
    float angle[lanes] = {};
    float angle2[lanes] = {};
};

forcedinline void accumulate(Sums& sums, int lane, float l, float r)
{
    const float mid = (l + r) * 0.5f;
    const float side = (l - r) * 0.5f;
    const float a = foldedAngle(std::abs(side), std::abs(mid));
    sums.mid2[lane] += mid * mid;
    sums.side2[lane] += side * side;
    sums.angle[lane] += a;
    sums.angle2[lane] += a * a;
}

// Eight running sums per quantity, one per lane, so that the loop vectorises without reordering
// any single sum.
forcedinline Levels measureBlock(const float* left, const float* right, int numSamples)
{
    Sums sums;
    int i = 0;
    for (; i + lanes <= numSamples; i += lanes)
        for (int k = 0; k < lanes; ++k)
            accumulate(sums, k, left[i + k], right[i + k]);

    for (int k = 0; i < numSamples; ++i, ++k)
        accumulate(sums, k, left[i], right[i]);

    float mid2 = 0.0f, side2 = 0.0f, angle = 0.0f, angle2 = 0.0f;
    for (int k = 0; k < lanes; ++k)
    {
        mid2 += sums.mid2[k];
        side2 += sums.side2[k];
        angle += sums.angle[k];
        angle2 += sums.angle2[k];
    }

    const auto n = static_cast<float>(numSamples);
    const float meanAngle = angle / n;
    return {std::sqrt(mid2 / n), std::sqrt(side2 / n), angle2 / n - meanAngle * meanAngle};
}

forcedinline void anglesBlock(const float* y, const float* x, float* result, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        result[i] = foldedAngle(y[i], x[i]);
}

Levels measureGeneric(const float* l, const float* r, int n)
{
    return measureBlock(l, r, n);
}

void anglesGeneric(const float* y, const float* x, float* result, int n)
{
    anglesBlock(y, x, result, n);
}

#if QUILLMAR_HAS_AVX2_PATH
QUILLMAR_AVX2_TARGET Levels measureAvx2(const float* l, const float* r, int n)
{
    return measureBlock(l, r, n);
}

QUILLMAR_AVX2_TARGET void anglesAvx2(const float* y, const float* x, float* result, int n)
{
    anglesBlock(y, x, result, n);
}

// Decided once at load time, so the audio thread never meets a guarded static.
const bool avx2Available = juce::SystemStats::hasAVX2() && juce::SystemStats::hasFMA3();
#endif
} // namespace

float angle(float y, float x)
{
    return foldedAngle(y, x);
}

void angles(const float* y, const float* x, float* result, int numSamples)
{
#if QUILLMAR_HAS_AVX2_PATH
    if (avx2Available)
        return anglesAvx2(y, x, result, numSamples);
#endif
    anglesGeneric(y, x, result, numSamples);
}

Levels measure(const float* left, const float* right, int numSamples)
{
#if QUILLMAR_HAS_AVX2_PATH
    if (avx2Available)
        return measureAvx2(left, right, numSamples);
#endif
    return measureGeneric(left, right, numSamples);
}
} // namespace StereoMeter
