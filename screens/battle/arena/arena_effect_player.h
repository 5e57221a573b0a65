/*
 * Separates deciding which arena effect to show from drawing it. Presentation code such as the
 * damage presenter holds only the abstract interface and passes points, ids and flags through it,
 * while the layer player forwards them to the systems the scene holds. Moving targets are passed
 * as callbacks that give a position or nothing, so an effect can follow an enemy without knowing
 * about lanes or snapshots. The layer player owns none of those systems; it shares them with
 * whatever else uses the scene.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/profile/player_profile.h"
#include "core/records/damage_applied_event.h"
#include "core/records/hit_resolution.h"
#include "core/records/projectile_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "visuals/balls/battle_unit_presentation_policy.h"

namespace Pelloran::Core::Units {
// A forward declaration is enough, because units pass through this header only as pointers.
class UnitDefinition;
}

namespace Pelloran::Visuals {
class CombatParticleSystem;
class HunterBladeVfxController;
} // namespace Pelloran::Visuals

namespace Pelloran::Platform::Canvas {
// Only a pointer to the node appears here, as the viewport function's return type, so the full
// class is not needed.
class Node;
}

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class PvpArenaScene;

// The effect calls of the arena's shot, hit and hunter-blade presentation. Shots are keyed by (lane key,
// id) on the shared effects layer; shot and hit points are root-local, hunter-blade points are in the
// blades' viewport. The layer player plays them for real; tests record them.
class IArenaEffectPlayer {
public:
    using Follow = std::function<std::optional<Platform::Vector2>()>;
    using Color = Platform::Color;
    using Vector2 = Platform::Vector2;
    using UnitDefinition = Core::Units::UnitDefinition;

    // Virtual so that deleting an implementation through an interface pointer runs its own
    // destructor.
    virtual ~IArenaEffectPlayer() = default;

    // Without the effects layer the hit cues are skipped (numbers, cuts and sounds are not).
    virtual bool HasLayer() const = 0;

    // `impact` may be empty, for a shot that resolves without a known point.
    virtual void ResolveProjectile(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                                   std::optional<Vector2> impact) = 0;
    // `follow` is a callback that may return no position, for instance when its target is gone, so
    // implementations must handle an empty answer as well as the fixed `impact`.
    virtual void PlayStarfall(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                              std::optional<Color> color, bool critical) = 0;
    virtual void PlayRangerRain(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                                std::optional<Color> color, bool critical) = 0;
    // A shot started with a lane key and id is addressed by the same pair in ResolveProjectile, so
    // callers must keep both.
    virtual void PlayAimedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank, Vector2 origin,
                               Vector2 aim, float travelSeconds, bool critical, bool waitForResolution, float elapsed,
                               bool own) = 0;
    virtual void PlayAimedTaiji(int32_t laneKey, int32_t id, int32_t rank, Vector2 origin, Vector2 aim,
                                float travelSeconds, bool critical, Visuals::TaijiProjectileMode mode,
                                bool waitForResolution, float elapsed, std::optional<Color> color, bool own) = 0;
    // Takes the finished resolution record together with both end points, where ResolveProjectile
    // takes only a kind and an optional impact for a shot named by its key.
    virtual void ReplayResolvedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank,
                                    Vector2 origin, Vector2 target,
                                    const Core::Records::ProjectileResolutionSnapshot& hit,
                                    Visuals::TaijiProjectileMode mode, bool own) = 0;
    // The exception to the keying by lane and id: only the source's runtime id is given.
    virtual void PlayBasicVolley(int32_t sourceRuntimeId, float spawnAt) = 0;

    // The presenter calls this for hits that kill or are critical, with `killed` telling the two
    // apart; a critical hit that also kills arrives once, with `killed` true.
    virtual void PlayDamageAccent(Vector2 at, Color hue, bool killed) = 0;
    virtual void PlayBorrowForceStrike(Vector2 at) = 0;
    virtual void PlayRuzezireIgnition(Vector2 at) = 0;
    // The points run from the start of the path to its end. There may be fewer than the sample
    // count, or none, because unavailable points are left out. Both views borrow the caller's
    // memory, so an implementation must copy what it wants to keep.
    virtual void PlayRuzezirePathInferno(std::span<const Vector2> path, std::string_view pathKey, bool audible) = 0;
    // `target` may be called long after the hit and must not rely on the event still existing. An
    // empty `color` means the source unit could not be resolved.
    virtual void PlayConfirmedSword(Follow target, bool critical, std::optional<Color> color,
                                    std::optional<Vector2> confirmedPoint, bool audible) = 0;
    // The presenter passes the full ability id, having tested only its prefix, so an
    // implementation can still tell the variants apart.
    virtual void PlayMoonfanConstellation(Vector2 at, std::string_view abilityId) = 0;
    // There is no audible flag because the presenter plays the sound itself, and only for the
    // local player.
    virtual void PlayEliteShieldBreak(Vector2 at) = 0;
    // The event is borrowed from the snapshot, so an implementation should copy the fields it
    // needs beyond the call.
    virtual void ShowDamageNumber(const Core::Records::DamageAppliedEvent& value, Vector2 at,
                                  Core::Profile::DamageNumberDisplayMode mode) = 0;

    virtual void PlayHeavyBlade(bool opponentCast) = 0;
    // The source and target are fixed points, while `tracked` can report where the target is later
    // on.
    virtual void PlayDarkBladeThrow(Vector2 source, Vector2 target, Follow tracked) = 0;
    virtual void PlayMarkExecution(Vector2 centre, float cellSize) = 0;
    // The presenter builds `identity` from the player id and the target's runtime id, so the
    // player is part of it and not just the enemy.
    virtual void PlaySwiftBladeCut(Vector2 at, int32_t identity, float monsterSize, bool sound) = 0;
};

// Plays on the scene's effects layer, damage numbers and hunter blades. The blades are made on first
// use over the viewport and kept in the scene until released.
class LayerArenaEffectPlayer final : public IArenaEffectPlayer {
public:
    // The viewport is asked for when the blades are first needed.
    LayerArenaEffectPlayer(PvpArenaScene& scene, std::function<Platform::Canvas::Node*()> hunterBladeViewport);

    // True exactly while the scene has a particle layer, so the answer can change between calls
    // and should not be cached.
    bool HasLayer() const override;
    void ResolveProjectile(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                           std::optional<Vector2> impact) override;
    void PlayStarfall(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                      std::optional<Color> color, bool critical) override;
    void PlayRangerRain(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                        std::optional<Color> color, bool critical) override;
    void PlayAimedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank, Vector2 origin,
                       Vector2 aim, float travelSeconds, bool critical, bool waitForResolution, float elapsed,
                       bool own) override;
    void PlayAimedTaiji(int32_t laneKey, int32_t id, int32_t rank, Vector2 origin, Vector2 aim, float travelSeconds,
                        bool critical, Visuals::TaijiProjectileMode mode, bool waitForResolution, float elapsed,
                        std::optional<Color> color, bool own) override;
    void ReplayResolvedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank, Vector2 origin,
                            Vector2 target, const Core::Records::ProjectileResolutionSnapshot& hit,
                            Visuals::TaijiProjectileMode mode, bool own) override;
    void PlayBasicVolley(int32_t sourceRuntimeId, float spawnAt) override;
    void PlayDamageAccent(Vector2 at, Color hue, bool killed) override;
    void PlayBorrowForceStrike(Vector2 at) override;
    void PlayRuzezireIgnition(Vector2 at) override;
    void PlayRuzezirePathInferno(std::span<const Vector2> path, std::string_view pathKey, bool audible) override;
    void PlayConfirmedSword(Follow target, bool critical, std::optional<Color> color,
                            std::optional<Vector2> confirmedPoint, bool audible) override;
    void PlayMoonfanConstellation(Vector2 at, std::string_view abilityId) override;
    void PlayEliteShieldBreak(Vector2 at) override;
    // Depends on the scene's damage number system and not on HasLayer.
    void ShowDamageNumber(const Core::Records::DamageAppliedEvent& value, Vector2 at,
                          Core::Profile::DamageNumberDisplayMode mode) override;
    // The four blade calls share the lazily made controller and do nothing when none can be had.
    void PlayHeavyBlade(bool opponentCast) override;
    void PlayDarkBladeThrow(Vector2 source, Vector2 target, Follow tracked) override;
    void PlayMarkExecution(Vector2 centre, float cellSize) override;
    void PlaySwiftBladeCut(Vector2 at, int32_t identity, float monsterSize, bool sound) override;

    // The blades, made on first use; none without a viewport.
    Visuals::HunterBladeVfxController* HunterBladeVfx();
    // Deactivates and destroys the blades and forgets them.
    void ReleaseHunterBladeVfx();

private:
    // The scene must outlive this player. Its system pointers are looked up on each call, so they
    // may be set, replaced or cleared in between.
    PvpArenaScene& scene_;
    // May be empty, in which case no blades are created, though blades already in the scene are
    // still used. It is called only while the scene has none, which includes the first use after a
    // release.
    std::function<Platform::Canvas::Node*()> viewport_;
};

} // namespace Pelloran::Screens::Battle
