#pragma once

#include "engine/MeterValue.h"

// The side signal's high-pass: when it runs, which coefficients it uses, and the pass that applies it.
// Coefficients and state are double precision: in single precision the poles of the lowest cutoffs
// round onto or outside the unit circle (1 Hz at 48 kHz, up to 10 Hz at 192 kHz), and the filter
// then drifts or grows without bound.
namespace SideLowCut
{
// A cutoff of this or less leaves the side signal untouched.
constexpr float offAtOrBelowHz = 0.5f;
// A move of the cutoff by this or less is too small to be heard, and not worth a fade.
constexpr float negligibleStepHz = 0.25f;
// A change of cutoff, switching on and off included, is a cross-fade of this length from the side as
// it was to the side as it will be.
constexpr double crossFadeSeconds = 0.03;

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

inline bool isActive(float cutoffHz)
{
    return cutoffHz > offAtOrBelowHz;
}

// Whether moving the cutoff from fromHz to toHz is a step of negligibleStepHz or less.
bool isNegligibleStep(float fromHz, float toHz);

// Whether moving the cut from one cutoff to another changes the sound: on or off, or a step of the
// cutoff that is not negligible.
bool changesSound(float fromHz, float toHz);

// A filter state that bad input has made infinite or not a number starts again from silence.
inline double stateOrSilence(double value)
{
    return MeterValue::finiteOrZero(value);
}

// Second-order Butterworth high-pass by the bilinear transform with pre-warping; the cutoff is
// clamped to 1..2000 Hz.
Coefficients highPass(float cutoffHz, float sampleRate);

// The coefficients for a new cutoff, and the filter's state carried over to them: the cutoff moves as
// in the state-variable form of the same filter, whose two states are the integrators of the analog
// prototype (band-pass and low-pass) and mean the same at any cutoff. The direct form's states do
// not: kept as they are under a moved cutoff, they ring out in a loud burst.
struct Retuned
{
    Coefficients coefficients; // highPass(toHz, sampleRate)
    FilterState state;
};
Retuned retune(const FilterState& state, float fromHz, float toHz, float sampleRate);

// In one pass per sample: mid = (L + R) / 2 and side = (L - R) / 2, side through the filter (the
// transposed direct form II of juce::dsp::IIR::Filter, its additions regrouped for a shorter
// recursion), then L = mid + side and R = mid - side. A state that bad input has made infinite or
// not a number is set to 0 at the end of the block.
void process(float* left, float* right, int numSamples, const Coefficients& coefficients, FilterState& state);

// One end of a cross-fade: a running filter, or the dry side when coefficients is null.
struct Path
{
    const Coefficients* coefficients;
    FilterState* state;
};

// Where a cross-fade stands before a block: `at` of `length` samples of the way from one path to the
// other, each sample moving it one further (step 1) or one back (step -1).
struct FadePosition
{
    int at, step, length;
};

// As process, with the side a cross-fade from one path to the other at the given position, so that a
// fade's last sample forwards is all `to` and its last one backwards all `from`; the caller keeps `at`
// within 0..length. The fade is S-shaped (3u^2 - 2u^3 of the way at u along): it starts gently, while
// the new filter settles from the state it was handed. Both filters run, each in the plain transposed
// direct form II.
void crossFade(float* left, float* right, int numSamples, Path from, Path to, FadePosition position);
} // namespace SideLowCut
