#include "engine/SideLowCutStage.h"

#include <algorithm>
#include <cmath>

void SideLowCutStage::prepare(float newSampleRate, float cutoffHz)
{
    sampleRate = newSampleRate;
    fade.length = std::max(1, static_cast<int>(std::floor(SideLowCut::crossFadeSeconds * newSampleRate)));
    fading = false;
    running = {cutoffHz, SideLowCut::highPass(cutoffHz, newSampleRate), {}};
}

void SideLowCutStage::process(float* left, float* right, int numSamples, float targetHz)
{
    for (int done = 0; done < numSamples;)
    {
        if (fading)
            steerFade(targetHz);
        else if (SideLowCut::changesSound(running.cutoffHz, targetHz))
            startFade(targetHz);

        if (!fading)
        {
            if (SideLowCut::isActive(running.cutoffHz))
                SideLowCut::process(left + done, right + done, numSamples - done, running.coefficients,
                                    running.state);
            return;
        }

        const int span = std::min(numSamples - done, fade.step > 0 ? fade.length - fade.at : fade.at);
        runFade(left + done, right + done, span);
        done += span;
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

    if (fade.length <= 0) // not prepared: no fade
    {
        running = next;
        return;
    }
    fade.at = 0;
    fade.step = 1;
    fading = true;
}

// Only a target back at the end the fade is moving away from turns it; the shares of the two ends then
// retrace the same curve from where they are, with no jump.
void SideLowCutStage::steerFade(float targetHz)
{
    const auto& leaving = fade.step > 0 ? running : next;
    const auto& reaching = fade.step > 0 ? next : running;
    if (SideLowCut::changesSound(reaching.cutoffHz, targetHz) &&
        !SideLowCut::changesSound(leaving.cutoffHz, targetHz))
        fade.step = -fade.step;
}

void SideLowCutStage::runFade(float* left, float* right, int numSamples)
{
    SideLowCut::crossFade(left, right, numSamples, running.path(), next.path(), fade);
    fade.at += fade.step * numSamples;
    if (fade.at >= fade.length)
    {
        running = next;
        fading = false;
    }
    else if (fade.at <= 0)
    {
        fading = false; // turned back all the way: the change never took hold
    }
}
