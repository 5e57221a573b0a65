#pragma once

#include <optional>
#include <string_view>

#include "audio/service/game_sfx.h"
#include "core/units/unit_enums.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Visuals {

// The small fixed effects played on simulation events: hit and kill accents, an elite's shield break,
// the moon fan constellations, growth completions, the skill impacts of three mechanics and the bursts
// of the legendary passives. All are drawn from the layer's particle and ring pools; a point that is
// not a number draws nothing, and ids and kinds without an effect draw nothing and stay silent.
struct CombatSkillImpacts {
    // At most 2 accents per engine frame, 4 once kills are among them; none above 239 live particles.
    static void PlayDamageAccent(CombatParticleSystem& layer, Platform::Vector2 position, Platform::Color hue,
                                 bool killed);
    static void PlayEliteShieldBreak(CombatParticleSystem& layer, Platform::Vector2 position);
    // Only "moonfan.c1" and "moonfan.c2"; an empty id is none.
    static void PlayMoonfanConstellation(CombatParticleSystem& layer, Platform::Vector2 position,
                                         std::string_view abilityId);
    // Only for the mint and growth heroes as the previous hero.
    static void PlayGrowthCompletion(CombatParticleSystem& layer, std::string_view previousId, Platform::Vector2 at,
                                     float cellSize, bool audible);
    // Nothing is drawn without a target; without a previous point the target stands for it.
    static void PlaySkillImpact(CombatParticleSystem& layer, Core::Units::UnitMechanicKind kind,
                                std::optional<Platform::Vector2> previous, std::optional<Platform::Vector2> target,
                                bool audible);
    // One ribbon from start to end that keeps its length and only narrows as it fades.
    static void SpawnSkillRay(CombatParticleSystem& layer, Platform::Vector2 start, Platform::Vector2 end, float width,
                              Platform::Color color, float life);
    // Without a point only the cue plays.
    static void PlayLegendaryPassive(CombatParticleSystem& layer, Core::Units::UnitMechanicKind kind,
                                     std::optional<Platform::Vector2> point, bool audible);

    // The cue of a skill impact or of a legendary passive; none for a kind without one.
    static std::optional<Audio::GameSfx> SkillImpactCue(Core::Units::UnitMechanicKind kind);
    static std::optional<Audio::GameSfx> LegendaryPassiveCue(Core::Units::UnitMechanicKind kind);
};

} // namespace Pelloran::Visuals
