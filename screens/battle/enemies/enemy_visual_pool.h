#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/lane_orientation.h"
#include "core/records/enemy_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"
#include "screens/battle/enemies/runtime_id_table.h"

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class EnemyHealthRows;
class EnemyHitShieldBadge;
class EnemyOmenBand;
class EnemySkyCues;
class EnemySlowSigil;
class MonsterMotion;

// Where one bound enemy stood on the path in the last bound list.
struct PathSample {
    int32_t RuntimeId = 0;
    int32_t SegmentIndex = 0;
    int64_t PathProgressFixed = 0;
};

// Orders enemy snapshots front first: further along the path first, equal progress by smaller id.
struct FrontFirst {
    static const FrontFirst Instance;
    // Negative when a goes before b, positive when after, 0 when neither.
    static int32_t Compare(const Core::Records::EnemySnapshot& a, const Core::Records::EnemySnapshot& b);
    bool operator()(const Core::Records::EnemySnapshot* a, const Core::Records::EnemySnapshot* b) const {
        return Compare(*a, *b) < 0;
    }
};

// One pooled monster on a PvP lane with its overlays.
struct EnemyView {
    int32_t RuntimeId = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> Root;
    Platform::Canvas::Ref<Platform::Canvas::Image> Body;
    Platform::Canvas::Ref<Platform::Canvas::Image> OriginRing;
    Platform::Canvas::Ref<MonsterMotion> Motion;
    Platform::Canvas::SpriteRef StandingSprite;
    Platform::Canvas::SpriteRef StrideSprite;
    float Facing = 1.0f;
    int64_t GaitPathStep = -1;
    Platform::Canvas::Ref<Platform::Canvas::Text> HpText;
    EnemyOmenBand* Band = nullptr;
    Platform::Vector2 Footprint{1.0f, 1.0f};
    Platform::Canvas::Ref<EnemyHitShieldBadge> Shield;
    Platform::Canvas::Ref<EnemySkyCues> SkyCues;
    Platform::Canvas::Ref<EnemySlowSigil> SlowSigil;
    Platform::Canvas::Ref<Platform::Canvas::Text> ClusterCount;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
    float LastHp = 0.0f;
    float FlashSeconds = 0.0f;
    Platform::Color BaseColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool Active = false;
    bool HasPosition = false;
    double CurrentPathProgressFixed = 0.0;
    int64_t TargetPathProgressFixed = 0;
    double BlendStartProgressFixed = 0.0;
    float BlendElapsed = 0.0f;
    Platform::Vector2 CurrentNormalizedPosition;
};

// The monsters walking one PvP lane: a pool of pre-built views bound to the lane's enemy list on each
// accepted frame and glided along the lane path between frames. It only presents; a list that breaks
// the match contract is refused with an exception, never repaired.
//
// On the canonical PvP path every list is checked, the pool grows on demand and the health numbers sit
// on their own foreground layer; on any other path it keeps its views and shows the most important
// enemies.
class EnemyVisualPool {
public:
    static constexpr int32_t DefaultCapacity = 36;
    static constexpr int32_t MaxPresentationEnemiesPerLane = 256;
    static constexpr int32_t LastPositionCacheCapacity = 512;
    static constexpr float PositionBlendSeconds = 0.1f;

    using Snapshot = Core::Records::EnemySnapshot;
    using Snapshots = std::vector<Snapshot>;
    using PathEvaluator = Core::Maps::BattlePathEvaluator;
    using SpriteResolver = std::function<Platform::Canvas::SpriteRef(const std::string& enemyId)>;
    using ColorResolver = std::function<Platform::Color(const std::string& enemyId)>;

    // `parent` is the lane's enemy layer; the views are built inside it.
    EnemyVisualPool(Platform::Canvas::Node* parent, std::shared_ptr<const PathEvaluator> pathEvaluator,
                    Core::Maps::LaneOrientation orientation, SpriteResolver standingSprite = {},
                    ColorResolver color = {}, int32_t capacity = DefaultCapacity, SpriteResolver strideSprite = {});
    ~EnemyVisualPool();
    EnemyVisualPool(const EnemyVisualPool&) = delete;
    EnemyVisualPool& operator=(const EnemyVisualPool&) = delete;

    // The battle clock of the lane snapshot bound next, -1 without one.
    float BattleSeconds = -1.0f;
    // The battle screen's damage numbers, which the health numbers make room for; may be absent.
    Platform::Canvas::Ref<Visuals::DamageNumberSystem> Numbers;

    // Binds the lane's enemy list (may be absent).
    void Bind(const Snapshots* snapshots);
    void Bind(const Snapshots& snapshots) { Bind(&snapshots); }
    // The checks of Bind, changing nothing.
    void PreflightBind(const Snapshots* snapshots) const;
    void PreflightBind(const Snapshots& snapshots) const { PreflightBind(&snapshots); }
    static void ValidateCanonicalSnapshotInputs(const Snapshots* snapshots, const PathEvaluator* evaluator);
    static void ValidateCanonicalSnapshotInputs(const Snapshots& snapshots, const PathEvaluator* evaluator) {
        ValidateCanonicalSnapshotInputs(&snapshots, evaluator);
    }

    // Once per frame with the unscaled frame time.
    void Advance(float deltaSeconds);

    bool TryGetNormalizedPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetHitWorldPosition(int32_t runtimeId, Platform::Vector2& world) const;
    bool TryGetWorldPosition(int32_t runtimeId, Platform::Vector2& world) const {
        return TryGetHitWorldPosition(runtimeId, world);
    }
    bool TryEvaluateWorldPosition(float normalizedProgress, Platform::Vector2& world) const;
    bool TryEvaluateWorldPositionFixed(int64_t pathProgressFixed, Platform::Vector2& world) const;
    // The view's root, shown health number and shown crowd count bounded together, in the space of
    // `reference`.
    bool TryGetPresentationUnionBounds(int32_t runtimeId, const Platform::Canvas::Node* reference,
                                       Platform::Rect& bounds) const;
    // Checks the picture against the last bound list; see EnemyCrowdPresentationEvidence.
    bool TryGetCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                         int64_t minimumPathProgressFixed, int64_t maximumPathProgressFixed,
                                         EnemyCrowdPresentationEvidence& evidence) const;

    void ReleaseAll();

    int32_t Capacity() const { return static_cast<int32_t>(views.size()); }
    int32_t ActiveCount() const { return active.Count(); }
    Platform::Canvas::Node* Root() const { return layer.Get(); }

    bool Canonical() const { return canonical; }
    const std::vector<std::unique_ptr<EnemyView>>& Views() const { return views; }
    // The active view of an enemy, else null.
    const EnemyView* FindView(int32_t runtimeId) const;
    Platform::Canvas::Node* HealthForeground() const { return healthForeground.Get(); }
    const EnemyHealthRows* HealthRows() const { return healthRows.get(); }
    const std::vector<PathSample>& LastSamples() const { return samples; }
    int32_t RememberedCount() const { return cacheIds.Count(); }

private:
    struct CacheEntry {
        int32_t RuntimeId = 0;
        Platform::Vector2 Position;
        int32_t Previous = -1;
        int32_t Next = -1;
    };

    static int32_t ValidateActive(const Snapshots* snapshots, const PathEvaluator& evaluator);
    void CheckLayout() const;
    void CheckSettled(int32_t count) const;
    void EnsureCapacity(int32_t count);
    void CreateView(int32_t index);
    void BindOrdered(const std::vector<const Snapshot*>& ordered);
    EnemyView* Acquire();
    EnemyView* Active(int32_t runtimeId) const;
    void Activate(EnemyView& view, const Snapshot& snapshot);
    int64_t ResolvePathProgressFixed(const Snapshot& snapshot) const;
    void UpdateView(EnemyView& view, const Snapshot& snapshot);
    void Release(EnemyView& view);
    float BodyDiameter() const;
    void Resize(EnemyView& view) const;
    bool RefreshLayerSize();
    void ApplyPosition(EnemyView& view, Platform::Vector2 position);
    void RememberPosition(int32_t runtimeId, Platform::Vector2 position);
    bool TryRemembered(int32_t runtimeId, Platform::Vector2& position) const;
    void LayoutHealthLabels();
    Platform::Color ResolveColor(const Snapshot& snapshot) const;
    bool LayerToWorld(Platform::Vector2 normalized, Platform::Vector2& world) const;
    Platform::Rect LayerRect() const;

    bool canonical = false;
    Platform::Canvas::Ref<Platform::Canvas::Node> layer;
    std::shared_ptr<const PathEvaluator> path;
    Core::Maps::BattleLaneCoordinateMapper mapper;
    SpriteResolver standingResolver;
    SpriteResolver strideResolver;
    ColorResolver colorResolver;

    std::vector<std::unique_ptr<EnemyView>> views;
    // Runtime id to index in `views`.
    RuntimeIdTable active;
    Platform::Vector2 layerSize{-1.0f, -1.0f};
    Platform::Canvas::Ref<Platform::Canvas::Node> healthForeground;
    std::unique_ptr<EnemyHealthRows> healthRows;
    std::vector<EnemyView*> healthOrder;
    bool healthDirty = false;
    std::vector<const Snapshot*> ordered;

    // Last positions of enemies that left, least recently updated first.
    std::vector<CacheEntry> cache;
    RuntimeIdTable cacheIds;
    int32_t cacheHead = -1;
    int32_t cacheTail = -1;
    int32_t cacheFree = -1;

    // What the last bind saw, for the crowd check.
    RuntimeIdTable liveIds;
    std::vector<PathSample> samples;
};

} // namespace Pelloran::Screens::Battle
