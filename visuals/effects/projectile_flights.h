#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/hit_resolution.h"
#include "core/records/projectile_snapshot.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"
#include "visuals/balls/battle_unit_presentation_policy.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/impact_brush.h"
#include "visuals/effects/projectile_visual_profile.h"
#include "visuals/effects/tracked_effects.h"

namespace Pelloran::Visuals {

// One pooled shot of the effects layer.
struct ProjectileView {
    int32_t Outfit = 0;
    int32_t RuntimeId = 0;
    // The lane the id belongs to: ids are unique only within a lane.
    int32_t LaneKey = 0;
    Platform::Canvas::Node* Rect = nullptr;
    Platform::Canvas::Image* Image = nullptr;
    Platform::Canvas::Outline* Outline = nullptr;
    Platform::Canvas::Node* CounterpartRect = nullptr;
    Platform::Canvas::Image* CounterpartImage = nullptr;
    Platform::Canvas::Outline* CounterpartOutline = nullptr;
    std::function<Platform::Vector2()> Target;
    Platform::Vector2 Start;
    Platform::Vector2 LastTarget;
    float Elapsed = 0.0f;
    float Duration = 0.0f;
    float TrailTimer = 0.0f;
    uint64_t Sequence = 0;
    int32_t StarRank = 1;
    bool Critical = false;
    ProjectileVisualProfile Profile;
    Platform::Color ImpactColor;
    TaijiProjectileMode TaijiMode = TaijiProjectileMode::None;
    bool StraightLine = false;
    int64_t LaunchFrame = 0;
    bool WaitForResolution = false;
    bool ScatterOnArrival = false;
    bool Active = false;

    float FlightScale() const { return StraightLine ? CombatParticleSystem::HeroTrailScale : 1.0f; }
    float TrailSize() const { return Profile.Size() * FlightScale(); }
    float FlightSize() const { return Profile.Size() * (StraightLine ? CombatParticleSystem::HeroBodyScale : 1.0f); }
};

class ProjectileFlights;

// The shared mesh over which straight shots are etched as comets; a rebuild asks its owner to paint.
class CometEtching final : public Platform::Canvas::Graphic {
public:
    // "EnamelWake" stretched over the parent, taking no input.
    static CometEtching& Create(Platform::Canvas::Node& parent, ProjectileFlights* owner);
    ProjectileFlights* Owner() const { return owner_; }

    // An eight-sided soft lozenge: 9 vertices, 8 triangles fanned from the centre.
    static void Petal(Platform::Canvas::Mesh& mesh, Platform::Vector2 pos, Platform::Vector2 forward,
                      Platform::Vector2 right, Platform::Color inside, Platform::Color edge);
    // A four-triangle kite from point to point + tail: 5 vertices.
    static void Plume(Platform::Canvas::Mesh& mesh, Platform::Vector2 point, Platform::Vector2 tail,
                      Platform::Vector2 side, Platform::Color inner, Platform::Color outer, float bend);

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    CometEtching() = default;
    ProjectileFlights* owner_ = nullptr;
};

// What the shot road hands to the falling stars: the contact flash of a straight hit, the scatter of a
// miss, and the verdict on a falling star of a tracked id.
class IStarfallShots {
public:
    virtual ~IStarfallShots() = default;
    virtual void SpawnContactFlash(CombatParticleSystem& layer, Platform::Vector2 at, Platform::Vector2 travel,
                                   Platform::Color impactColor, bool critical) = 0;
    virtual void ScatterMiss(CombatParticleSystem& layer, Platform::Vector2 at, Platform::Vector2 direction, float size,
                             Platform::Color color, Platform::Color accent) = 0;
    virtual void ResolveStarfall(CombatParticleSystem& layer, int32_t laneKey, int32_t id,
                                 Core::Records::HitResolutionKind kind,
                                 std::optional<Platform::Vector2> impactPoint) = 0;
};

// What the shot road hands to the impacts: the flare, Taiji and standard impacts of a hit, and the
// verdict on a falling ranger strike of a tracked id.
class IShotImpacts {
public:
    virtual ~IShotImpacts() = default;
    virtual void FlareImpact(CombatParticleSystem& layer, const ProjectileView& view) = 0;
    virtual void TaijiImpact(CombatParticleSystem& layer, Platform::Vector2 at, TaijiProjectileMode mode,
                             bool critical) = 0;
    virtual void StandardImpact(CombatParticleSystem& layer, Platform::Vector2 at,
                                const ProjectileVisualProfile& profile, int32_t starRank, bool critical,
                                std::optional<Platform::Color> impactColor) = 0;
    virtual void ResolveRangerStrike(CombatParticleSystem& layer, int32_t laneKey, int32_t id,
                                     Core::Records::HitResolutionKind kind,
                                     std::optional<Platform::Vector2> impactPoint) = 0;
};

// What the shot road hands to the hero accents: the enamel trail of a shot and the outfit engraving of
// a critical own hit.
class IShotAccents {
public:
    virtual ~IShotAccents() = default;
    virtual void EnamelTrail(CombatParticleSystem& layer, const ProjectileView& view, Platform::Vector2 at,
                             Platform::Vector2 along, int32_t load) = 0;
    virtual void Engrave(CombatParticleSystem& layer, Platform::Vector2 at, int32_t outfit, bool full) = 0;
};

// The projectile pool of one effects layer: every hero shot from launch to impact, scatter or eviction.
// Shots are tracked by (lane key, id) in the layer's tracked set while they fly; a shot that waits for
// its verdict holds at its target until ResolveProjectile ends it, or the tracked set lets its id go.
class ProjectileFlights final : public ICombatEffectPool, public ITrackedEffectOwner {
public:
    static constexpr int32_t RecentVolleyCount = 64;

    // The layer's projectile pool, installed on first use.
    static ProjectileFlights& Of(CombatParticleSystem& layer);
    explicit ProjectileFlights(CombatParticleSystem& layer);

    // The layer's own falling stars until another is set.
    void SetStarfall(IStarfallShots* hooks) { starfall_ = hooks; }
    void SetImpacts(IShotImpacts* hooks) { impacts_ = hooks; }
    void SetAccents(IShotAccents* hooks) { accents_ = hooks; }
    IShotAccents* Accents() const { return accents_; }

    void PlayBasicVolley(int32_t sourceId, float spawnTime);
    void PlayProjectile(int32_t runtimeId, const Core::Units::UnitDefinition* definition, int32_t starRank,
                        Platform::Vector2 source, const std::function<Platform::Vector2()>& target, float seconds,
                        bool critical, bool waitForResolution, float elapsed, int32_t laneKey = 0);
    void PlayAimedShot(int32_t runtimeId, const Core::Units::UnitDefinition* definition, int32_t starRank,
                       Platform::Vector2 source, Platform::Vector2 target, float seconds, bool critical,
                       bool waitForResolution, float elapsed, bool own, int32_t laneKey = 0);
    void PlayTaijiCloudHandsProjectile(int32_t runtimeId, int32_t starRank, Platform::Vector2 source,
                                       const std::function<Platform::Vector2()>& target, float seconds, bool critical,
                                       int32_t laneKey = 0);
    void PlayTaijiProjectile(int32_t runtimeId, int32_t starRank, Platform::Vector2 source,
                             const std::function<Platform::Vector2()>& target, float seconds, bool critical,
                             TaijiProjectileMode mode, bool wait, float elapsed,
                             std::optional<Platform::Color> impactColor, int32_t laneKey = 0);
    void PlayAimedTaiji(int32_t runtimeId, int32_t starRank, Platform::Vector2 source, Platform::Vector2 target,
                        float seconds, bool critical, TaijiProjectileMode mode, bool wait, float elapsed,
                        std::optional<Platform::Color> impactColor, bool own, int32_t laneKey = 0);
    void PlayProjectileWithProfile(int32_t runtimeId, const ProjectileVisualProfile& profile, int32_t starRank,
                                   bool critical, TaijiProjectileMode mode, bool wait, bool scatterOnArrival,
                                   Platform::Vector2 source, Platform::Vector2 target, float seconds, float elapsed,
                                   std::optional<Platform::Color> impactColor, bool own, int32_t laneKey = 0);
    void ReplayResolvedShot(int32_t id, const Core::Units::UnitDefinition* definition, int32_t rank,
                            Platform::Vector2 source, Platform::Vector2 target,
                            const Core::Records::ProjectileResolutionSnapshot& hit, TaijiProjectileMode mode, bool own,
                            int32_t laneKey = 0);
    // An untracked curved flight that ends by itself on arrival, with the Taiji impact or the standard
    // impact without impact colour.
    void PlaySyntheticProjectile(Platform::Vector2 source, Platform::Vector2 target,
                                 const ProjectileVisualProfile& look, int32_t rank, float duration,
                                 TaijiProjectileMode mode);
    bool ResolveProjectile(int32_t runtimeId, Core::Records::HitResolutionKind kind,
                           std::optional<Platform::Vector2> impactPoint,
                           const Core::Records::ProjectileResolutionSnapshot* unseenShot, int32_t laneKey = 0);

    // Appends the comets of the straight shots in flight, in pool order.
    void PaintComets(Platform::Canvas::Mesh& mesh) const;

    int32_t PoolSize() const { return static_cast<int32_t>(pool_.size()); }
    const ProjectileView& View(int32_t index) const { return pool_[static_cast<size_t>(index)]; }
    int32_t ActiveCount() const;
    ImpactBrush* ContactBrush() const { return contactBrush_; }
    CometEtching* EnamelWake() const { return enamelWake_; }

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;
    void EndUnresolved(int32_t laneKey, int32_t id) override;

private:
    ProjectileView& AcquireProjectile();
    void ConfigureTaijiCounterpart(ProjectileView& view, float rankScale, bool critical);
    void SpawnTaijiLaunch(Platform::Vector2 position, TaijiProjectileMode mode);
    void UpdateProjectiles(float dt, int64_t frameNumber);
    void SpawnTaijiTrail(const ProjectileView& view, Platform::Vector2 position, Platform::Vector2 v);
    void CompleteProjectileImpact(ProjectileView& view);
    void DissipateProjectile(ProjectileView& view);
    void Release(ProjectileView& view);
    ImpactBrush& Brush();
    ProjectileView* Find(int32_t laneKey, int32_t id);

    CombatParticleSystem* layer_;
    std::vector<ProjectileView> pool_;
    uint64_t shotSequence_ = 0;
    std::array<std::pair<int32_t, float>, RecentVolleyCount> recentVolleys_{};
    int32_t nextVolley_ = 0;
    ImpactBrush* contactBrush_ = nullptr;
    CometEtching* enamelWake_ = nullptr;
    IStarfallShots* starfall_ = nullptr;
    IShotImpacts* impacts_ = nullptr;
    IShotAccents* accents_ = nullptr;
};

} // namespace Pelloran::Visuals
