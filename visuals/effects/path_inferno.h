#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/path_flame_plume_graphic.h"
#include "visuals/effects/path_inferno_timeline.h"
#include "visuals/effects/ruzezire_path_flame_ribbon_graphic.h"
#include "visuals/effects/ruzezire_path_flame_style.h"

namespace Pelloran::Visuals {

// The fire hero's burning path: a flame front runs the whole enemy path, holds, and dies out, while
// embers rise from the part it has lit. Each burning takes a pooled view of four ribbons and a plume
// graphic drawn below the enemies; a path that burns, or burned less than 0.4 s ago, is not lit again.
class PathInferno final : public ICombatEffectPool {
public:
    static constexpr int32_t MaxPathFlames = CombatParticleSystem::MaxPathFlames;
    static constexpr float RuzezireFlamePlaybackRate = CombatParticleSystem::RuzezireFlamePlaybackRate;
    static constexpr float RearmSeconds = 0.4f;
    static constexpr float MaxEmberCredit = 4.0f;
    static constexpr float SmoothingReach = 18.0f;
    // Two points nearer than this (squared) count as the same point of a keyless path.
    static constexpr float SamePointSquared = 0.1f;

    struct PathFlameView {
        std::vector<Platform::Vector2> Path;
        std::vector<Platform::Vector2> FlamePath;
        std::vector<Platform::Vector2> PathScratch;
        std::vector<float> Distances;
        float PathLength = 0.0f;
        float EmberCredit = 0.0f;
        Platform::Canvas::Node* Root = nullptr;
        RuzezirePathFlameRibbonGraphic* GlowFlame = nullptr;
        RuzezirePathFlameRibbonGraphic* OuterFlame = nullptr;
        RuzezirePathFlameRibbonGraphic* MainFlame = nullptr;
        RuzezirePathFlameRibbonGraphic* CoreFlame = nullptr;
        PathFlamePlumeGraphic* Plumes = nullptr;
        PathInfernoTimeline Timeline{
            PathInfernoTimeline::DefaultPropagationSeconds, PathInfernoTimeline::DefaultHoldSeconds,
            PathInfernoTimeline::DefaultExtinguishSeconds, PathInfernoTimeline::DefaultFrontSoftness};
        // Empty: a burning without a key, told apart by its points.
        std::string PathKey;
        float RearmRemaining = 0.0f;
        Platform::Canvas::CanvasGroup* Group = nullptr;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        bool Active = false;
    };

    // The layer's path inferno, installed on first use.
    static PathInferno& Of(CombatParticleSystem& layer);
    explicit PathInferno(CombatParticleSystem& layer);
    ~PathInferno() override;
    PathInferno(const PathInferno&) = delete;
    PathInferno& operator=(const PathInferno&) = delete;

    // Lights the path (walking order, layer units) unless the same path burns or is re-arming. An empty
    // key tells paths apart by their points.
    void PlayRuzezirePathInferno(std::span<const Platform::Vector2> pathPoints, std::string_view pathKey, bool audible);
    void SpawnPathFlame(std::span<const Platform::Vector2> pathPoints, std::string_view pathKey);
    void UpdatePathFlames(float deltaSeconds);
    // Puts out every burning at once; each then re-arms as usual.
    void ReleasePathFlames();

    // The render path: three passes that pull each interior point toward its neighbours, never more than
    // 18 units from the caller's point; the ends stay.
    static void BuildFlameRenderPath(std::span<const Platform::Vector2> source,
                                     std::vector<Platform::Vector2>& smoothed, std::vector<Platform::Vector2>& scratch);

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;

    RuzezirePathFlameStyle& Style() { return ruzezirePathFlameStyle_; }
    int32_t ActivePathFlameCount() const;
    int32_t CreatedPathFlameCount() const { return static_cast<int32_t>(pathFlamePool_.size()); }
    const std::vector<PathFlameView>& Views() const { return pathFlamePool_; }

private:
    PathFlameView* AcquirePathFlame();
    void CreatePathFlame(int32_t index);
    RuzezirePathFlameRibbonGraphic& CreateRibbonGraphic(const char* name, Platform::Canvas::Node& parent);
    bool IsDuplicate(std::span<const Platform::Vector2> pathPoints, std::string_view pathKey) const;
    static void SetPathReveal(PathFlameView& view);
    void SpawnEmber(const PathFlameView& view);
    static void ReleasePathFlame(PathFlameView& view);

    CombatParticleSystem& layer_;
    RuzezirePathFlameStyle ruzezirePathFlameStyle_;
    std::vector<PathFlameView> pathFlamePool_;
};

} // namespace Pelloran::Visuals
