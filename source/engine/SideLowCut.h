#pragma once

// The side signal's high-pass: when it runs, which coefficients it uses, and the pass that applies it.
namespace SideLowCut
{
// A cutoff of this or less leaves the side signal untouched.
constexpr float offAtOrBelowHz = 0.5f;
// The coefficients are rebuilt only when the cutoff has moved further than this since the last build.
constexpr float rebuildStepHz = 0.25f;

struct Coefficients
{
    float b0, b1, b2, a0, a1, a2;
};

// A set that passes the signal unchanged, for the time before the first build.
constexpr Coefficients passThrough{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// The two state values of the transposed direct form II.
struct FilterState
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

inline bool isActive(float cutoffHz)
{
    return cutoffHz > offAtOrBelowHz;
}

bool needsRebuild(float cutoffHz, float lastBuiltHz);

// Second-order Butterworth high-pass by the bilinear transform with pre-warping; the cutoff is
// clamped to 1..2000 Hz.
Coefficients highPass(float cutoffHz, float sampleRate);

// In one pass per sample: mid = (L + R) / 2 and side = (L - R) / 2, side through the filter (the
// transposed direct form II of juce::dsp::IIR::Filter, its additions regrouped for a shorter
// recursion), then L = mid + side and R = mid - side. At the end of the block a state value that is
// tiny, or not a number after bad input, is set to 0, as juce::dsp::IIR::Filter::process does.
void process(float* left, float* right, int numSamples, const Coefficients& coefficients, FilterState& state);
} // namespace SideLowCut
