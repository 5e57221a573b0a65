#pragma once

namespace Pelloran::Core::Battle {

// The engine's clamp: below lo gives lo, else above hi gives hi. Defined for lo > hi as well
// (std::clamp is not), and a NaN passes through.
constexpr float ClampF(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int ClampI(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float MaxF(float a, float b) { return a > b ? a : b; }
constexpr float MinF(float a, float b) { return a < b ? a : b; }

} // namespace Pelloran::Core::Battle
