#pragma once

// The side signal's high-pass: when it runs, which coefficients it uses, and the pass that applies it.
// Coefficients and state are double precision: in single precision the poles of the lowest cutoffs
// round onto or outside the unit circle (1 Hz at 48 kHz, up to 10 Hz at 192 kHz), and the filter
// then drifts or grows without bound.
namespace SideLowCut
{
// A cutoff of this or less leaves the side signal untouched.
constexpr float offAtOrBelowHz = 0.5f;
// The coefficients are rebuilt only when the cutoff has moved further than this since the last build.
constexpr float rebuildStepHz = 0.25f;
// While the cutoff glides it reaches the filter this often, in samples, whatever the block size.
constexpr int glideStepSamples = 32;

struct Coefficients
{
    double b0, b1, b2, a0, a1, a2;
};

// A set that passes the signal unchanged, for the time before the first build.
constexpr Coefficients passThrough{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};

// The two state values of the transposed direct form II.
struct FilterState
{
    double s1 = 0.0;
    double s2 = 0.0;
};

// The same high-pass in the state-variable form that the cutoff glides in. Its states are the two
// integrators of the analog prototype, so a new cutoff meets values that still mean the same thing;
// the direct form's states do not, and a cutoff moved under them rings out as a loud burst.
struct GlideCoefficients
{
    double g, a1, a2, a3;
};

struct GlideState
{
    double ic1 = 0.0; // the band-pass integrator
    double ic2 = 0.0; // the low-pass integrator
};

inline bool isActive(float cutoffHz)
{
    return cutoffHz > offAtOrBelowHz;
}

bool needsRebuild(float cutoffHz, float lastBuiltHz);

// Second-order Butterworth high-pass by the bilinear transform with pre-warping; the cutoff is
// clamped to 1..2000 Hz.
Coefficients highPass(float cutoffHz, float sampleRate);

// The state-variable form of highPass(cutoffHz, sampleRate): the same transfer function.
GlideCoefficients glideHighPass(float cutoffHz, float sampleRate);

// A state of one form turned into the state of the other form that continues exactly as it would
// have; both sets of coefficients are for one cutoff.
GlideState toGlideState(const FilterState& state, const Coefficients& coefficients,
                        const GlideCoefficients& glide);
FilterState fromGlideState(const GlideState& state, const Coefficients& coefficients,
                           const GlideCoefficients& glide);

// In one pass per sample: mid = (L + R) / 2 and side = (L - R) / 2, side through the filter (the
// transposed direct form II of juce::dsp::IIR::Filter, its additions regrouped for a shorter
// recursion), then L = mid + side and R = mid - side. A state that bad input has made infinite or
// not a number is set to 0 at the end of the block.
void process(float* left, float* right, int numSamples, const Coefficients& coefficients, FilterState& state);

// The same in the state-variable form.
void processGliding(float* left, float* right, int numSamples, const GlideCoefficients& coefficients,
                    GlideState& state);
} // namespace SideLowCut
