#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/hit_resolution.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/starfall_graphic.h"
#include "visuals/effects/tracked_effects.h"

namespace Pelloran::Visuals {

// The falling stars of one effects layer: comets that dive onto their targets in the last 0.42 s of a
// shot and the bursts where they land. Comets and burst graphics are made on demand and reused; the
// tracked-effect registry's cap and age-out free a comet whose verdict never comes.
class StarfallPool final : public ICombatEffectPool, public ITrackedEffectOwner {
public:
    static constexpr float DiveSeconds = 0.42f;
    static constexpr float PaintedCoreWidth = 36.0f;
    static constexpr float PaintedCoreHeight = 40.0f;
    static constexpr float AuthoredCoreSide = 142.0f;
    static constexpr const char* CometSpritePath = "CombatEffects/StarfallComet";

    using Follower = CombatParticleSystem::TargetResolver;

    struct CometView {
        Platform::Canvas::Node* Root = nullptr;
        StarfallGraphic* Tail = nullptr;
        Platform::Canvas::Image* Core = nullptr;
        Platform::Vector2 CoreSize;
        Follower Follow;
        Platform::Vector2 Target;
        Platform::Vector2 Approach;
        float Age = 0.0f;
        float Phase = 0.0f;
        bool Reserved = false;
        Platform::Color ImpactColor;
        bool Critical = false;
        int32_t Lane = 0;
        int32_t Id = 0;
    };

    explicit StarfallPool(CombatParticleSystem& layer);
    ~StarfallPool() override;

    // False when the key is already in flight (or refused) and nothing started.
    bool Play(int32_t laneKey, int32_t id, Platform::Vector2 target, Follower follow, float elapsed,
              std::optional<Platform::Color> impactColor, bool critical);
    // False when no falling star flies for the key.
    bool Resolve(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                 std::optional<Platform::Vector2> impact);
    void UpdateStarfall(float seconds, float projectileSeconds);

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;
    void EndUnresolved(int32_t laneKey, int32_t id) override;

    // Places a comet for its age: hidden while waiting, then diving from Approach onto Target.
    static void PositionStarfall(CometView& comet);
    // The variation of an id: equal for ids equal modulo 11.
    static float PhaseOf(int32_t id);
    static Platform::Vector2 ApproachOf(float phase);

    const std::vector<CometView>& Comets() const { return comets_; }
    const std::vector<StarfallGraphic*>& Bursts() const { return bursts_; }
    const CometView* Find(int32_t laneKey, int32_t id) const;
    int32_t Flying() const;

private:
    CometView* FindMutable(int32_t laneKey, int32_t id);
    CometView& TakeComet();
    void Free(CometView& comet);
    void ResolveComet(CometView& comet, Core::Records::HitResolutionKind kind, std::optional<Platform::Vector2> impact);

    CombatParticleSystem& layer_;
    std::vector<CometView> comets_;
    std::vector<StarfallGraphic*> bursts_;
};

} // namespace Pelloran::Visuals
