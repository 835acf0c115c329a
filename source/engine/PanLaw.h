#pragma once

// How pan and depth become the two channel gains and the two channel delays.
namespace PanLaw
{
struct Targets
{
    float gainL = 0.0f;
    float gainR = 0.0f;
    float delayLMs = 0.0f;
    float delayRMs = 0.0f;
};

// pan -1..1 (left to right), depth 0..1 (near to far). Near sources are placed by level alone; the
// farther a source sits, the more the level difference gives way to a time difference (the far channel
// lags by up to 1.8 ms) and the quieter it gets, as distance does to a real source.
Targets compute(float pan, float depth);
} // namespace PanLaw
