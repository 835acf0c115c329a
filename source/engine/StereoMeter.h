#pragma once

// What the pads draw for one block: how loud the centre and the sides are, and how restlessly the
// image moves between them ("chaos").
namespace StereoMeter
{
struct Levels
{
    float midRms = 0.0f;
    float sideRms = 0.0f;
    float chaos = 0.0f;
};

// atan2(y, x) for y, x >= 0, within 2 ULP of the correctly rounded value, written so that loops over
// it vectorise; 0 when both are 0. Rounding the ratio before the arctangent costs the second step on
// rare inputs; removing it would take a second division per sample, for a meter that cannot show it.
float angle(float y, float x);

// The same angle for a whole array, through the fastest code path this processor runs.
void angles(const float* y, const float* x, float* result, int numSamples);

// mid = (L + R) / 2, side = (L - R) / 2, angle = atan2(|side|, |mid|): the RMS of mid and of side and
// the population variance of the angle over the block. numSamples must be at least 1.
Levels measure(const float* left, const float* right, int numSamples);
} // namespace StereoMeter
