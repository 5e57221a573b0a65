#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/records/hit_resolution.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/effects/projectile_shape.h"
#include "visuals/effects/projectile_visual_profile.h"
#include "visuals/effects/star_burst_weave.h"
#include "visuals/effects/starfall_graphic.h"
#include "visuals/effects/tracked_effects.h"

namespace Pelloran::Visuals {

class CombatParticleSystem;
class StarfallPool;

// The steps of a frame that the effects' own pools fill, in the order they advance.
enum class CombatFrameStep : int32_t {
    ImpactBrush = 0,
    Projectiles,
    Weave,
    PathFlames,
    BurnOverlays,
    SwordCasts,
    ImpactSwords,
    RangerRain,
    Starfall,
};
constexpr int32_t CombatFrameStepCount = 9;

// One frame as every pool sees it: real seconds, projectile seconds (real seconds times the projectile
// time scale, never negative), the frame number (-1 for a manual step) and the impact brush's stroke
// budget for the cadence level.
struct CombatFrame {
    float Seconds = 0.0f;
    float ProjectileSeconds = 0.0f;
    int64_t FrameNumber = -1;
    int32_t StrokeBudget = 20;
};

class ICombatEffectPool {
public:
    virtual ~ICombatEffectPool() = default;
    virtual void Advance(CombatParticleSystem& layer, const CombatFrame& frame) = 0;
};

// The battle's single effects layer over one battle screen: pooled image particles and rings, the load
// level by which effects thin themselves, the ids of tracked effects, and the pools of the other
// effects advanced in a fixed order every frame.
class CombatParticleSystem final : public Platform::Canvas::Component {
public:
    static constexpr int32_t MaxProjectiles = 96;
    static constexpr int32_t MaxParticles = 320;
    static constexpr int32_t MaxRings = 32;
    static constexpr int32_t MaxPathFlames = 60;
    static constexpr int32_t MaxBurnOverlays = 56;
    static constexpr int32_t MaxSwordCasts = 18;
    static constexpr int32_t MaxImpactSwords = 24;
    static constexpr float StarfallBurstDuration = 0.38f;
    static constexpr float HeroTrailScale = 1.2f;
    static constexpr float HeroBodyScale = 1.44f;
    static constexpr float RuzezireFlamePlaybackRate = 1.4f;
    static constexpr float RuzezireImpactScale = 1.15f;

    struct ParticleView {
        Platform::Canvas::Node* Rect = nullptr;
        Platform::Canvas::Image* Image = nullptr;
        Platform::Canvas::Outline* Outline = nullptr;
        Platform::Vector2 Velocity;
        Platform::Vector2 Origin;
        float Elapsed = 0.0f;
        float Duration = 0.08f;
        float StartSize = 0.0f;
        Platform::Color Color;
        bool Inward = false;
        bool KeepLength = false;
        bool Active = false;
    };
    struct RingView {
        Platform::Canvas::Node* Rect = nullptr;
        Platform::Canvas::Image* Image = nullptr;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        float StartSize = 0.0f;
        float EndSize = 0.0f;
        Platform::Color Color;
        bool Active = false;
    };

    // The layer among the parent and its descendants (inactive ones too), else a new one over the parent.
    static CombatParticleSystem& GetOrCreate(Platform::Canvas::Node& parent);

    bool IsPlaying(int32_t runtimeId) const { return tracked_.Contains(0, runtimeId); }
    bool IsPlaying(int32_t laneKey, int32_t runtimeId) const { return tracked_.Contains(laneKey, runtimeId); }
    TrackedEffects& Tracked() { return tracked_; }
    const TrackedEffects& Tracked() const { return tracked_; }

    float ProjectileTimeScale() const { return projectileTimeScale_; }
    void SetProjectileTimeScale(float scale) { projectileTimeScale_ = scale; }
    // The scale projectile time runs at: 0 (frozen) for a scale that is not a positive finite number,
    // so a bad scale can never carry NaN or infinity into every pool's clock.
    float ProjectileScale() const {
        return projectileTimeScale_ > 0.0f && projectileTimeScale_ <= std::numeric_limits<float>::max()
                   ? projectileTimeScale_
                   : 0.0f;
    }

    void AdvanceFrame(float seconds, int64_t frameNumber);
    void Advance(float seconds) { AdvanceFrame(seconds, -1); }
    void Update(float unscaledDeltaTime) override;

    void SpawnParticle(Platform::Vector2 position, Platform::Vector2 velocity, Platform::Color color, float size,
                       float duration, bool inward, ProjectileShape shape, float rotation = 0.0f, float width = 0.0f);
    void SpawnRing(Platform::Vector2 position, Platform::Color color, float startSize, float endSize, float duration);
    void Filament(Platform::Vector2 start, Platform::Vector2 end, float width, Platform::Color color, float life);
    // A hidden image centred in the layer (or under the parent given) showing the sprite.
    Platform::Canvas::Image& CreateImage(const char* name, Platform::Canvas::SpriteRef sprite,
                                         Platform::Canvas::Node* parent = nullptr);

    int32_t OrnamentPressure() const;
    int32_t LiveParticles() const {
        return static_cast<int32_t>(particlePool_.size()) - static_cast<int32_t>(freeParticles_.size());
    }
    int32_t LiveRings() const {
        return static_cast<int32_t>(ringPool_.size()) - static_cast<int32_t>(freeRings_.size());
    }
    int32_t ParticlePoolSize() const { return static_cast<int32_t>(particlePool_.size()); }
    int32_t RingPoolSize() const { return static_cast<int32_t>(ringPool_.size()); }
    const ParticleView& Particle(int32_t index) const { return particlePool_[static_cast<size_t>(index)]; }
    const RingView& Ring(int32_t index) const { return ringPool_[static_cast<size_t>(index)]; }
    // The wardrobe ball-style item of slot 0 above the parent when the layer was made (0: none).
    int32_t Regalia() const { return regalia_; }
    Platform::Canvas::Node& Root() const { return GetNode(); }

    // The current position of a moving target in layer coordinates; no value once it cannot be found.
    using TargetResolver = std::function<std::optional<Platform::Vector2>()>;

    // A falling star for the id of lane 0 (or of the lane given): hidden while the elapsed time is
    // negative, then diving for 0.42 s of projectile time onto the target, which the follow function (may
    // be empty) keeps current. Ignored when the key is already in flight.
    void PlayStarfall(int32_t id, Platform::Vector2 target, TargetResolver follow, float elapsed,
                      std::optional<Platform::Color> impactColor, bool critical) {
        PlayStarfall(0, id, target, std::move(follow), elapsed, impactColor, critical);
    }
    void PlayStarfall(int32_t laneKey, int32_t id, Platform::Vector2 target, TargetResolver follow, float elapsed,
                      std::optional<Platform::Color> impactColor, bool critical);
    // Ends the falling star of the key with the simulation's verdict; false when none flies for it.
    bool ResolveStarfall(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                         std::optional<Platform::Vector2> impact = std::nullopt);
    bool ResolveStarfall(int32_t id, Core::Records::HitResolutionKind kind,
                         std::optional<Platform::Vector2> impact = std::nullopt) {
        return ResolveStarfall(0, id, kind, impact);
    }
    // Advances the comets by projectile time and the bursts by real time; the frame does this itself.
    void UpdateStarfall(float seconds);
    static StarfallGraphic& CreateStarfallGraphic(const char* name, Platform::Canvas::Node& parent) {
        return StarfallGraphic::Create(name, parent);
    }
    // The falling stars, made on the first PlayStarfall (none before).
    StarfallPool* Starfall() const { return starfall_; }
    // The flash where a shot touches its target, turned along its travel.
    void SpawnContactFlash(Platform::Vector2 position, Platform::Vector2 travel, Platform::Color color, bool critical);
    // The scatter of a shot that fades without hitting.
    void ScatterMiss(Platform::Vector2 position, Platform::Vector2 forward, float size, Platform::Color color,
                     Platform::Color accent);

    // One star-burst weave burst at the current load level; the weave is made on the first call.
    void Burst(Visuals::StarBurstWeave::Kind kind, Platform::Vector2 point, Platform::Color tint,
               Platform::Vector2 from, bool twin);
    Visuals::StarBurstWeave* Weave() const { return weave_; }

    // The pool that advances at a step; the layer keeps it for its life.
    void Install(CombatFrameStep step, std::unique_ptr<ICombatEffectPool> pool);
    // The pool installed at a step, or none.
    ICombatEffectPool* Installed(CombatFrameStep step) const { return pools_[static_cast<size_t>(step)].get(); }
    // The impact brush's stroke budget at the cadence level: 20, 14 at level 1, 8 at level 2.
    static int32_t StrokeBudget(int32_t cadenceLevel);

    // Diagnostic counters that the hero accents keep.
    int32_t PresentedAccents() const { return presentedAccents_; }
    void SetPresentedAccents(int32_t value) { presentedAccents_ = value; }
    int32_t StarLightPlays() const { return starLightPlays_; }
    void SetStarLightPlays(int32_t value) { starLightPlays_ = value; }
    int32_t OutfitBursts() const { return outfitBursts_; }
    void SetOutfitBursts(int32_t value) { outfitBursts_ = value; }
    // The hit accents' count: the engine frame it belongs to (-1 before the first) and the accents started in it.
    int64_t AccentFrame() const { return accentFrame_; }
    int32_t Accents() const { return accents_; }
    void SetAccentCount(int64_t frame, int32_t accents) {
        accentFrame_ = frame;
        accents_ = accents;
    }

    // The painted (or authored) sprite of a shape; painted sprites are made once per graphics device.
    static Platform::Canvas::SpriteRef GetSprite(ProjectileShape shape);
    // Paints at most one missing signature silhouette.
    static void WarmOneSilhouette();
    static int32_t NextMask();
    static bool HasPaintedSprite(ProjectileShape shape);

    // The two Taiji shot looks, alternating with the parity of the shot's runtime id.
    static ProjectileVisualProfile ResolveTaijiBalancedProfile(int32_t runtimeId);
    static ProjectileVisualProfile ResolveTaijiCloudHandsProfile(int32_t runtimeId);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    CombatParticleSystem() = default;
    void AdvanceParticles(float dt);
    void AdvanceRings(float dt);
    void ReleaseParticle(ParticleView& view, int32_t index);
    void Step(CombatFrameStep step, const CombatFrame& frame);

    std::vector<ParticleView> particlePool_;
    std::vector<int32_t> freeParticles_;
    std::vector<RingView> ringPool_;
    std::vector<int32_t> freeRings_;
    std::array<std::unique_ptr<ICombatEffectPool>, CombatFrameStepCount> pools_;
    TrackedEffects tracked_;
    // Owned by their install slots (the weave by its node).
    StarfallPool* starfall_ = nullptr;
    Visuals::StarBurstWeave* weave_ = nullptr;
    float projectileTimeScale_ = 1.0f;
    int32_t regalia_ = 0;
    int32_t presentedAccents_ = 0;
    int32_t starLightPlays_ = 0;
    int32_t outfitBursts_ = 0;
    int64_t accentFrame_ = -1;
    int32_t accents_ = 0;
};

} // namespace Pelloran::Visuals
