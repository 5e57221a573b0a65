/*
 * Forwards each effect call to the system that draws it, found through the scene. Shot and hit
 * effects go to the particle layer or to helpers reached from it, numbers go to the damage number
 * system, and blade calls go through HunterBladeVfx. The scene's pointers are read afresh on every
 * call, so a system that is absent turns its calls into no-ops and one that is set later is picked
 * up at once. The blade controller is created on demand, cached in the scene and given up by
 * ReleaseHunterBladeVfx.
 */
#include "screens/battle/arena/arena_effect_player.h"

#include "platform/canvas/node.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/damage_number_system.h"
#include "visuals/effects/fire_swords.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"
#include "visuals/effects/path_inferno.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/shot_impacts.h"
#include "visuals/effects/skill_impacts.h"

namespace Pelloran::Screens::Battle {

using Core::Records::HitResolutionKind;
using Platform::Vector2;
using Visuals::CombatParticleSystem;
using Visuals::ProjectileFlights;

// The viewport function is only stored here; calling it waits until a blade effect is requested.
LayerArenaEffectPlayer::LayerArenaEffectPlayer(PvpArenaScene& scene,
                                               std::function<Platform::Canvas::Node*()> hunterBladeViewport)
    : scene_(scene), viewport_(std::move(hunterBladeViewport)) {}

// This speaks for the particle layer alone; damage numbers and blades have their own pointers and
// can work while it returns false.
bool LayerArenaEffectPlayer::HasLayer() const { return scene_.Particles != nullptr; }

void LayerArenaEffectPlayer::ResolveProjectile(int32_t laneKey, int32_t id, HitResolutionKind kind,
                                               std::optional<Vector2> impact) {
    // The lane key comes first in this interface but last in ProjectileFlights. Both ids are
    // int32_t, so swapping them would compile and address the wrong shot.
    if (CombatParticleSystem* layer = scene_.Particles)
        ProjectileFlights::Of(*layer).ResolveProjectile(id, kind, impact, nullptr, laneKey);
}

void LayerArenaEffectPlayer::PlayStarfall(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                                          std::optional<Color> color, bool critical) {
    // The callback arrives by value and is moved on, which avoids a second copy of what it
    // captured. Here the lane key stays in front, unlike in the ProjectileFlights calls.
    if (CombatParticleSystem* layer = scene_.Particles)
        layer->PlayStarfall(laneKey, id, impact, std::move(follow), elapsed, color, critical);
}

void LayerArenaEffectPlayer::PlayRangerRain(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                                            std::optional<Color> color, bool critical) {
    // RangerRain is reached through the layer but takes the lane key first, as the layer's own
    // PlayStarfall does.
    if (CombatParticleSystem* layer = scene_.Particles)
        Visuals::RangerRain::Of(*layer).PlayRangerRain(laneKey, id, impact, std::move(follow), elapsed, color,
                                                       critical);
}

void LayerArenaEffectPlayer::PlayAimedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank,
                                           Vector2 origin, Vector2 aim, float travelSeconds, bool critical,
                                           bool waitForResolution, float elapsed, bool own) {
    // Id, rank and lane key are all int32_t, with the lane key moved to the end, so check the
    // order by hand when changing either signature.
    if (CombatParticleSystem* layer = scene_.Particles)
        ProjectileFlights::Of(*layer).PlayAimedShot(id, unit, rank, origin, aim, travelSeconds, critical,
                                                    waitForResolution, elapsed, own, laneKey);
}

void LayerArenaEffectPlayer::PlayAimedTaiji(int32_t laneKey, int32_t id, int32_t rank, Vector2 origin, Vector2 aim,
                                            float travelSeconds, bool critical, Visuals::TaijiProjectileMode mode,
                                            bool waitForResolution, float elapsed, std::optional<Color> color,
                                            bool own) {
    // Unlike an aimed shot this passes no unit; the look comes from the mode and the optional
    // colour.
    if (CombatParticleSystem* layer = scene_.Particles)
        ProjectileFlights::Of(*layer).PlayAimedTaiji(id, rank, origin, aim, travelSeconds, critical, mode,
                                                     waitForResolution, elapsed, color, own, laneKey);
}

void LayerArenaEffectPlayer::ReplayResolvedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank,
                                                Vector2 origin, Vector2 target,
                                                const Core::Records::ProjectileResolutionSnapshot& hit,
                                                Visuals::TaijiProjectileMode mode, bool own) {
    // The hit record is passed by reference and belongs to the caller.
    if (CombatParticleSystem* layer = scene_.Particles)
        ProjectileFlights::Of(*layer).ReplayResolvedShot(id, unit, rank, origin, target, hit, mode, own, laneKey);
}

void LayerArenaEffectPlayer::PlayBasicVolley(int32_t sourceRuntimeId, float spawnAt) {
    // No lane key is involved: the volley is identified by the source's runtime id and spawn time
    // alone.
    if (CombatParticleSystem* layer = scene_.Particles)
        ProjectileFlights::Of(*layer).PlayBasicVolley(sourceRuntimeId, spawnAt);
}

void LayerArenaEffectPlayer::PlayDamageAccent(Vector2 at, Color hue, bool killed) {
    // The presenter has already asked HasLayer, but the pointer is tested again so that a caller
    // who did not ask gets a no-op and not a null dereference.
    if (CombatParticleSystem* layer = scene_.Particles)
        Visuals::CombatSkillImpacts::PlayDamageAccent(*layer, at, hue, killed);
}

void LayerArenaEffectPlayer::PlayBorrowForceStrike(Vector2 at) {
    if (CombatParticleSystem* layer = scene_.Particles) Visuals::CombatImpacts::PlayBorrowForceStrike(*layer, at);
}

void LayerArenaEffectPlayer::PlayRuzezireIgnition(Vector2 at) {
    if (CombatParticleSystem* layer = scene_.Particles) Visuals::SwordCasts::Of(*layer).PlayRuzezireIgnition(at);
}

void LayerArenaEffectPlayer::PlayRuzezirePathInferno(std::span<const Vector2> path, std::string_view pathKey,
                                                     bool audible) {
    // The path and key are views into the caller's buffers. The presenter refills those for its
    // next blaze, so they are good only for the duration of this call.
    if (CombatParticleSystem* layer = scene_.Particles)
        Visuals::PathInferno::Of(*layer).PlayRuzezirePathInferno(path, pathKey, audible);
}

void LayerArenaEffectPlayer::PlayConfirmedSword(Follow target, bool critical, std::optional<Color> color,
                                                std::optional<Vector2> confirmedPoint, bool audible) {
    // Both the callback and the confirmed point are handed over: the first can be asked for a
    // position later, the second is the point known at the hit.
    if (CombatParticleSystem* layer = scene_.Particles)
        Visuals::ImpactSwords::Of(*layer).PlayConfirmedSword(std::move(target), critical, color, confirmedPoint,
                                                             audible);
}

void LayerArenaEffectPlayer::PlayMoonfanConstellation(Vector2 at, std::string_view abilityId) {
    if (CombatParticleSystem* layer = scene_.Particles)
        Visuals::CombatSkillImpacts::PlayMoonfanConstellation(*layer, at, abilityId);
}

void LayerArenaEffectPlayer::PlayEliteShieldBreak(Vector2 at) {
    if (CombatParticleSystem* layer = scene_.Particles) Visuals::CombatSkillImpacts::PlayEliteShieldBreak(*layer, at);
}

void LayerArenaEffectPlayer::ShowDamageNumber(const Core::Records::DamageAppliedEvent& value, Vector2 at,
                                              Core::Profile::DamageNumberDisplayMode mode) {
    // Numbers hang on their own scene pointer, which is why they appear even without the particle
    // layer.
    if (Visuals::DamageNumberSystem* numbers = scene_.DamageNumbers) numbers->Show(value, at, mode, false);
}

// Returns null when the scene holds no blades and no viewport function was given, so callers test
// the result. If creation yields null, nothing is cached and the next call tries again.
Visuals::HunterBladeVfxController* LayerArenaEffectPlayer::HunterBladeVfx() {
    if (!scene_.HunterBladeVfx && viewport_)
        scene_.HunterBladeVfx = Visuals::HunterBladeVfxController::GetOrCreate(viewport_());
    return scene_.HunterBladeVfx;
}

void LayerArenaEffectPlayer::ReleaseHunterBladeVfx() {
    // The scene's pointer is read directly, since going through HunterBladeVfx could create blades
    // just to destroy them.
    Visuals::HunterBladeVfxController* vfx = scene_.HunterBladeVfx;
    // The scene forgets the blades before they are torn down, so code reached during the teardown
    // cannot find them there. It also makes a second release return early.
    scene_.HunterBladeVfx = nullptr;
    if (!vfx) return;
    Platform::Canvas::Node& node = vfx->GetNode();
    node.SetActive(false);
    node.Destroy();
}

void LayerArenaEffectPlayer::PlayHeavyBlade(bool opponentCast) {
    // This can be the call that creates the blades, as can each blade call below.
    if (auto* vfx = HunterBladeVfx()) vfx->PlayHeavyBlade(opponentCast);
}

void LayerArenaEffectPlayer::PlayDarkBladeThrow(Vector2 source, Vector2 target, Follow tracked) {
    // The callback is moved into the controller, so `tracked` must not be used after this call.
    if (auto* vfx = HunterBladeVfx()) vfx->PlayDarkBladeThrow(source, target, std::move(tracked));
}

void LayerArenaEffectPlayer::PlayMarkExecution(Vector2 centre, float cellSize) {
    if (auto* vfx = HunterBladeVfx()) vfx->PlayMarkExecution(centre, cellSize);
}

void LayerArenaEffectPlayer::PlaySwiftBladeCut(Vector2 at, int32_t identity, float monsterSize, bool sound) {
    // The point is passed on unconverted, so the caller must already have mapped it into the
    // blades' viewport.
    if (auto* vfx = HunterBladeVfx()) vfx->PlaySwiftBladeCut(at, identity, monsterSize, sound);
}

} // namespace Pelloran::Screens::Battle
