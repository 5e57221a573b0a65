/*
 * Scales its node by a sine of the engine's unscaled time, applied each frame to the scale
 * captured in Awake (0.955 to 1.045 times it), so rounding does not build up.
 */
#include "screens/battle/effects/pvp_summon_pulse.h"

#include <cmath>
#include <numbers>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_visual_random.h"

namespace Pelloran::Screens::Battle {

void PvpSummonPulse::Awake() {
    baseScale = Transform().LocalScale();
    // A random phase keeps several pulses from swinging in step.
    phase = Visuals::CombatVisualRandom::value() * 2.0f * std::numbers::pi_v<float>;
    ReceiveUpdates(true, false);
}

void PvpSummonPulse::Update(float /*unscaledDeltaTime*/) {
    const float t = GetScene().GetEngine().UnscaledTime();
    const float k = 1.0f + 0.045f * std::sin(2.6f * t + phase);
    Transform().SetLocalScale({baseScale.x * k, baseScale.y * k, baseScale.z * k});
}

} // namespace Pelloran::Screens::Battle
