#include "engine/SideLowCutStage.h"

#include <algorithm>
#include <cmath>

void SideLowCutStage::prepare(float newSampleRate, float cutoffHz)
{
    sampleRate = newSampleRate;
    fadeLength = std::max(1, static_cast<int>(std::floor(SideLowCut::crossFadeSeconds * newSampleRate)));
    fading = false;
    running = {cutoffHz, SideLowCut::highPass(cutoffHz, newSampleRate), {}};
}

void SideLowCutStage::process(float* left, float* right, int numSamples, float targetHz)
{
    for (int done = 0; done < numSamples;)
    {
        if (!fading && SideLowCut::changesSound(running.cutoffHz, targetHz))
            startFade(targetHz);

        if (!fading)
        {
            if (SideLowCut::isActive(running.cutoffHz))
                SideLowCut::process(left + done, right + done, numSamples - done, running.coefficients,
                                    running.state);
            return;
        }

        const int span = std::min(numSamples - done, fadeLength - fadeDone);
        SideLowCut::crossFade(left + done, right + done, span, running.path(), next.path(), fadeDone,
                              fadeLength);
        fadeDone += span;
        done += span;
        if (fadeDone >= fadeLength)
        {
            running = next;
            fading = false;
        }
    }
}

// A filter that follows another starts from its state, carried over to the new cutoff; one that follows
// the dry side starts from silence rather than from whatever it held when the cut went off.
void SideLowCutStage::startFade(float toHz)
{
    if (SideLowCut::isActive(toHz) && SideLowCut::isActive(running.cutoffHz))
    {
        const auto retuned = SideLowCut::retune(running.state, running.cutoffHz, toHz, sampleRate);
        next = {toHz, retuned.coefficients, retuned.state};
    }
    else
    {
        next = {toHz, SideLowCut::highPass(toHz, sampleRate), {}};
    }

    if (fadeLength <= 0) // not prepared: no fade
    {
        running = next;
        return;
    }
    fadeDone = 0;
    fading = true;
}
