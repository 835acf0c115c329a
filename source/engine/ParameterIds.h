#pragma once

// The ids by which hosts and saved sessions know the three parameters; they never change.
namespace ParameterIds
{
inline constexpr const char* pan = "pan";
// Depth keeps the id "ratio": saved sessions key on it.
inline constexpr const char* depth = "ratio";
inline constexpr const char* sideLowCutHz = "sideLowCutHz";
} // namespace ParameterIds
