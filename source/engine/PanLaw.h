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

// pan -1..1 (left to right), depth 0..1 (near to far). At depth 0 this is constant-power panning with a
// make-up of 1.3; towards depth 1 the gains flatten to 0.7 and the far channel is delayed by up to 1.8 ms.
Targets compute(float pan, float depth);
} // namespace PanLaw
