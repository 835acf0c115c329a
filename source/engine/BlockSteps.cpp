#include "engine/BlockSteps.h"

#include <algorithm>

namespace BlockSteps
{
namespace
{
int wrap(int position, int lineLength)
{
    return position >= lineLength ? position - lineLength : position;
}

// Copies count (<= lineLength) samples into the line from position on, wrapping at its end.
void writeToLine(float* line, int lineLength, int position, const float* source, int count)
{
    const int first = std::min(count, lineLength - position);
    juce::FloatVectorOperations::copy(line + position, source, first);
    juce::FloatVectorOperations::copy(line, source + first, count - first);
}

void readFromLine(const float* line, int lineLength, int position, float* dest, int count)
{
    const int first = std::min(count, lineLength - position);
    juce::FloatVectorOperations::copy(dest, line + position, first);
    juce::FloatVectorOperations::copy(dest + first, line, count - first);
}

bool anySmoothing(const Smoother& a, const Smoother& b, const Smoother& c, const Smoother& d)
{
    return a.isSmoothing() || b.isSmoothing() || c.isSmoothing() || d.isSmoothing();
}

// While any of the four values ramps, sample by sample. Works on copies of the smoothers so that
// the ramps stay in registers; returns the number of samples done.
int applyRamps(Channel& left, Channel& right, int numSamples, const Lines& lines)
{
    auto gainL = left.gain, gainR = right.gain, delayL = left.delayMs, delayR = right.delayMs;
    int i = 0;
    int write = lines.writePos;

    for (; i < numSamples && anySmoothing(gainL, gainR, delayL, delayR); ++i)
    {
        const float l = left.samples[i] * gainL.getNextValue();
        const float r = right.samples[i] * gainR.getNextValue();
        const int readL =
            wrap(write - delayInSamples(delayL.getNextValue(), lines.sampleRate, lines.length) + lines.length,
                 lines.length);
        const int readR =
            wrap(write - delayInSamples(delayR.getNextValue(), lines.sampleRate, lines.length) + lines.length,
                 lines.length);
        left.line[write] = l;
        right.line[write] = r;
        left.samples[i] = left.line[readL];
        right.samples[i] = right.line[readR];
        write = wrap(write + 1, lines.length);
    }

    left.gain = gainL;
    right.gain = gainR;
    left.delayMs = delayL;
    right.delayMs = delayR;
    return i;
}

// A steady delay is a block copy in and a block copy out. Writing a span first and reading it after
// gives the same samples as doing both per sample as long as the span leaves the delay's history in
// place, that is for spans of at most length - delay samples.
void applySteadyDelay(float* samples, int numSamples, float* line, const Lines& lines, int writePos,
                      int delay)
{
    int i = 0;
    int write = writePos;
    while (i < numSamples)
    {
        const int span = std::min(numSamples - i, lines.length - delay);
        writeToLine(line, lines.length, write, samples + i, span);
        if (delay > 0)
            readFromLine(line, lines.length, wrap(write - delay + lines.length, lines.length), samples + i,
                         span);
        write = wrap(write + span, lines.length);
        i += span;
    }
}
} // namespace

void applyGain(float* samples, int numSamples, Smoother& gain)
{
    auto ramp = gain;
    int i = 0;
    for (; i < numSamples && ramp.isSmoothing(); ++i)
        samples[i] *= ramp.getNextValue();
    gain = ramp;

    if (i < numSamples)
        juce::FloatVectorOperations::multiply(samples + i, gain.getTargetValue(), numSamples - i);
}

int delayInSamples(float delayMs, float sampleRate, int lineLength)
{
    const float samples = std::max(0.0f, delayMs * 0.001f * sampleRate); // not a number gives 0
    return static_cast<int>(std::min(samples, static_cast<float>(lineLength - 1)));
}

void applyGainsAndDelays(Channel left, Channel right, int numSamples, Lines lines)
{
    const int done = applyRamps(left, right, numSamples, lines);
    const int rest = numSamples - done;
    if (rest <= 0)
        return;

    const int writePos = static_cast<int>((static_cast<juce::int64>(lines.writePos) + done) % lines.length);
    for (auto* channel : {&left, &right})
    {
        float* samples = channel->samples + done;
        juce::FloatVectorOperations::multiply(samples, channel->gain.getTargetValue(), rest);
        applySteadyDelay(samples, rest, channel->line, lines, writePos,
                         delayInSamples(channel->delayMs.getTargetValue(), lines.sampleRate, lines.length));
    }
}
} // namespace BlockSteps
