#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/enemy_runtime.h"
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
class EnemyVisualPool;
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

// Orders the monsters of a board for showing: bosses first, then the furthest along, then the oldest.
struct PresentationComparer {
    static const PresentationComparer Instance;

    bool operator()(const Core::Battle::EnemyRuntime& a, const Core::Battle::EnemyRuntime& b) const;
    static bool Before(bool bossA, double progressA, int32_t idA, bool bossB, double progressB, int32_t idB);
};

// Sits on a shared health-number layer and lays the numbers out again when the layer changes size.
class EnemyPlaneResize final : public Platform::Canvas::Component {
public:
    EnemyVisualPool* Owner = nullptr;

protected:
    void Awake() override;
    void OnRectChanged() override;

private:
    friend class Platform::Canvas::Node;
    EnemyPlaneResize() = default;

    Platform::Vector2 lastSize{-1.0f, -1.0f};
};

// The kind of a shown monster for the art lookups: its id, and its definition where the board has one.
struct ShownKind {
    const std::string& Id;
    const Core::Battle::EnemyDefinition* Definition = nullptr;
};

// An outline drawn around a graphic.
struct EnemyOutline {
    Platform::Color Color;
    Platform::Vector2 Distance;
};

// What differs between the boards whose monsters a pool shows, all of it here and given once. The versus
// lanes walk their lane path through the lane's orientation, in fixed steps; the trial board (solo and
// co-op) a route of points.
struct EnemyBoard {
    using PathEvaluator = Core::Maps::BattlePathEvaluator;
    using RoutePoint = std::function<Platform::Vector2(float progress)>;

    // The versus lane's path; on the canonical path every list is checked, the pool grows on demand, the
    // front monster is drawn lowest and the numbers have a layer of their own above every monster.
    std::shared_ptr<const PathEvaluator> Lane;
    Core::Maps::LaneOrientation Orientation = Core::Maps::LaneOrientation::Bottom;
    // The trial route: the point of the board at a progress from 0 to 1.
    RoutePoint Route;
    // The pattern of the pooled views' names, with the view's index.
    const char* ViewName = "Enemy_Pooled_%02d";
    // At least this many views are built.
    int32_t MinimumViews = 1;
    // The body's size; 0 follows the lane's size (and an expansion monster's proportions).
    float Diameter = 0.0f;
    std::optional<EnemyOutline> BodyOutline;
    EnemyOutline NumberOutline;
    // A lane glides to a new target along its path in this time and turns to face its way; a route eases
    // towards the new point at this sharpness.
    float GlideSeconds = 0.1f;
    float Sharpness = 22.0f;
    // A hit flashes the body white.
    bool FlashesOnHit = false;
    // The health number takes the colour of the health left; else white, a boss's gold.
    bool NumbersShowHealthLeft = false;
    // A crowded health number moves a row up or down before it hides. On the versus lanes a moved number
    // would take the monster's presentation off its place on the path, so there it only hides.
    bool NumbersGiveWay = false;
    // A monster that left keeps answering where it was, for hits still on their way.
    bool RemembersDeparted = false;

    static EnemyBoard Versus(std::shared_ptr<const PathEvaluator> lane, Core::Maps::LaneOrientation orientation);
    static EnemyBoard Trial(RoutePoint route);
};

// One pooled monster with its overlays.
struct EnemyView {
    int32_t RuntimeId = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> Root;
    Platform::Canvas::Ref<Platform::Canvas::Image> Body;
    Platform::Canvas::Ref<Platform::Canvas::Image> OriginRing;
    Platform::Canvas::Ref<MonsterMotion> Motion;
    Platform::Canvas::SpriteRef StandingSprite;
    Platform::Canvas::SpriteRef StrideSprite;
    std::shared_ptr<const Core::Battle::EnemyDefinition> PresentedDefinition;
    float Facing = 1.0f;
    int64_t GaitPathStep = -1;
    Platform::Canvas::Ref<Platform::Canvas::Text> HpText;
    // The band is held by the health text; the slot is only ever set by the band's own binder.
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
    bool IsBoss = false;
    bool Active = false;
    bool HasPosition = false;
    double CurrentPathProgressFixed = 0.0;
    int64_t TargetPathProgressFixed = 0;
    double BlendStartProgressFixed = 0.0;
    float BlendElapsed = 0.0f;
    Platform::Vector2 CurrentNormalizedPosition;
    Platform::Vector2 TargetNormalizedPosition;
};

// The monsters walking one board: a pool of pre-built views bound by runtime id to the board's enemy list
// on each frame and moved along the path between frames, with their health numbers and overlays. It only
// presents; a versus list that breaks the match contract is refused with an exception, never repaired.
class EnemyVisualPool {
public:
    static constexpr int32_t DefaultCapacity = 36;
    static constexpr int32_t TrialCapacity = 56;
    static constexpr int32_t MaxPresentationEnemiesPerLane = 256;
    static constexpr int32_t LastPositionCacheCapacity = 512;
    static constexpr float ViewSize = 112.0f;

    using Snapshot = Core::Records::EnemySnapshot;
    using Snapshots = std::vector<Snapshot>;
    using EnemyList = std::vector<std::unique_ptr<Core::Battle::EnemyRuntime>>;
    using PathEvaluator = Core::Maps::BattlePathEvaluator;
    using SpriteResolver = std::function<Platform::Canvas::SpriteRef(const ShownKind& kind)>;
    using ColorResolver = std::function<Platform::Color(const ShownKind& kind)>;

    // `parent` is the board's enemy layer; the views are built inside it. The stride resolver may leave
    // a kind to the stride of its painted figure.
    EnemyVisualPool(Platform::Canvas::Node* parent, EnemyBoard board, SpriteResolver standingSprite = {},
                    ColorResolver color = {}, int32_t capacity = DefaultCapacity, SpriteResolver strideSprite = {});
    ~EnemyVisualPool();
    EnemyVisualPool(const EnemyVisualPool&) = delete;
    EnemyVisualPool& operator=(const EnemyVisualPool&) = delete;

    // The battle clock of the list bound next, -1 without one.
    float BattleSeconds = -1.0f;
    // The battle screen's damage numbers, which the health numbers make room for; may be absent.
    Platform::Canvas::Ref<Visuals::DamageNumberSystem> Numbers;

    // Binds a versus lane's enemy list (may be absent).
    void Bind(const Snapshots* snapshots);
    void Bind(const Snapshots& snapshots) { Bind(&snapshots); }
    // Binds the trial board's live enemies (may be absent).
    void Bind(const EnemyList* enemies);
    // An empty list of the board's kind.
    void Bind(std::nullptr_t) {
        if (path)
            Bind(static_cast<const Snapshots*>(nullptr));
        else
            Bind(static_cast<const EnemyList*>(nullptr));
    }
    // The checks of Bind, changing nothing.
    void PreflightBind(const Snapshots* snapshots) const;
    void PreflightBind(const Snapshots& snapshots) const { PreflightBind(&snapshots); }
    static void ValidateCanonicalSnapshotInputs(const Snapshots* snapshots, const PathEvaluator* evaluator);
    static void ValidateCanonicalSnapshotInputs(const Snapshots& snapshots, const PathEvaluator* evaluator) {
        ValidateCanonicalSnapshotInputs(&snapshots, evaluator);
    }

    // Once per frame with the unscaled frame time.
    void Advance(float deltaSeconds);

    // Lays this pool's numbers (and a partner's) out on a layer of their own above both pools' monsters,
    // for two parallel paths on one arena; a pool with a layer of its own keeps it.
    void ShareHealthLayer(EnemyVisualPool* partner);
    // Lays the numbers out again now; Bind and Advance do it whenever a number or a monster moved.
    void ArrangeHealth();
    void ReleaseAll();

    bool TryGetNormalizedPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetHitWorldPosition(int32_t runtimeId, Platform::Vector2& world) const;
    bool TryGetWorldPosition(int32_t runtimeId, Platform::Vector2& world) const {
        return TryGetHitWorldPosition(runtimeId, world);
    }
    // The shown monster's centre in the space of `relativeTo`.
    bool TryGetPosition(int32_t runtimeId, const Platform::Canvas::Node* relativeTo, Platform::Vector2& position) const;
    bool TryGetLabelOwner(const Platform::Canvas::Text* label, int32_t& runtimeId) const;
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

    int32_t Capacity() const { return static_cast<int32_t>(views.size()); }
    int32_t ActiveCount() const { return active.Count(); }
    Platform::Canvas::Node* Root() const { return layer.Get(); }

    bool Canonical() const { return canonical; }
    const std::vector<std::unique_ptr<EnemyView>>& Views() const { return views; }
    // The active view of an enemy, else null.
    const EnemyView* FindView(int32_t runtimeId) const;
    Platform::Canvas::Node* HealthForeground() const { return healthForeground.Get(); }
    EnemyHealthRows* HealthRows() const { return healthRows.get(); }
    const std::vector<PathSample>& LastSamples() const { return samples; }
    int32_t RememberedCount() const { return cacheIds.Count(); }

    static Platform::Color ResolveHealthColor(bool isBoss, float ratio);

private:
    struct CacheEntry {
        int32_t RuntimeId = 0;
        Platform::Vector2 Position;
        int32_t Previous = -1;
        int32_t Next = -1;
    };
    // One enemy of either board's list as the pool reads it.
    struct Entry {
        const Core::Records::EnemyState* State = nullptr;
        const std::string* Kind = nullptr;
        const std::shared_ptr<const Core::Battle::EnemyDefinition>* Definition = nullptr;
        const std::vector<Core::Records::StatusEffectRuntime>* Effects = nullptr;
        double Along = 0.0;
        float HealthLeft = 0.0f;
        bool Boss = false;
        bool Slowed = false;
        bool Live = true;
    };
    // What the number pass needs of a shown monster, copied at bind time so that a later pass never
    // reads a monster the board has since dropped.
    struct Presented {
        int32_t RuntimeId;
        double Along;
        bool Boss;
    };

    static int32_t ValidateActive(const Snapshots* snapshots, const PathEvaluator& evaluator);
    void CheckLayout() const;
    void CheckSettled(int32_t count) const;
    void EnsureCapacity(int32_t count);
    void CreateView(int32_t index);
    void BindEntries();
    EnemyView* Acquire();
    EnemyView* Active(int32_t runtimeId) const;
    void Activate(EnemyView& view, const Entry& entry);
    void ResolveKind(EnemyView& view, const Entry& entry);
    int64_t ResolvePathProgressFixed(const Snapshot& snapshot) const;
    void UpdateView(EnemyView& view, const Entry& entry);
    void Release(EnemyView& view);
    float BodyDiameter() const;
    void Resize(EnemyView& view) const;
    bool RefreshLayerSize();
    void GlideAlongLane(EnemyView& view, float deltaSeconds);
    void GlideTowardPoint(EnemyView& view, float deltaSeconds);
    void StackFrontLowest();
    void ApplyPosition(EnemyView& view, Platform::Vector2 position);
    void RememberPosition(int32_t runtimeId, Platform::Vector2 position);
    bool TryRemembered(int32_t runtimeId, Platform::Vector2& position) const;
    // The pool that lays this pool's numbers out: itself, or the partner that shares its layer.
    EnemyVisualPool* NumberHost() { return labelHost ? labelHost : this; }
    void MarkNumbersMoved() { NumberHost()->healthDirty = true; }
    void ArrangeIfMoved();
    Platform::Color ResolveColor(const ShownKind& kind) const;
    bool LayerToWorld(Platform::Vector2 normalized, Platform::Vector2& world) const;
    Platform::Rect LayerRect() const;

    EnemyBoard board;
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
    // The partner whose numbers this pool lays out, and the pool that lays out this pool's numbers.
    EnemyVisualPool* otherPath = nullptr;
    EnemyVisualPool* labelHost = nullptr;
    Platform::Canvas::Ref<EnemyPlaneResize> resizeWatcher;
    bool healthDirty = false;
    std::vector<Entry> entries;
    std::vector<Presented> presentationOrder;
    // A health number is written here before its label takes it, so that formatting one costs nothing.
    std::string hpText;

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
