#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/enemy_runtime.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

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
class SoloEnemyVisualPool;

// Orders the monsters of a lane for showing: bosses first, then the furthest along, then the oldest.
struct PresentationComparer {
    static const PresentationComparer Instance;

    bool operator()(const Core::Battle::EnemyRuntime& a, const Core::Battle::EnemyRuntime& b) const;
    static bool Before(bool bossA, float progressA, int32_t idA, bool bossB, float progressB, int32_t idB);
};

// Sits on the shared health-number layer and lays the labels out again when the layer changes size.
class EnemyPlaneResize final : public Platform::Canvas::Component {
public:
    SoloEnemyVisualPool* Owner = nullptr;

protected:
    void Awake() override;
    void OnRectChanged() override;

private:
    friend class Platform::Canvas::Node;
    EnemyPlaneResize() = default;

    Platform::Vector2 lastSize{-1.0f, -1.0f};
};

// One pre-built monster view of a solo or co-op pool (the lane pool has its own `EnemyView`).
struct SoloEnemyView {
    int32_t RuntimeId = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> Root;
    Platform::Canvas::Ref<Platform::Canvas::Image> Body;
    Platform::Canvas::SpriteRef Standing;
    Platform::Canvas::Ref<MonsterMotion> Motion;
    Platform::Canvas::Ref<Platform::Canvas::Text> HpText;
    // The band is held by the health text; the slot is only ever set by the band's own binder.
    EnemyOmenBand* Band = nullptr;
    Platform::Canvas::Ref<EnemyHitShieldBadge> Shield;
    Platform::Canvas::Ref<EnemySkyCues> SkyCues;
    Platform::Canvas::Ref<EnemySlowSigil> SlowSigil;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
    float LastHp = 0.0f;
    Platform::Vector2 CurrentPosition;
    Platform::Vector2 TargetPosition;
    bool HasPosition = false;
    bool HpWasVisible = false;
    bool IsBoss = false;
    bool Active = false;
    std::shared_ptr<const Core::Battle::EnemyDefinition> PresentedDefinition;
    // The kind's own walking pictures, looked up when the kind is first shown.
    Platform::Canvas::SpriteRef KindStanding;
    Platform::Canvas::SpriteRef KindStride;
    // The stride of the painted figure when that is what the view shows.
    Platform::Canvas::SpriteRef PaintedStride;
};

// The live monsters of one Challenge or co-op lane on the shared battlefield: a fixed set of views bound
// by runtime id, eased towards each monster's route point, with their drawn overlays. Two pools on one
// arena may lay their health numbers out together.
class SoloEnemyVisualPool {
public:
    using EnemyView = SoloEnemyView;
    static constexpr int32_t DefaultCapacity = 56;
    static constexpr float PositionSharpness = 22.0f;
    static constexpr float ViewSize = 112.0f;
    static constexpr Platform::Color OutlineColor{0.02f, 0.035f, 0.09f, 0.98f};
    static constexpr Platform::Vector2 OutlineDistance{2.5f, -2.5f};

    using PathEvaluator = std::function<Platform::Vector2(float)>;
    using SpriteResolver = std::function<Platform::Canvas::SpriteRef(const Core::Battle::EnemyDefinition&)>;
    using ColorResolver = std::function<Platform::Color(const Core::Battle::EnemyDefinition&)>;
    using EnemyList = std::vector<std::unique_ptr<Core::Battle::EnemyRuntime>>;

    SoloEnemyVisualPool(Platform::Canvas::Node* parent, PathEvaluator pathEvaluator, SpriteResolver spriteResolver = {},
                        ColorResolver colorResolver = {}, int32_t capacity = DefaultCapacity);
    ~SoloEnemyVisualPool();
    SoloEnemyVisualPool(const SoloEnemyVisualPool&) = delete;
    SoloEnemyVisualPool& operator=(const SoloEnemyVisualPool&) = delete;

    float BattleSeconds = -1.0f;
    Visuals::DamageNumberSystem* Numbers = nullptr;

    // The lane's enemies this frame; none means no enemy. Call before Advance.
    void Bind(const EnemyList* enemies);
    void Advance(float deltaSeconds);
    void ShareHealthLayer(SoloEnemyVisualPool* partner);
    void ArrangeHealth();
    void ReleaseAll();

    bool TryGetPosition(int32_t runtimeId, const Platform::Canvas::Node* relativeTo, Platform::Vector2& position) const;
    bool TryGetWorldPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetNormalizedPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetLabelOwner(const Platform::Canvas::Text* label, int32_t& runtimeId) const;

    int32_t Capacity() const { return static_cast<int32_t>(views.size()); }
    int32_t CreatedViewCount() const { return static_cast<int32_t>(views.size()); }
    int32_t ActiveCount() const { return static_cast<int32_t>(activeById.size()); }
    Platform::Canvas::Node* Root() const { return layer.Get(); }
    EnemyHealthRows* HealthRows() const { return healthRows.get(); }
    const std::vector<SoloEnemyView>& Views() const { return views; }
    // The bound view of a runtime id, or none.
    const SoloEnemyView* ViewFor(int32_t runtimeId) const;

    static Platform::Color ResolveHealthColor(bool isBoss, float ratio);

private:
    // What the ordering and the label pass need of a shown monster, copied at bind time so that a
    // later pass never reads a monster the lane has since dropped.
    struct Presented {
        int32_t RuntimeId;
        float Progress;
        bool Boss;
    };

    void RefreshLayerSize();
    void Apply(SoloEnemyView& view) const;
    void Activate(SoloEnemyView& view, const Core::Battle::EnemyRuntime& enemy);
    void Update(SoloEnemyView& view, const Core::Battle::EnemyRuntime& enemy);
    void Release(SoloEnemyView& view);
    SoloEnemyView* Find(int32_t runtimeId);
    bool IsLive(int32_t runtimeId) const;

    Platform::Canvas::Ref<Platform::Canvas::Node> layer;
    std::unique_ptr<EnemyHealthRows> healthRows;
    SoloEnemyVisualPool* otherPath = nullptr;
    // The pool whose health layer holds this pool's labels, so that it can forget this pool first.
    SoloEnemyVisualPool* labelHost = nullptr;
    Platform::Canvas::Ref<EnemyPlaneResize> resizeWatcher;
    Platform::Vector2 layerSize{-1.0f, -1.0f};
    PathEvaluator evaluatePath;
    SpriteResolver resolveSprite;
    ColorResolver resolveColor;
    std::vector<SoloEnemyView> views;
    // (runtime id, view index), sorted by id.
    std::vector<std::pair<int32_t, int32_t>> activeById;
    std::vector<int32_t> liveIds;
    std::vector<const Core::Battle::EnemyRuntime*> ordered;
    std::vector<Presented> presentationOrder;
};

} // namespace Pelloran::Screens::Battle
