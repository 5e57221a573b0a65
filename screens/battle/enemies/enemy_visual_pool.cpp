#include "screens/battle/enemies/enemy_visual_pool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "core/battle/monster_expansion_catalog.h"
#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "screens/battle/enemies/enemy_health_rows.h"
#include "screens/battle/enemies/enemy_hit_shield_badge.h"
#include "screens/battle/enemies/enemy_omen_band.h"
#include "screens/battle/enemies/enemy_route_portal.h"
#include "screens/battle/enemies/enemy_sky_cues.h"
#include "screens/battle/enemies/enemy_slow_sigil.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/enemies/monster_motion.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_typography.h"
#include "visuals/balls/legendary_orb_painters.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Core::Records::EnemySnapshot;
using Core::Records::PvpEnemyTerminalState;
using Platform::Color;
using Platform::InvalidOperationError;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

constexpr int64_t FixedScale = Core::Maps::BattlePathEvaluator::ProgressFixedScale;
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BossNumber{1.0f, 0.76f, 0.3f, 1.0f};
constexpr Color DispatchRing = Color::FromBytes(255, 164, 35, 255);
constexpr Color TransferRing = Color::FromBytes(39, 233, 255, 232);
constexpr Color BodyOutline{0.3f, 0.8f, 1.0f, 0.95f};
constexpr Color NumberOutline{0.015f, 0.025f, 0.07f, 0.98f};
constexpr Color CountOutline{0.02f, 0.03f, 0.1f, 1.0f};
constexpr float LegacyMaxDiameter = 112.0f;
constexpr float DiameterBoost = 1.18f;
constexpr float CanonicalMaxDiameter = LegacyMaxDiameter * DiameterBoost;
constexpr int64_t NearPortalBelow = 301;
constexpr int64_t BreachAbove = 8799;
constexpr float HitThreshold = 0.01f;

bool IsActive(const EnemySnapshot& snapshot) {
    return !snapshot.ReachedGoal && snapshot.TerminalState == PvpEnemyTerminalState::Active;
}

// The ids of one list under validation; per thread so the static check can run anywhere.
RuntimeIdTable& ValidationIds() {
    thread_local RuntimeIdTable ids(EnemyVisualPool::MaxPresentationEnemiesPerLane);
    return ids;
}

// FNV-1a: stable across runs and platforms, unlike std::hash.
int32_t StableHash(const std::string& text) { return static_cast<int32_t>(Platform::Hash::Fnv1a32(text)); }

void Show(Node& node, bool shown) {
    if (node.ActiveSelf() != shown) node.SetActive(shown);
}

Rect Bounds(const Vector2* points, int count) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// A node's world corners bounded in the local space of `space`.
Rect BoundsIn(const Node& node, const Node& space) {
    const auto corners = node.Transform().GetWorldCorners();
    Vector2 local[4];
    for (int i = 0; i < 4; ++i) space.Transform().InverseTransformPoint(corners[static_cast<size_t>(i)], local[i]);
    return Bounds(local, 4);
}

} // namespace

const FrontFirst FrontFirst::Instance{};

int32_t FrontFirst::Compare(const EnemySnapshot& a, const EnemySnapshot& b) {
    if (a.PathProgressFixed != b.PathProgressFixed) return a.PathProgressFixed > b.PathProgressFixed ? -1 : 1;
    if (a.RuntimeId != b.RuntimeId) return a.RuntimeId < b.RuntimeId ? -1 : 1;
    return 0;
}

EnemyVisualPool::EnemyVisualPool(Node* parent, std::shared_ptr<const PathEvaluator> pathEvaluator,
                                 Core::Maps::LaneOrientation orientation, SpriteResolver standingSprite,
                                 ColorResolver color, int32_t capacity, SpriteResolver strideSprite)
    : layer(parent), path(std::move(pathEvaluator)), mapper(orientation), standingResolver(std::move(standingSprite)),
      strideResolver(std::move(strideSprite)), colorResolver(std::move(color)) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!path) throw Platform::ArgumentNullError("pathEvaluator");
    canonical = path->IsCanonicalPvpV2();
    if (capacity < 2) capacity = 1;
    if (canonical && capacity > MaxPresentationEnemiesPerLane)
        throw Platform::ArgumentOutOfRangeError("capacity", "Enemy presentation capacity cannot exceed " +
                                                                std::to_string(MaxPresentationEnemiesPerLane) + ".");
    const int32_t room = std::max(capacity, MaxPresentationEnemiesPerLane);
    active.Reserve(room);
    liveIds.Reserve(room);
    cacheIds.Reserve(LastPositionCacheCapacity + 1);
    cache.resize(LastPositionCacheCapacity + 1);
    for (int32_t i = 0; i < static_cast<int32_t>(cache.size()); ++i)
        cache[static_cast<size_t>(i)].Next = i + 1 < static_cast<int32_t>(cache.size()) ? i + 1 : -1;
    cacheFree = 0;
    ordered.reserve(static_cast<size_t>(std::max(capacity, DefaultCapacity)));
    healthOrder.reserve(static_cast<size_t>(std::max(capacity, DefaultCapacity)));
    samples.reserve(static_cast<size_t>(std::max(capacity, DefaultCapacity)));
    views.reserve(static_cast<size_t>(capacity));

    if (canonical) {
        Node& foreground = UI::UiFactory::Rect("EnemyHealthForeground", *parent, {0.0f, 0.0f}, {1.0f, 1.0f});
        healthForeground = &foreground;
        healthRows = std::make_unique<EnemyHealthRows>(MaxPresentationEnemiesPerLane, foreground, false);
    }
    for (int32_t i = 0; i < capacity; ++i) CreateView(i);
}

EnemyVisualPool::~EnemyVisualPool() = default;

void EnemyVisualPool::CreateView(int32_t index) {
    Node* parent = layer.Get();
    if (!parent) return;
    auto view = std::make_unique<EnemyView>();
    char name[32];
    std::snprintf(name, sizeof name, "Enemy_Pooled_%02d", index);
    Node& root = UI::UiFactory::Rect(name, *parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-21.0f, -21.0f}, {21.0f, 21.0f});
    root.Transform().SetPivot({0.5f, 0.5f});
    view->Root = &root;

    Node& bodyNode = UI::UiFactory::CirclePanel("Body", root, White, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* body = bodyNode.GetComponent<Platform::Canvas::Image>();
    body->SetRaycastTarget(false);
    view->Motion = &bodyNode.AddComponent<MonsterMotion>();
    UI::UiFactory::AddOutline(*body, BodyOutline, {2.0f, -2.0f});
    view->Body = body;

    Node& ringNode = UI::UiFactory::Rect("OriginRing", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& ring = ringNode.AddComponent<Platform::Canvas::Image>();
    ring.SetSprite(BoardUnitSpawnVfx::GetShockwaveRingSprite());
    ring.SetRaycastTarget(false);
    ring.SetEnabled(false);
    view->OriginRing = &ring;

    // Without the foreground layer the number stays in the view, on the body's ground line like there.
    Node& hpNode = UI::UiFactory::Rect("EnemyHpNumber", root, {0.0f, 0.0f}, {1.0f, 0.3f});
    auto& hp = hpNode.AddComponent<Platform::Canvas::Text>();
    hp.SetText("");
    hp.SetFontSize(30.0f);
    hp.SetColor(White);
    hp.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
    hp.SetRaycastTarget(false);
    if (Node* foreground = healthForeground.Get()) {
        hpNode.SetParent(foreground);
        hpNode.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    EnemyHealthRows::Configure(hp);
    UI::UiFactory::AddOutline(hp, NumberOutline, {2.0f, -2.0f});
    hpNode.SetActive(false);
    view->HpText = &hp;

    Node& countNode = UI::UiFactory::Rect("EnemyClusterCount", root, {0.42f, 0.54f}, {1.04f, 1.06f});
    auto& count = countNode.AddComponent<Platform::Canvas::Text>();
    count.SetFont(UI::GameTypography::BodyFont());
    count.SetText("");
    count.SetFontSize(18.0f);
    count.SetColor(White);
    count.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
    count.SetRaycastTarget(false);
    UI::UiFactory::AddOutline(count, CountOutline, {2.0f, -2.0f});
    countNode.SetActive(false);
    view->ClusterCount = &count;

    auto& group = root.AddComponent<Platform::Canvas::CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    view->Group = &group;
    root.SetActive(false);
    views.push_back(std::move(view));
}

int32_t EnemyVisualPool::ValidateActive(const Snapshots* snapshots, const PathEvaluator& evaluator) {
    if (!snapshots) return 0;
    RuntimeIdTable& seen = ValidationIds();
    seen.Clear();
    int32_t count = 0;
    for (const EnemySnapshot& snapshot : *snapshots) {
        if (!IsActive(snapshot)) continue;
        if (++count > MaxPresentationEnemiesPerLane)
            throw InvalidOperationError("Enemy presentation count " + std::to_string(count) + " exceeds " +
                                        std::to_string(MaxPresentationEnemiesPerLane) + ".");
        if (snapshot.RuntimeId < 1 || !seen.Set(snapshot.RuntimeId, 0))
            throw InvalidOperationError("Enemy presentation runtime ids must be positive and unique.");
        if (snapshot.PathId != evaluator.PathId())
            throw InvalidOperationError("Enemy presentation path id does not match the canonical path.");
        if (!std::isfinite(snapshot.Hp) || !std::isfinite(snapshot.MaxHp) || !(snapshot.MaxHp > 0.0f) ||
            snapshot.Hp < 0.0f || snapshot.Hp > snapshot.MaxHp)
            throw InvalidOperationError("Enemy presentation health fields are invalid.");
        if (snapshot.PathProgressFixed < 0 || snapshot.PathProgressFixed > FixedScale)
            throw InvalidOperationError("Enemy presentation progress is outside the canonical path.");
        const auto resolved = evaluator.ResolveFixed(snapshot.PathProgressFixed);
        if (resolved.SegmentIndex != snapshot.SegmentIndex ||
            resolved.SegmentProgressFixed != snapshot.SegmentProgressFixed)
            throw InvalidOperationError("Enemy presentation segment fields do not match canonical progress.");
    }
    seen.Clear();
    return count;
}

void EnemyVisualPool::ValidateCanonicalSnapshotInputs(const Snapshots* snapshots, const PathEvaluator* evaluator) {
    if (!evaluator) throw Platform::ArgumentNullError("evaluator");
    ValidateActive(snapshots, *evaluator);
}

void EnemyVisualPool::CheckLayout() const {
    if (path->IsCanonicalPvpV2() != canonical)
        throw InvalidOperationError("Enemy path type changed after lane creation.");
}

Rect EnemyVisualPool::LayerRect() const {
    const Node* node = layer.Get();
    return node ? node->Transform().GetRect() : Rect{};
}

void EnemyVisualPool::CheckSettled(int32_t count) const {
    if (count <= 0) return;
    const Rect rect = LayerRect();
    if (rect.width <= 1.0f || rect.height <= 1.0f)
        throw InvalidOperationError("Canonical PvP enemy presentation requires settled EnemyLayer geometry.");
}

void EnemyVisualPool::PreflightBind(const Snapshots* snapshots) const {
    CheckLayout();
    if (!canonical) return;
    const int32_t count = ValidateActive(snapshots, *path);
    CheckSettled(count);
}

void EnemyVisualPool::EnsureCapacity(int32_t count) {
    if (count > MaxPresentationEnemiesPerLane)
        throw InvalidOperationError("Enemy presentation count " + std::to_string(count) +
                                    " exceeds the per-lane limit.");
    while (Capacity() < count) CreateView(Capacity());
}

void EnemyVisualPool::Bind(const Snapshots* snapshots) {
    CheckLayout();
    ordered.clear();
    if (!canonical) {
        if (snapshots)
            for (const EnemySnapshot& snapshot : *snapshots) ordered.push_back(&snapshot);
        // Ties keep list order: the pointers run in list order.
        std::sort(ordered.begin(), ordered.end(), [](const EnemySnapshot* a, const EnemySnapshot* b) {
            if (a->IsBoss != b->IsBoss) return a->IsBoss;
            if (a->PathProgressFixed != b->PathProgressFixed) return a->PathProgressFixed > b->PathProgressFixed;
            return a < b;
        });
        if (static_cast<int32_t>(ordered.size()) > Capacity()) ordered.resize(static_cast<size_t>(Capacity()));
    } else {
        const int32_t count = ValidateActive(snapshots, *path);
        CheckSettled(count);
        EnsureCapacity(count);
        if (snapshots)
            for (const EnemySnapshot& snapshot : *snapshots)
                if (IsActive(snapshot)) ordered.push_back(&snapshot);
        std::sort(ordered.begin(), ordered.end(), FrontFirst::Instance);
    }
    try {
        BindOrdered(ordered);
    } catch (...) {
        ordered.clear();
        throw;
    }
    ordered.clear();
}

void EnemyVisualPool::BindOrdered(const std::vector<const EnemySnapshot*>& list) {
    liveIds.Clear();
    samples.clear();
    for (const EnemySnapshot* snapshot : list) {
        liveIds.Set(snapshot->RuntimeId, 0);
        if (IsActive(*snapshot))
            samples.push_back({snapshot->RuntimeId, snapshot->SegmentIndex, snapshot->PathProgressFixed});
    }
    for (size_t i = views.size(); i-- > 0;) {
        EnemyView& view = *views[i];
        if (view.Active && !liveIds.Contains(view.RuntimeId)) Release(view);
    }
    RefreshLayerSize();
    for (const EnemySnapshot* snapshot : list) {
        EnemyView* view = Active(snapshot->RuntimeId);
        if (!view) {
            view = Acquire();
            if (!view) throw InvalidOperationError("Enemy presentation pool exhausted.");
            Activate(*view, *snapshot);
        }
        UpdateView(*view, *snapshot);
    }
    if (!canonical) return;

    Node* parent = layer.Get();
    Node* foreground = healthForeground.Get();
    if (parent && foreground) {
        const int count = static_cast<int>(list.size());
        if (foreground->SiblingIndex() != static_cast<int>(parent->ChildCount()) - 1) foreground->SetAsLastSibling();
        // Front first from the bottom: the least advanced enemy is drawn on top, just below the numbers.
        const int base = static_cast<int>(parent->ChildCount()) - count - 1;
        bool inOrder = true;
        for (int i = 0; i < count && inOrder; ++i) {
            const EnemyView* view = Active(list[static_cast<size_t>(i)]->RuntimeId);
            Node* root = view ? view->Root.Get() : nullptr;
            inOrder = !root || root->SiblingIndex() == base + i;
        }
        if (!inOrder) {
            for (const EnemySnapshot* snapshot : list)
                if (const EnemyView* view = Active(snapshot->RuntimeId))
                    if (Node* root = view->Root.Get()) root->SetAsLastSibling();
            foreground->SetAsLastSibling();
        }
    }
    healthOrder.clear();
    for (const EnemySnapshot* snapshot : list)
        if (snapshot->IsBoss) healthOrder.push_back(Active(snapshot->RuntimeId));
    for (const EnemySnapshot* snapshot : list)
        if (!snapshot->IsBoss) healthOrder.push_back(Active(snapshot->RuntimeId));
    LayoutHealthLabels();
}

EnemyView* EnemyVisualPool::Active(int32_t runtimeId) const {
    const int32_t index = active.Get(runtimeId);
    return index >= 0 ? views[static_cast<size_t>(index)].get() : nullptr;
}

const EnemyView* EnemyVisualPool::FindView(int32_t runtimeId) const { return Active(runtimeId); }

EnemyView* EnemyVisualPool::Acquire() {
    for (const auto& view : views)
        if (!view->Active) return view.get();
    return nullptr;
}

void EnemyVisualPool::Activate(EnemyView& view, const EnemySnapshot& snapshot) {
    if (canonical) {
        view.Footprint = {1.0f, 1.0f};
    } else {
        const Vector2 scale = Core::Battle::MonsterExpansionCatalog::PresentationScale(snapshot.EnemyId);
        const float largest = std::max(scale.x, scale.y);
        view.Footprint = largest > 0.0f ? scale / largest : Vector2{1.0f, 1.0f};
    }
    view.StandingSprite = standingResolver ? standingResolver(snapshot.EnemyId) : nullptr;
    view.StrideSprite = strideResolver ? strideResolver(snapshot.EnemyId) : nullptr;
    // A painted figure brings its own stride pose.
    if (!view.StrideSprite) view.StrideSprite = MonsterArt::StrideOf(view.StandingSprite);
    view.GaitPathStep = -1;
    if (MonsterMotion* motion = view.Motion.Get()) motion->ResetPose(snapshot.RuntimeId);
    if (Platform::Canvas::Image* body = view.Body.Get()) {
        body->SetSprite(view.StandingSprite);
        body->SetPreserveAspect(view.StandingSprite != nullptr);
        auto& transform = body->Transform();
        transform.SetRotation(0.0f);
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        transform.SetAnchoredPosition({0.0f, 0.0f});
    }
    view.Facing = 1.0f;
    view.Active = true;
    view.RuntimeId = snapshot.RuntimeId;
    if (Platform::Canvas::Image* ring = view.OriginRing.Get()) {
        const bool marked = snapshot.IsShopDispatch || snapshot.IsAutoTransfer;
        if (marked) ring->SetColor(snapshot.IsShopDispatch ? DispatchRing : TransferRing);
        if (ring->Enabled() != marked) ring->SetEnabled(marked);
    }
    view.LastHp = snapshot.Hp;
    if (Platform::Canvas::Text* hp = view.HpText.Get()) {
        hp->SetText(UI::CompactNumberFormatter::Format(static_cast<double>(snapshot.Hp)));
        hp->SetColor(snapshot.IsBoss ? BossNumber : White);
        Show(hp->GetNode(), true);
    }
    Resize(view);
    view.FlashSeconds = 0.0f;
    view.HasPosition = false;
    if (Platform::Canvas::CanvasGroup* group = view.Group.Get()) group->SetAlpha(1.0f);
    if (Node* root = view.Root.Get()) {
        root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Show(*root, true);
    }
    const auto index = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == &view; });
    active.Set(view.RuntimeId, static_cast<int32_t>(index - views.begin()));
}

int64_t EnemyVisualPool::ResolvePathProgressFixed(const EnemySnapshot& snapshot) const {
    if (!canonical) {
        const float progress = std::clamp(snapshot.Progress / 100.0f, 0.0f, 1.0f);
        return PathEvaluator::ToProgressFixed(progress);
    }
    if (snapshot.PathId != path->PathId() || snapshot.PathProgressFixed > FixedScale || snapshot.PathProgressFixed < 0)
        throw InvalidOperationError("PvP enemy snapshot path pin/progress mismatch.");
    const auto resolved = path->ResolveFixed(snapshot.PathProgressFixed);
    if (resolved.SegmentIndex != snapshot.SegmentIndex ||
        resolved.SegmentProgressFixed != snapshot.SegmentProgressFixed)
        throw InvalidOperationError("PvP enemy snapshot segment projection mismatch.");
    return snapshot.PathProgressFixed;
}

Color EnemyVisualPool::ResolveColor(const EnemySnapshot& snapshot) const {
    if (colorResolver) return colorResolver(snapshot.EnemyId);
    const float h = static_cast<float>(std::abs(StableHash(snapshot.EnemyId) % 1000)) / 1000.0f;
    return Visuals::HsvToRgb(0.7f + 0.18f * h, 0.72f, 0.94f);
}

void EnemyVisualPool::UpdateView(EnemyView& view, const EnemySnapshot& snapshot) {
    const int64_t target = ResolvePathProgressFixed(snapshot);
    if (!view.HasPosition) {
        view.CurrentPathProgressFixed = static_cast<double>(target);
        view.BlendStartProgressFixed = static_cast<double>(target);
        view.GaitPathStep = target;
        view.BlendElapsed = PositionBlendSeconds;
        view.HasPosition = true;
        ApplyPosition(view, mapper.EvaluateFixed(path.get(), target));
    } else if (target != view.TargetPathProgressFixed) {
        view.BlendElapsed = 0.0f;
        view.BlendStartProgressFixed = view.CurrentPathProgressFixed;
    }
    view.TargetPathProgressFixed = target;

    view.BaseColor = view.StandingSprite && !MonsterArt::Painted(view.StandingSprite)
                         ? Core::Battle::MonsterExpansionCatalog::PresentationTint(snapshot.EnemyId)
                         : ResolveColor(snapshot);
    Platform::Canvas::Image* body = view.Body.Get();
    if (body && !(view.FlashSeconds > 0.0f)) body->SetColor(view.BaseColor);

    Node* root = view.Root.Get();
    Platform::Canvas::Text* hp = view.HpText.Get();
    if (root) EnemySlowSigil::Bind(view.SlowSigil, *root, snapshot.RuntimeId, EnemySlowSigil::ShouldShow(snapshot));
    if (hp && snapshot.Hp != view.LastHp)
        hp->SetText(UI::CompactNumberFormatter::Format(static_cast<double>(snapshot.Hp)));
    if (root) {
        EnemyHitShieldBadge::Bind(view.Shield, *root, snapshot.ShieldHitsRemaining);
        EnemySkyCues::Bind(view.SkyCues, *root, snapshot.RuntimeId, snapshot.IsBoss, target < NearPortalBelow,
                           BattleSeconds, snapshot.BossCastAtSeconds, nullptr, snapshot.IsSplitOffspring,
                           snapshot.StarRushUntil, snapshot.SnowCrest);
    }
    if (hp)
        EnemyOmenBand::Bind(view.Band, *hp, snapshot.IsBoss, snapshot.Hp, snapshot.MaxHp, snapshot.BossCastAtSeconds,
                            BattleSeconds, target > BreachAbove, &snapshot.ActiveEffects);
    if (snapshot.Hp + HitThreshold < view.LastHp) {
        view.FlashSeconds = PositionBlendSeconds;
        if (body) body->SetColor(White);
        if (root) root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    view.LastHp = snapshot.Hp;
}

bool EnemyVisualPool::RefreshLayerSize() {
    const Node* node = layer.Get();
    if (!node) return false;
    const Vector2 size = node->Transform().GetRect().size();
    if (size == layerSize) return false;
    layerSize = size;
    for (const auto& view : views) {
        if (!view->Active) continue;
        Resize(*view);
        ApplyPosition(*view, view->CurrentNormalizedPosition);
    }
    return true;
}

float EnemyVisualPool::BodyDiameter() const {
    return canonical ? std::clamp(0.12f * layerSize.x, 2.0f, CanonicalMaxDiameter)
                     : std::min(std::max(layerSize.y, 1.0f) * 0.3f, LegacyMaxDiameter) * DiameterBoost;
}

void EnemyVisualPool::Resize(EnemyView& view) const {
    const float diameter = BodyDiameter();
    if (Node* root = view.Root.Get()) {
        const Vector2 size = view.Footprint * diameter;
        if (root->Transform().SizeDelta() != size) root->Transform().SetSizeDelta(size);
    }
    if (Platform::Canvas::Text* hp = view.HpText.Get()) {
        EnemyHealthRows::FitArena(*hp, diameter);
        if (canonical) {
            const Vector2 size = EnemyHealthRows::LabelSize(diameter);
            if (hp->Transform().SizeDelta() != size) hp->Transform().SetSizeDelta(size);
        }
    }
}

void EnemyVisualPool::ApplyPosition(EnemyView& view, Vector2 position) {
    const Vector2 anchored = Vector2::Scale(layerSize, position - Vector2{0.5f, 0.5f});
    if (Node* root = view.Root.Get()) root->Transform().SetAnchoredPosition(anchored);
    healthDirty = true;
    view.CurrentNormalizedPosition = position;
    RememberPosition(view.RuntimeId, position);
}

void EnemyVisualPool::RememberPosition(int32_t runtimeId, Vector2 position) {
    int32_t node = cacheIds.Get(runtimeId);
    if (node >= 0) {
        // Unlink, to append again as the newest.
        CacheEntry& entry = cache[static_cast<size_t>(node)];
        if (entry.Previous >= 0)
            cache[static_cast<size_t>(entry.Previous)].Next = entry.Next;
        else
            cacheHead = entry.Next;
        if (entry.Next >= 0)
            cache[static_cast<size_t>(entry.Next)].Previous = entry.Previous;
        else
            cacheTail = entry.Previous;
    } else {
        node = cacheFree;
        cacheFree = cache[static_cast<size_t>(node)].Next;
        cacheIds.Set(runtimeId, node);
    }
    CacheEntry& entry = cache[static_cast<size_t>(node)];
    entry.RuntimeId = runtimeId;
    entry.Position = position;
    entry.Previous = cacheTail;
    entry.Next = -1;
    if (cacheTail >= 0)
        cache[static_cast<size_t>(cacheTail)].Next = node;
    else
        cacheHead = node;
    cacheTail = node;
    while (cacheIds.Count() > LastPositionCacheCapacity) {
        const int32_t oldest = cacheHead;
        CacheEntry& gone = cache[static_cast<size_t>(oldest)];
        cacheHead = gone.Next;
        if (cacheHead >= 0)
            cache[static_cast<size_t>(cacheHead)].Previous = -1;
        else
            cacheTail = -1;
        cacheIds.Erase(gone.RuntimeId);
        gone.Next = cacheFree;
        gone.Previous = -1;
        cacheFree = oldest;
    }
}

bool EnemyVisualPool::TryRemembered(int32_t runtimeId, Vector2& position) const {
    const int32_t node = cacheIds.Get(runtimeId);
    if (node < 0) return false;
    position = cache[static_cast<size_t>(node)].Position;
    return true;
}

void EnemyVisualPool::Release(EnemyView& view) {
    if (view.HasPosition && view.RuntimeId > 0) RememberPosition(view.RuntimeId, view.CurrentNormalizedPosition);
    EnemySkyCues::Release(view.SkyCues.Get());
    if (EnemySlowSigil* sigil = view.SlowSigil.Get()) Show(sigil->GetNode(), false);
    active.Erase(view.RuntimeId);
    view.Active = false;
    view.HasPosition = false;
    view.RuntimeId = 0;
    view.LastHp = 0.0f;
    view.FlashSeconds = 0.0f;
    view.CurrentPathProgressFixed = 0.0;
    view.TargetPathProgressFixed = 0;
    if (Platform::Canvas::CanvasGroup* group = view.Group.Get()) group->SetAlpha(1.0f);
    if (Platform::Canvas::Text* count = view.ClusterCount.Get()) {
        count->SetText("");
        Show(count->GetNode(), false);
    }
    if (Platform::Canvas::Text* hp = view.HpText.Get()) {
        hp->SetText("");
        Show(hp->GetNode(), false);
    }
    if (EnemyHitShieldBadge* shield = view.Shield.Get()) shield->ResetForReuse();
    if (Node* root = view.Root.Get()) Show(*root, false);
}

void EnemyVisualPool::ReleaseAll() {
    for (const auto& view : views)
        if (view->Active) Release(*view);
    healthOrder.clear();
    if (healthRows) healthRows->Release();
}

void EnemyVisualPool::Advance(float deltaSeconds) {
    RefreshLayerSize();
    if (!(deltaSeconds > 0.0f)) return;
    for (const auto& pointer : views) {
        EnemyView& view = *pointer;
        if (!view.Active) continue;
        if (EnemySlowSigil* sigil = view.SlowSigil.Get()) sigil->Advance(deltaSeconds);
        if (EnemyHitShieldBadge* shield = view.Shield.Get()) shield->Advance(deltaSeconds);

        view.BlendElapsed = std::min(view.BlendElapsed + deltaSeconds, PositionBlendSeconds);
        const double t = static_cast<double>(view.BlendElapsed) / static_cast<double>(PositionBlendSeconds);
        view.CurrentPathProgressFixed =
            view.BlendStartProgressFixed +
            (static_cast<double>(view.TargetPathProgressFixed) - view.BlendStartProgressFixed) * t;
        const int64_t step = std::clamp<int64_t>(
            Platform::Numbers::RoundToInt64AwayFromZero(view.CurrentPathProgressFixed), 0, FixedScale);
        const Vector2 point = mapper.EvaluateFixed(path.get(), step);

        if (step != view.GaitPathStep) {
            view.GaitPathStep = step;
            if (std::abs(point.x - view.CurrentNormalizedPosition.x) > 1e-6f)
                view.Facing = point.x >= view.CurrentNormalizedPosition.x ? 1.0f : -1.0f;
            if (Platform::Canvas::Image* body = view.Body.Get()) {
                const float s =
                    EnemyRoutePortal::PassageScale(static_cast<float>(step) / static_cast<float>(FixedScale));
                const Platform::Canvas::Vector3 scale{s * view.Facing, s, 1.0f};
                const Platform::Canvas::Vector3 now = body->Transform().LocalScale();
                const float dx = now.x - scale.x, dy = now.y - scale.y, dz = now.z - scale.z;
                if (dx * dx + dy * dy + dz * dz > 1e-10f) body->Transform().SetLocalScale(scale);
            }
            if (MonsterMotion* motion = view.Motion.Get())
                motion->Advance(deltaSeconds, view.StandingSprite, view.StrideSprite);
        }
        if (point != view.CurrentNormalizedPosition) ApplyPosition(view, point);

        if (view.FlashSeconds > 0.0f) {
            view.FlashSeconds = std::max(0.0f, view.FlashSeconds - deltaSeconds);
            if (Platform::Canvas::Image* body = view.Body.Get()) {
                const float w = std::clamp(view.FlashSeconds / PositionBlendSeconds, 0.0f, 1.0f);
                body->SetColor(Platform::Canvas::Lerp(view.BaseColor, White, w));
            }
        }
    }
    if (healthDirty && healthForeground) LayoutHealthLabels();
}

void EnemyVisualPool::LayoutHealthLabels() {
    healthDirty = false;
    if (!healthRows) return;
    healthRows->Clear();
    const Visuals::DamageNumberSystem* numbers = Numbers.Get();
    for (EnemyView* view : healthOrder) {
        Platform::Canvas::Text* hp = view ? view->HpText.Get() : nullptr;
        if (!hp) continue;
        const Vector2 centre = Vector2::Scale(layerSize, view->CurrentNormalizedPosition - Vector2{0.5f, 0.5f});
        const float bodyHeight = BodyDiameter() * view->Footprint.y;
        healthRows->Place(*hp, EnemyHealthRows::Anchor(centre, bodyHeight, hp->Transform().SizeDelta().y), view->Band,
                          numbers);
    }
    healthRows->Decorate();
}

bool EnemyVisualPool::LayerToWorld(Vector2 normalized, Vector2& world) const {
    const Node* node = layer.Get();
    if (!node) return false;
    const Rect rect = node->Transform().GetRect();
    world = node->Transform().TransformPoint(
        {rect.xMin() + normalized.x * rect.width, rect.yMin() + normalized.y * rect.height});
    return true;
}

bool EnemyVisualPool::TryGetNormalizedPosition(int32_t runtimeId, Vector2& position) const {
    if (const EnemyView* view = Active(runtimeId)) {
        position = view->CurrentNormalizedPosition;
        return true;
    }
    if (TryRemembered(runtimeId, position)) return true;
    position = {};
    return false;
}

bool EnemyVisualPool::TryGetHitWorldPosition(int32_t runtimeId, Vector2& world) const {
    if (const EnemyView* view = Active(runtimeId)) {
        if (const Node* root = view->Root.Get()) {
            world = root->Transform().TransformPoint(root->Transform().GetRect().center());
            return true;
        }
    }
    Vector2 remembered;
    if (TryRemembered(runtimeId, remembered) && LayerToWorld(remembered, world)) return true;
    world = {};
    return false;
}

bool EnemyVisualPool::TryEvaluateWorldPosition(float normalizedProgress, Vector2& world) const {
    world = {};
    if (!layer) return false;
    const float progress = std::clamp(normalizedProgress, 0.0f, 1.0f);
    return LayerToWorld(mapper.Evaluate(path.get(), progress), world);
}

bool EnemyVisualPool::TryEvaluateWorldPositionFixed(int64_t pathProgressFixed, Vector2& world) const {
    world = {};
    if (!layer || pathProgressFixed < 0 || pathProgressFixed > FixedScale) return false;
    return LayerToWorld(mapper.EvaluateFixed(path.get(), pathProgressFixed), world);
}

bool EnemyVisualPool::TryGetPresentationUnionBounds(int32_t runtimeId, const Node* reference, Rect& bounds) const {
    bounds = {};
    const Node* space = layer.Get();
    const EnemyView* view = runtimeId > 0 ? Active(runtimeId) : nullptr;
    const Node* root = view ? view->Root.Get() : nullptr;
    if (!reference || !space || !root) return false;
    Rect local = BoundsIn(*root, *space);
    // A number hidden for want of a clear place (scale zero) is not part of what is shown.
    if (const Platform::Canvas::Text* hp = view->HpText.Get();
        hp && hp->GetNode().ActiveInHierarchy() && hp->Transform().LocalScale().x != 0.0f)
        local = Union(local, BoundsIn(hp->GetNode(), *space));
    if (const Platform::Canvas::Text* count = view->ClusterCount.Get(); count && count->GetNode().ActiveInHierarchy())
        local = Union(local, BoundsIn(count->GetNode(), *space));
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMin(), local.yMax()},
                                {local.xMax(), local.yMax()},
                                {local.xMax(), local.yMin()}};
    Vector2 inReference[4];
    for (int i = 0; i < 4; ++i)
        reference->Transform().InverseTransformPoint(space->Transform().TransformPoint(corners[i]), inReference[i]);
    bounds = Bounds(inReference, 4);
    return true;
}

} // namespace Pelloran::Screens::Battle
