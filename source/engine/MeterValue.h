#pragma once

#include <algorithm>
#include <cmath>

namespace MeterValue
{
// NaN or infinity reads as 0, so that one bad input cannot spread through a filter or a view.
template <typename Number> Number finiteOrZero(Number value)
{
    return std::isfinite(value) ? value : Number{0};
}

// A meter as it is published and drawn: finite and never below 0 (a variance computed in floats can
// land a hair below 0).
inline float of(float reading)
{
    return std::max(0.0f, finiteOrZero(reading));
}
} // namespace MeterValue
