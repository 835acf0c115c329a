#include "engine/PanLaw.h"

#include <cmath>

namespace PanLaw
{
Targets compute(float pan, float depth)
{
    const float angle = (pan + 1.0f) * 1.5707964f * 0.5f;
    // 1.3 rounded to float and widened, so the make-up lands on the float grid exactly as 1.3f does.
    const auto makeup = static_cast<float>(1.2999999523162842 - static_cast<double>(depth) * 0.6);
    const float spread = 1.0f - depth;

    Targets t;
    t.gainL = ((std::cos(angle) - 1.0f) * spread + 1.0f) * makeup;
    t.gainR = ((std::sin(angle) - 1.0f) * spread + 1.0f) * makeup;
    t.delayLMs = depth * (pan >= 0.0f ? pan * 1.8f : 0.0f);
    t.delayRMs = depth * (pan <= 0.0f ? -pan * 1.8f : 0.0f);
    return t;
}
} // namespace PanLaw
