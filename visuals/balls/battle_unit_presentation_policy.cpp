/*
 * Maps a unit and its cloud-hands state to a projectile look: a missing definition or an id that
 * isn't Taiji gives None, otherwise CloudHands or Balanced.
 */
#include "visuals/balls/battle_unit_presentation_policy.h"

#include "core/battle/taiji_formation.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Visuals {

TaijiProjectileMode
BattleUnitPresentationPolicy::ResolveTaijiProjectileMode(const Core::Units::UnitDefinition* definition,
                                                         const Core::Battle::TaijiFormationState* formation,
                                                         float temporaryCloudHandsRemaining) {
    if (!definition || !Core::Battle::TaijiFormationRules::IsTaiji(definition->Id())) return TaijiProjectileMode::None;
    // The formation may be null and then counts as inactive, which leaves the temporary timer
    // alone to decide.
    const bool cloudHands = formation && formation->CloudHandsActive();
    return temporaryCloudHandsRemaining > 0.0f || cloudHands ? TaijiProjectileMode::CloudHands
                                                             : TaijiProjectileMode::Balanced;
}

} // namespace Pelloran::Visuals
