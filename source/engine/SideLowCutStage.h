#pragma once

#include "engine/SideLowCut.h"

// The side low cut as the audio thread runs it. A new cutoff, switching on or off included, is taken up
// by a cross-fade from the running filter (or the dry side) to a filter at the new cutoff (or the dry
// side), whose state is carried over from the running one. A target back at the setting the fade
// started from turns the fade round where it stands, both paths still running, so that a change undone
// early is heard only as far as it got; a target back at the new setting turns it forwards again. Any
// other target that arrives during a fade waits for its end; the latest one wins. A steady cutoff runs
// one filter and nothing else.
class SideLowCutStage
{
public:
    // The cut at cutoffHz at once, from a cleared state; later changes fade over
    // SideLowCut::crossFadeSeconds at this rate. Before the first call, changes take effect at once.
    void prepare(float sampleRate, float cutoffHz);

    // Runs the block's side signal through the cut in place, moving towards targetHz.
    void process(float* left, float* right, int numSamples, float targetHz);

private:
    struct Setting
    {
        float cutoffHz = 0.0f; // as asked for, before clamping; at offAtOrBelowHz or below, the dry side
        SideLowCut::Coefficients coefficients = SideLowCut::passThrough;
        SideLowCut::FilterState state;

        SideLowCut::Path path() { return {SideLowCut::isActive(cutoffHz) ? &coefficients : nullptr, &state}; }
    };

    void startFade(float toHz);
    void steerFade(float targetHz);
    void runFade(float* left, float* right, int numSamples);

    float sampleRate = 44100.0f;
    bool fading = false;
    SideLowCut::FadePosition fade{0, 1, 0}; // from running to next; length in samples
    Setting running, next;                  // next is the fade's destination
};
