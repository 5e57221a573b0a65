#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Visuals {

// The flickering fire over burning targets: five flame sprites that either stay where they started or
// follow a target by its key, refreshed for as long as the caller keeps burning it. At most 56 burn at
// once; a start beyond that is refused, while refreshes of tracked ones still work.
class BurnOverlays final : public ICombatEffectPool {
public:
    static constexpr int32_t BurnOverlayLimit = CombatParticleSystem::MaxBurnOverlays;
    static constexpr float MinimumSeconds = 0.18f;

    using TargetResolver = CombatParticleSystem::TargetResolver;

    struct BurnOverlayView {
        int32_t TargetKey = 0;
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* BackFlame = nullptr;
        Platform::Canvas::Image* LeftFlame = nullptr;
        Platform::Canvas::Image* RightFlame = nullptr;
        Platform::Canvas::Image* CrownFlame = nullptr;
        Platform::Canvas::Image* CoreFlame = nullptr;
        Platform::Canvas::CanvasGroup* Group = nullptr;
        TargetResolver ResolveTarget;
        Platform::Vector2 LastPosition;
        float Elapsed = 0.0f;
        float Remaining = 0.0f;
        float BurstRemaining = 0.0f;
        bool Tracked = false;
        bool Active = false;
    };

    // The layer's burn overlays, installed on first use.
    static BurnOverlays& Of(CombatParticleSystem& layer);
    explicit BurnOverlays(CombatParticleSystem& layer);

    // A fixed burn at a point under a fresh negative key; its sparks fly even when the overlay is refused.
    void PlayRuzezireBurningTarget(Platform::Vector2 position, bool burst);
    // Starts or refreshes the burn that follows the target of a positive key; sparks only when it plays.
    bool PlayRuzezireBurningTargetTracked(int32_t targetKey, TargetResolver resolveTarget, bool burst,
                                          float durationSeconds);
    bool PlayBurnOverlay(int32_t targetKey, TargetResolver resolveTarget, bool burst, float durationSeconds,
                         bool tracked);
    void SpawnRuzezireSparks(Platform::Vector2 position, bool burst);
    void UpdateBurnOverlays(float dt);

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;

    int32_t ActiveBurnOverlayCount() const;
    int32_t CreatedBurnOverlayCount() const { return static_cast<int32_t>(burnOverlayPool_.size()); }
    const std::vector<BurnOverlayView>& Views() const { return burnOverlayPool_; }
    // The overlay that follows the key, or none.
    const BurnOverlayView* TrackedBurn(int32_t targetKey) const;
    int32_t NextTransientBurnKey() const { return nextTransientBurnKey_; }

private:
    BurnOverlayView* Acquire();
    int32_t FindTracked(int32_t targetKey) const;
    void Create(int32_t index);
    void Release(BurnOverlayView& view);

    CombatParticleSystem& layer_;
    std::vector<BurnOverlayView> burnOverlayPool_;
    // Target key and pool index of each tracked overlay, reserved at the cap so a start never allocates.
    std::vector<std::pair<int32_t, int32_t>> trackedBurns_;
    int32_t nextTransientBurnKey_ = -1;
};

} // namespace Pelloran::Visuals
