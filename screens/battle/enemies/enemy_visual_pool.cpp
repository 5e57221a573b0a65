/*
 * Shows the monsters of one lane or trial route with a pool of reusable views. A Bind turns lane
 * snapshots or live enemies into entries, and BindEntries sorts them, releases views whose monster
 * is gone, activates views for newcomers and updates the rest. Between binds Advance glides the
 * bodies toward their targets. Positions are kept normalized to the layer and turned into pixels
 * by ApplyPosition, so a resize can place them again. Whatever moves a label marks the numbers as
 * moved, and one arranging pass then lays them out, for two pools together when they share a
 * number layer.
 */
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
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/balls/legendary_orb_painters.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::EnemyRuntime;
using Core::Records::EnemySnapshot;
using Core::Records::EnemyState;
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
constexpr Color CountOutline{0.02f, 0.03f, 0.1f, 1.0f};
constexpr float LegacyMaxDiameter = 112.0f;
constexpr float DiameterBoost = 1.18f;
// 112 * 1.18 = 132.16, the same ceiling that the non-canonical formula in BodyDiameter reaches by
// capping first and boosting afterwards.
constexpr float CanonicalMaxDiameter = LegacyMaxDiameter * DiameterBoost;
// A monster this close to its start (a hundredth of the path each) is still at the portal; this far on,
// at the breach.
constexpr double NearPortalPercent = 3.0;
constexpr double BreachPercent = 88.0;
// A loss of health has to exceed this within one bind to count as a hit and flash the body.
constexpr float HitThreshold = 0.01f;
// Measured in normalized layer units: a smaller step still moves the body but does not advance its
// stride.
constexpr float MoveEpsilon = 0.000001f;

bool IsActive(const EnemySnapshot& snapshot) {
    return !snapshot.ReachedGoal && snapshot.TerminalState == PvpEnemyTerminalState::Active;
}

// The live Bind reads Definition without a further null check, so this test has to come first. Ids
// must be positive because Release marks a free view with id 0.
bool Presentable(const EnemyRuntime* enemy) {
    return enemy && enemy->Definition && enemy->RuntimeId > 0 && enemy->IsAlive() && !enemy->ReachedGoal;
}

// The ids of one list under validation; per thread so the static check can run anywhere.
RuntimeIdTable& ValidationIds() {
    thread_local RuntimeIdTable ids(EnemyVisualPool::MaxPresentationEnemiesPerLane);
    return ids;
}

// FNV-1a: stable across runs and platforms, unlike std::hash.
int32_t StableHash(const std::string& text) { return static_cast<int32_t>(Platform::Hash::Fnv1a32(text)); }

// Skips the call when the state already matches, so binding an unchanged monster does not toggle
// its nodes.
void Show(Node& node, bool shown) {
    if (node.ActiveSelf() != shown) node.SetActive(shown);
}

// Needs at least one point, since the box starts from points[0].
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

// Greater progress sorts first, so 500 against 300 gives -1. Equal progress falls back to the
// lower id, which keeps the order the same from bind to bind.
int32_t FrontFirst::Compare(const EnemySnapshot& a, const EnemySnapshot& b) {
    if (a.PathProgressFixed != b.PathProgressFixed) return a.PathProgressFixed > b.PathProgressFixed ? -1 : 1;
    if (a.RuntimeId != b.RuntimeId) return a.RuntimeId < b.RuntimeId ? -1 : 1;
    return 0;
}

const PresentationComparer PresentationComparer::Instance{};

// A boss at 10 comes before a common monster at 90; progress counts only between two of the same
// rank. Comparing a monster with itself gives false, as std::sort requires of its predicate.
bool PresentationComparer::Before(bool bossA, double progressA, int32_t idA, bool bossB, double progressB,
                                  int32_t idB) {
    if (bossA != bossB) return bossA;
    if (progressA != progressB) return progressA > progressB;
    return idA < idB;
}

bool PresentationComparer::operator()(const EnemyRuntime& a, const EnemyRuntime& b) const {
    // A monster without a definition ranks as a common one.
    const bool bossA = a.Definition && a.Definition->IsBoss();
    const bool bossB = b.Definition && b.Definition->IsBoss();
    return Before(bossA, a.Progress, a.RuntimeId, bossB, b.Progress, b.RuntimeId);
}

// Takes the starting size, so that a later change notice with the same size is ignored.
void EnemyPlaneResize::Awake() {
    const Rect r = Transform().GetRect();
    lastSize = {r.width, r.height};
}

void EnemyPlaneResize::OnRectChanged() {
    const Rect r = Transform().GetRect();
    const Vector2 size{r.width, r.height};
    // A pivot change also lands here; only a new size moves the numbers.
    if (size == lastSize) return;
    lastSize = size;
    // Owner is null once the pool is destroyed, as the watcher's node can outlive it.
    if (Owner && IsActiveAndEnabled()) Owner->ArrangeHealth();
}

EnemyBoard EnemyBoard::Versus(std::shared_ptr<const PathEvaluator> lane, Core::Maps::LaneOrientation orientation) {
    EnemyBoard board;
    board.Lane = std::move(lane);
    board.Orientation = orientation;
    board.BodyOutline = EnemyOutline{{0.3f, 0.8f, 1.0f, 0.95f}, {2.0f, -2.0f}};
    board.NumberOutline = {{0.015f, 0.025f, 0.07f, 0.98f}, {2.0f, -2.0f}};
    board.FlashesOnHit = true;
    // This makes the constructor build the position cache, which lets a hit that arrives after its
    // monster has left still find a place on the lane.
    board.RemembersDeparted = true;
    return board;
}

// The trial board sets a route and no lane. The constructor accepts either one, and the pool then
// takes live enemies and refuses snapshots.
EnemyBoard EnemyBoard::Trial(RoutePoint route) {
    EnemyBoard board;
    board.Route = std::move(route);
    board.ViewName = "SoloEnemy_Pooled_%02d";
    board.MinimumViews = EnemyVisualPool::TrialCapacity;
    board.Diameter = BattlefieldPresentationTheme::EnemyDiameter();
    board.NumberOutline = {{0.02f, 0.035f, 0.09f, 0.98f}, {2.5f, -2.5f}};
    board.NumbersShowHealthLeft = true;
    board.NumbersGiveWay = true;
    return board;
}

EnemyVisualPool::EnemyVisualPool(Node* parent, EnemyBoard boardIn, SpriteResolver standingSprite, ColorResolver color,
                                 int32_t capacity, SpriteResolver strideSprite)
    : board(std::move(boardIn)), layer(parent), path(board.Lane), mapper(board.Orientation),
      standingResolver(std::move(standingSprite)), strideResolver(std::move(strideSprite)),
      colorResolver(std::move(color)) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!path && !board.Route) throw Platform::ArgumentNullError("pathEvaluator");
    // Fixed for the life of the pool, because the number layer and the list sizes below depend on
    // it; CheckLayout throws if the path later reports another type.
    canonical = path && path->IsCanonicalPvpV2();
    // A request of 0 with no board minimum still gives one view, and a trial board gets at least
    // its TrialCapacity.
    capacity = std::max(capacity, std::max(board.MinimumViews, 1));
    if (canonical && capacity > MaxPresentationEnemiesPerLane)
        throw Platform::ArgumentOutOfRangeError("capacity", "Enemy presentation capacity cannot exceed " +
                                                                std::to_string(MaxPresentationEnemiesPerLane) + ".");
    // The id tables are sized for the per-lane limit even when fewer views are made now, since a
    // canonical lane can add views in later binds.
    const int32_t room = std::max(capacity, MaxPresentationEnemiesPerLane);
    active.Reserve(room);
    liveIds.Reserve(room);
    if (board.RemembersDeparted) {
        // One slot more than the limit, because RememberPosition links the new entry before it
        // drops the oldest. The unused slots form a free list through Next, running 0, 1, 2 and so
        // on to -1.
        cacheIds.Reserve(LastPositionCacheCapacity + 1);
        cache.resize(LastPositionCacheCapacity + 1);
        for (int32_t i = 0; i < static_cast<int32_t>(cache.size()); ++i)
            cache[static_cast<size_t>(i)].Next = i + 1 < static_cast<int32_t>(cache.size()) ? i + 1 : -1;
        cacheFree = 0;
    }
    // A bind never allocates: the canonical lane may grow to its limit, other boards show at most their views.
    const size_t listRoom = static_cast<size_t>(canonical ? room : std::max(capacity, DefaultCapacity));
    entries.reserve(listRoom);
    presentationOrder.reserve(listRoom);
    samples.reserve(listRoom);
    views.reserve(static_cast<size_t>(capacity));

    // The number layer has to exist before the views, because CreateView moves a label into it
    // when it finds one.
    if (canonical) {
        Node& foreground = UI::UiFactory::Rect("EnemyHealthForeground", *parent, {0.0f, 0.0f}, {1.0f, 1.0f});
        healthForeground = &foreground;
        healthRows = std::make_unique<EnemyHealthRows>(MaxPresentationEnemiesPerLane, foreground, board.NumbersGiveWay);
    }
    for (int32_t i = 0; i < capacity; ++i) CreateView(i);
}

// Two pools that share a number layer hold plain pointers to one another, and either may go first.
// Unhooking both sides and the resize watcher keeps the survivor from calling into a destroyed
// pool.
EnemyVisualPool::~EnemyVisualPool() {
    if (EnemyPlaneResize* watcher = resizeWatcher.Get()) watcher->Owner = nullptr;
    if (labelHost && labelHost->otherPath == this) labelHost->otherPath = nullptr;
    if (otherPath && otherPath->labelHost == this) otherPath->labelHost = nullptr;
}

// Builds one hidden view and appends it. The index names the node and must equal the current
// number of views, as both callers pass it. With the layer gone nothing is added.
void EnemyVisualPool::CreateView(int32_t index) {
    Node* parent = layer.Get();
    if (!parent) return;
    auto view = std::make_unique<EnemyView>();
    char name[32];
    std::snprintf(name, sizeof name, board.ViewName, index);
    const float half = 0.5f * ViewSize;
    Node& root = UI::UiFactory::Rect(name, *parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-half, -half}, {half, half});
    root.Transform().SetPivot({0.5f, 0.5f});
    view->Root = &root;

    Node& bodyNode = UI::UiFactory::Rect("Body", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& body = bodyNode.AddComponent<Platform::Canvas::Image>();
    body.SetColor(White);
    body.SetPreserveAspect(true);
    body.SetRaycastTarget(false);
    view->Motion = &bodyNode.AddComponent<MonsterMotion>();
    if (board.BodyOutline) UI::UiFactory::AddOutline(body, board.BodyOutline->Color, board.BodyOutline->Distance);
    view->Body = &body;

    Node& ringNode = UI::UiFactory::Rect("OriginRing", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& ring = ringNode.AddComponent<Platform::Canvas::Image>();
    ring.SetSprite(BoardUnitSpawnVfx::GetShockwaveRingSprite());
    ring.SetRaycastTarget(false);
    // Stays off until Activate finds a shop dispatch or an auto transfer.
    ring.SetEnabled(false);
    view->OriginRing = &ring;

    // Without a number layer the number stays in the view, on the body's ground line like there.
    Node& hpNode = UI::UiFactory::Rect("EnemyHpNumber", root, {0.0f, 0.0f}, {1.0f, 0.3f});
    auto& hp = hpNode.AddComponent<Platform::Canvas::Text>();
    hp.SetText("");
    hp.SetColor(White);
    // In the number layer the label is anchored to the centre point, matching the centre-based
    // offsets that ArrangeHealth computes. Left in the view, it stretches with the root instead.
    if (Node* foreground = healthForeground.Get()) {
        hpNode.SetParent(foreground);
        hpNode.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    EnemyHealthRows::Configure(hp);
    EnemyHealthRows::FitArena(hp, BodyDiameter());
    UI::UiFactory::AddOutline(hp, board.NumberOutline.Color, board.NumberOutline.Distance);
    // Every label shares the font: the first prepares the glyphs a health number may need.
    if (index == 0) hp.PrepareGlyphs(UI::CompactNumberFormatter::Characters);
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

    // The group covers the whole view, so none of its parts takes a click or blocks one meant for
    // the board below.
    auto& group = root.AddComponent<Platform::Canvas::CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    view->Group = &group;
    root.SetActive(false);
    views.push_back(std::move(view));
}

// Checks the active snapshots of a canonical lane and returns their count, or throws at the first
// bad one. Entries that have reached the goal or ended are skipped unchecked; a null list counts
// as empty.
int32_t EnemyVisualPool::ValidateActive(const Snapshots* snapshots, const PathEvaluator& evaluator) {
    if (!snapshots) return 0;
    RuntimeIdTable& seen = ValidationIds();
    // A check that threw earlier leaves its ids in the per-thread table, so it is emptied on entry
    // as well as at the end.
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
        // The finite tests catch NaN, which would slip through the plain comparisons. Zero health
        // and health equal to the maximum are both accepted.
        if (!std::isfinite(snapshot.Hp) || !std::isfinite(snapshot.MaxHp) || !(snapshot.MaxHp > 0.0f) ||
            snapshot.Hp < 0.0f || snapshot.Hp > snapshot.MaxHp)
            throw InvalidOperationError("Enemy presentation health fields are invalid.");
        if (snapshot.PathProgressFixed < 0 || snapshot.PathProgressFixed > FixedScale)
            throw InvalidOperationError("Enemy presentation progress is outside the canonical path.");
        // Segment index and segment progress are derived from the fixed progress, so they are
        // worked out again here and must match to the unit.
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
    if (path && path->IsCanonicalPvpV2() != canonical)
        throw InvalidOperationError("Enemy path type changed after lane creation.");
}

// A lost layer gives an empty rect, which CheckSettled then reports as unsettled geometry.
Rect EnemyVisualPool::LayerRect() const {
    const Node* node = layer.Get();
    return node ? node->Transform().GetRect() : Rect{};
}

void EnemyVisualPool::CheckSettled(int32_t count) const {
    // An empty lane may be bound before layout has run. With monsters present the layer must
    // measure more than 1 both ways, because positions are multiplied by its size and would
    // otherwise pile up at the centre.
    if (count <= 0) return;
    const Rect rect = LayerRect();
    if (rect.width <= 1.0f || rect.height <= 1.0f)
        throw InvalidOperationError("Canonical PvP enemy presentation requires settled EnemyLayer geometry.");
}

// Runs the checks of the snapshot Bind without touching a view, so a caller can find a bad list
// before changing anything. Off the canonical path just the path type is checked.
void EnemyVisualPool::PreflightBind(const Snapshots* snapshots) const {
    CheckLayout();
    if (!canonical) return;
    const int32_t count = ValidateActive(snapshots, *path);
    CheckSettled(count);
}

// Call it after CheckSettled, as Bind does: CreateView adds nothing once the layer is gone, and
// the loop ends only when the views have grown to the count.
void EnemyVisualPool::EnsureCapacity(int32_t count) {
    if (count > MaxPresentationEnemiesPerLane)
        throw InvalidOperationError("Enemy presentation count " + std::to_string(count) +
                                    " exceeds the per-lane limit.");
    while (Capacity() < count) CreateView(Capacity());
}

void EnemyVisualPool::Bind(const Snapshots* snapshots) {
    if (!path) throw InvalidOperationError("A trial board binds its live enemies, not lane snapshots.");
    CheckLayout();
    entries.clear();
    if (canonical) {
        // Checks come before the first change to a shown monster, so a rejected list leaves the
        // previous picture standing.
        const int32_t count = ValidateActive(snapshots, *path);
        CheckSettled(count);
        EnsureCapacity(count);
    }
    if (snapshots)
        for (const EnemySnapshot& snapshot : *snapshots) {
            const bool live = IsActive(snapshot);
            // Off the canonical path an arrived enemy is still shown where it stands.
            if (canonical && !live) continue;
            Entry entry;
            entry.State = &snapshot;
            entry.Kind = &snapshot.EnemyId;
            entry.Effects = &snapshot.ActiveEffects;
            entry.Along = static_cast<double>(snapshot.PathProgressFixed);
            // A maximum of zero gives an empty ratio instead of a division by zero; off the
            // canonical path nothing has checked it before.
            entry.HealthLeft = snapshot.MaxHp > 0.0f ? std::clamp(snapshot.Hp / snapshot.MaxHp, 0.0f, 1.0f) : 0.0f;
            entry.Boss = snapshot.IsBoss;
            entry.Slowed = EnemySlowSigil::ShouldShow(snapshot);
            entry.Live = live;
            entries.push_back(entry);
        }
    // Entries point into the caller's snapshots. They are dropped on failure too, so no pointer
    // outlives the call.
    try {
        BindEntries();
    } catch (...) {
        entries.clear();
        throw;
    }
    entries.clear();
}

void EnemyVisualPool::Bind(const EnemyList* enemies) {
    if (path) throw InvalidOperationError("A versus lane binds its snapshots, not live enemies.");
    RefreshLayerSize();
    entries.clear();
    if (enemies)
        for (const auto& pointer : *enemies) {
            const EnemyRuntime* enemy = pointer.get();
            if (!Presentable(enemy)) continue;
            Entry entry;
            entry.State = enemy;
            entry.Kind = &enemy->Definition->Id();
            // Points at the shared pointer itself, so ResolveKind can copy it and share ownership
            // of the definition for as long as the view shows it.
            entry.Definition = &enemy->Definition;
            entry.Effects = &enemy->StatusEffects.Active();
            entry.Along = enemy->Progress;
            entry.HealthLeft = enemy->HpRatio();
            entry.Boss = enemy->Definition->IsBoss();
            entry.Slowed = EnemySlowSigil::ShouldShow(*enemy);
            entries.push_back(entry);
        }
    BindEntries();
    // The list is the caller's: nothing of it is kept past this call.
    entries.clear();
}

// The steps depend on their order: sort, cut to the pool, release the departed, then activate and
// update. Calling it with the list of a new bind is enough to bring the views in line with it.
void EnemyVisualPool::BindEntries() {
    // The canonical lane binds front first, so that the front monster is drawn lowest; elsewhere bosses
    // come first and the furthest along, and past the pool's views the rest go unshown.
    if (canonical)
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.Along != b.Along) return a.Along > b.Along;
            return a.State->RuntimeId < b.State->RuntimeId;
        });
    else
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return PresentationComparer::Before(a.Boss, a.Along, a.State->RuntimeId, b.Boss, b.Along,
                                                b.State->RuntimeId);
        });
    // With 12 entries on 10 views the two sorted last go unshown. A canonical lane is not cut,
    // since EnsureCapacity has already made enough views.
    if (!canonical && entries.size() > views.size()) entries.resize(views.size());

    liveIds.Clear();
    samples.clear();
    for (const Entry& entry : entries) {
        liveIds.Set(entry.State->RuntimeId, 0);
        // An arrived enemy may still be shown off the canonical path, so its id keeps the view
        // alive, but it gives no sample.
        if (entry.Live)
            samples.push_back({entry.State->RuntimeId, entry.State->SegmentIndex, entry.State->PathProgressFixed});
    }
    // Departed monsters go first because Acquire hands out inactive views. In a full pool where
    // one monster replaces another, the newcomer would otherwise find none.
    for (size_t i = views.size(); i-- > 0;) {
        EnemyView& view = *views[i];
        if (view.Active && !liveIds.Contains(view.RuntimeId)) Release(view);
    }
    // The layer size has to be current before Activate sizes a body and UpdateView places it.
    RefreshLayerSize();
    for (const Entry& entry : entries) {
        EnemyView* view = Active(entry.State->RuntimeId);
        if (!view) {
            view = Acquire();
            if (!view) throw InvalidOperationError("Enemy presentation pool exhausted.");
            // Activate clears what the last monster left but sets no position; UpdateView then
            // sees HasPosition false and puts the body straight on its spot.
            Activate(*view, entry);
        }
        UpdateView(*view, entry);
    }
    if (canonical) StackFrontLowest();

    // Numbers claim their rows bosses first, then in the bind order.
    presentationOrder.clear();
    // The canonical sort ignores rank, so two passes are needed to bring bosses forward. The
    // result follows PresentationComparer, which the merge in ArrangeHealth relies on.
    for (const bool bosses : {true, false})
        for (const Entry& entry : entries)
            if (entry.Boss == bosses) presentationOrder.push_back({entry.State->RuntimeId, entry.Along, entry.Boss});
    // Marked even when no body moved, because a new order or a departed monster can change which
    // rows the numbers get.
    MarkNumbersMoved();
    ArrangeIfMoved();
}

void EnemyVisualPool::StackFrontLowest() {
    Node* parent = layer.Get();
    Node* foreground = healthForeground.Get();
    if (!parent || !foreground) return;
    const int count = static_cast<int>(entries.size());
    if (foreground->SiblingIndex() != static_cast<int>(parent->ChildCount()) - 1) foreground->SetAsLastSibling();
    // Front first from the bottom: the least advanced enemy is drawn on top, just below the numbers.
    const int base = static_cast<int>(parent->ChildCount()) - count - 1;
    bool inOrder = true;
    // Looks before touching the tree, so a bind that changes no order causes no sibling moves.
    for (int i = 0; i < count && inOrder; ++i) {
        const EnemyView* view = Active(entries[static_cast<size_t>(i)].State->RuntimeId);
        Node* root = view ? view->Root.Get() : nullptr;
        inOrder = !root || root->SiblingIndex() == base + i;
    }
    if (inOrder) return;
    // Moving them to the end one by one in bind order leaves the front monster lowest, and the
    // number layer has to follow last to stay above them.
    for (const Entry& entry : entries)
        if (const EnemyView* view = Active(entry.State->RuntimeId))
            if (Node* root = view->Root.Get()) root->SetAsLastSibling();
    foreground->SetAsLastSibling();
}

// The table maps an id to an index into views. Views are appended and not removed, so a stored
// index stays valid while the monster is active.
EnemyView* EnemyVisualPool::Active(int32_t runtimeId) const {
    const int32_t index = active.Get(runtimeId);
    return index >= 0 ? views[static_cast<size_t>(index)].get() : nullptr;
}

const EnemyView* EnemyVisualPool::FindView(int32_t runtimeId) const { return Active(runtimeId); }

// Gives the first free view without claiming it; Activate does that, so two calls in a row would
// return the same view.
EnemyView* EnemyVisualPool::Acquire() {
    for (const auto& view : views)
        if (!view->Active) return view.get();
    return nullptr;
}

// Dresses the view for its kind: pictures, tint, footprint and size. It runs on activation and
// again when a live enemy's definition changes while it is shown.
void EnemyVisualPool::ResolveKind(EnemyView& view, const Entry& entry) {
    const Core::Battle::EnemyDefinition* definition = entry.Definition ? entry.Definition->get() : nullptr;
    view.PresentedDefinition = entry.Definition ? *entry.Definition : nullptr;
    view.IsBoss = entry.Boss;
    const ShownKind kind{*entry.Kind, definition};
    if (board.Diameter > 0.0f || canonical) {
        view.Footprint = {1.0f, 1.0f};
    } else {
        const Vector2 scale = Core::Battle::MonsterExpansionCatalog::PresentationScale(*entry.Kind);
        // Dividing by the larger side makes that side equal the body diameter: a scale of 0.8 by
        // 1.6 becomes 0.5 by 1. Fixed-size and canonical boards use a square instead.
        const float largest = std::max(scale.x, scale.y);
        view.Footprint = largest > 0.0f ? scale / largest : Vector2{1.0f, 1.0f};
    }
    view.StandingSprite = standingResolver ? standingResolver(kind) : nullptr;
    view.StrideSprite = strideResolver ? strideResolver(kind) : nullptr;
    // A kind's own stride pairs only with its own standing picture; a painted figure brings its own.
    if (!view.StrideSprite && definition && view.StandingSprite &&
        view.StandingSprite == Visuals::BallSprites::Find(definition->StandingSprite()))
        view.StrideSprite = Visuals::BallSprites::Find(definition->StrideSprite());
    else if (!view.StrideSprite)
        view.StrideSprite = MonsterArt::StrideOf(view.StandingSprite);
    // A picture that is not painted takes the catalogue tint. A painted one, or no picture at all,
    // takes the colour from ResolveColor.
    view.BaseColor = view.StandingSprite && !MonsterArt::Painted(view.StandingSprite)
                         ? Core::Battle::MonsterExpansionCatalog::PresentationTint(*entry.Kind)
                         : ResolveColor(kind);
    if (Platform::Canvas::Image* body = view.Body.Get()) {
        body->SetSprite(view.StandingSprite);
        body->SetColor(view.BaseColor);
    }
    Resize(view);
}

// Takes over a free view: state left by its last monster is reset, the look is resolved and the id
// is registered. UpdateView must follow, as it places the body and binds the marks.
void EnemyVisualPool::Activate(EnemyView& view, const Entry& entry) {
    const EnemyState& state = *entry.State;
    view.GaitPathStep = -1;
    if (MonsterMotion* motion = view.Motion.Get()) motion->ResetPose(state.RuntimeId);
    if (Platform::Canvas::Image* body = view.Body.Get()) {
        auto& transform = body->Transform();
        transform.SetRotation(0.0f);
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        transform.SetAnchoredPosition({0.0f, 0.0f});
    }
    view.Facing = 1.0f;
    view.Active = true;
    view.RuntimeId = state.RuntimeId;
    ResolveKind(view, entry);
    if (Platform::Canvas::Image* ring = view.OriginRing.Get()) {
        const bool marked = state.IsShopDispatch || state.IsAutoTransfer;
        if (marked) ring->SetColor(state.IsShopDispatch ? DispatchRing : TransferRing);
        if (ring->Enabled() != marked) ring->SetEnabled(marked);
    }
    // Set to the current health, so the UpdateView that follows neither flashes a monster that
    // arrives wounded nor formats its number twice.
    view.LastHp = state.Hp;
    if (Platform::Canvas::Text* hp = view.HpText.Get()) {
        UI::CompactNumberFormatter::FormatTo(hpText, static_cast<double>(state.Hp));
        UI::GameLanguage::ShowNumbersIn(hpText);
        hp->SetText(hpText);
        hp->SetColor(board.NumbersShowHealthLeft ? ResolveHealthColor(entry.Boss, entry.HealthLeft)
                     : entry.Boss                ? BossNumber
                                                 : White);
        Show(hp->GetNode(), true);
    }
    view.FlashSeconds = 0.0f;
    // Keeps the newcomer from gliding across the board from where the last user of this view
    // stood.
    view.HasPosition = false;
    if (Platform::Canvas::CanvasGroup* group = view.Group.Get()) group->SetAlpha(1.0f);
    if (Node* root = view.Root.Get()) {
        root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Show(*root, true);
    }
    const auto index = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == &view; });
    active.Set(view.RuntimeId, static_cast<int32_t>(index - views.begin()));
}

// Off the canonical path the percent is clamped and converted, so 45 becomes 0.45 of the path. On
// it the fixed progress is used as it stands, after checking that path id and segment fields
// agree.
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

// The board's resolver wins, then the definition's colour; a kind with neither gets a colour
// derived from its id, the same on each run.
Color EnemyVisualPool::ResolveColor(const ShownKind& kind) const {
    if (colorResolver) return colorResolver(kind);
    if (kind.Definition) return kind.Definition->DisplayColor();
    // The remainder is taken before abs, because the most negative int32 has no positive
    // counterpart. A hash of -2345 leaves -345, so h is 0.345 and the hue about 0.762; hues stay
    // between 0.70 and 0.88.
    const float h = static_cast<float>(std::abs(StableHash(kind.Id) % 1000)) / 1000.0f;
    return Visuals::HsvToRgb(0.7f + 0.18f * h, 0.72f, 0.94f);
}

// The limits belong to the lower band: exactly 0.25 is red and exactly 0.6 is amber. A boss
// differs from others only above 0.6.
Color EnemyVisualPool::ResolveHealthColor(bool isBoss, float ratio) {
    if (ratio <= 0.25f) return {1.0f, 0.4f, 0.38f, 1.0f};
    if (ratio <= 0.6f) return {1.0f, 0.82f, 0.32f, 1.0f};
    return isBoss ? Color{1.0f, 0.9f, 0.54f, 1.0f} : Color::White();
}

void EnemyVisualPool::UpdateView(EnemyView& view, const Entry& entry) {
    const EnemyState& state = *entry.State;
    // Compares shared pointers, so a live enemy given another definition is dressed again under
    // the same id. Snapshot entries carry no definition and skip this.
    if (entry.Definition && *entry.Definition != view.PresentedDefinition) ResolveKind(view, entry);
    double percent = 0.0;
    if (path) {
        // The cast holds because a pool with a path accepts snapshots only, so State was taken
        // from an EnemySnapshot.
        const int64_t target = ResolvePathProgressFixed(static_cast<const EnemySnapshot&>(state));
        percent = static_cast<double>(target) * 100.0 / static_cast<double>(FixedScale);
        if (!view.HasPosition) {
            view.CurrentPathProgressFixed = static_cast<double>(target);
            view.BlendStartProgressFixed = static_cast<double>(target);
            view.GaitPathStep = target;
            // A full elapsed time marks the blend as finished, so the first Advance does not start
            // a glide.
            view.BlendElapsed = board.GlideSeconds;
            view.HasPosition = true;
            ApplyPosition(view, mapper.EvaluateFixed(path.get(), target));
        } else if (target != view.TargetPathProgressFixed) {
            // The new blend starts from where the body is drawn, not from the old target, so it
            // does not jump. At 400 on the way to 500, a new target of 600 leads from 400 to 600.
            // An unchanged target lets the running blend finish.
            view.BlendElapsed = 0.0f;
            view.BlendStartProgressFixed = view.CurrentPathProgressFixed;
        }
        view.TargetPathProgressFixed = target;
    } else {
        const float p = std::clamp(state.Progress / 100.0f, 0.0f, 1.0f);
        percent = state.Progress;
        view.TargetNormalizedPosition = board.Route(p);
        // On a route the portal scale follows the bound progress and is written here; on a lane
        // GlideAlongLane writes it, together with the facing.
        const float s = EnemyRoutePortal::PassageScale(p);
        if (Platform::Canvas::Image* body = view.Body.Get()) {
            const auto scale = body->Transform().LocalScale();
            if (scale.x != s || scale.y != s || scale.z != 1.0f) body->Transform().SetLocalScale({s, s, 1.0f});
        }
        if (!view.HasPosition) {
            view.HasPosition = true;
            ApplyPosition(view, view.TargetNormalizedPosition);
        }
    }

    Platform::Canvas::Image* body = view.Body.Get();
    // While a flash runs the colour belongs to the fade in GlideAlongLane, and a bind in between
    // must not cut it short.
    if (body && !(view.FlashSeconds > 0.0f)) body->SetColor(view.BaseColor);

    Node* root = view.Root.Get();
    Platform::Canvas::Text* hp = view.HpText.Get();
    if (root) EnemySlowSigil::Bind(view.SlowSigil, *root, state.RuntimeId, entry.Slowed);
    if (hp && state.Hp != view.LastHp) {
        UI::CompactNumberFormatter::FormatTo(hpText, static_cast<double>(state.Hp));
        UI::GameLanguage::ShowNumbersIn(hpText);
        hp->SetText(hpText);
        if (board.NumbersShowHealthLeft) hp->SetColor(ResolveHealthColor(entry.Boss, entry.HealthLeft));
        // A new text may have another width, so the rows are worked out again even if the monster
        // stands still.
        MarkNumbersMoved();
    }
    if (root) {
        EnemyHitShieldBadge::Bind(view.Shield, *root, state.ShieldHitsRemaining);
        // Status marks reach the omen band instead of the sky.
        EnemySkyCues::Bind(view.SkyCues, *root, state.RuntimeId, entry.Boss, percent <= NearPortalPercent,
                           BattleSeconds, state.BossCastAtSeconds, nullptr, state.IsSplitOffspring, state.StarRushUntil,
                           state.SnowCrest);
    }
    if (hp) {
        EnemyOmenBand::Bind(view.Band, *hp, entry.Boss, state.Hp, state.MaxHp, state.BossCastAtSeconds, BattleSeconds,
                            percent >= BreachPercent, entry.Effects);
        Show(hp->GetNode(), true);
    }
    // From 50 to 49.995 nothing flashes, since 50.005 is not below 50; a drop to 49.9 does flash.
    // The flash lasts one glide.
    if (board.FlashesOnHit && state.Hp + HitThreshold < view.LastHp) {
        view.FlashSeconds = board.GlideSeconds;
        if (body) body->SetColor(White);
        if (root) root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Has to come after the number and flash tests above, which both compare against the previous
    // bind.
    view.LastHp = state.Hp;
}

// Applies a changed layer size to the active views and tells whether there was one. Normalized
// positions stay as they are; just their pixel offsets and the body sizes are computed again.
bool EnemyVisualPool::RefreshLayerSize() {
    const Node* node = layer.Get();
    if (!node) return false;
    const Vector2 size = node->Transform().GetRect().size();
    if (size == layerSize) return false;
    layerSize = size;
    for (const auto& view : views) {
        if (!view->Active) continue;
        Resize(*view);
        if (view->HasPosition) ApplyPosition(*view, view->CurrentNormalizedPosition);
    }
    return true;
}

float EnemyVisualPool::BodyDiameter() const {
    // A fixed board diameter wins. A canonical lane takes 12% of its width: 900 gives 108, while
    // 1200 gives 144 and is held at 132.16. Other boards take 30% of the height, capped at 112
    // before the boost: 300 gives 90 * 1.18 = 106.2.
    if (board.Diameter > 0.0f) return board.Diameter;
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
        // A label still inside its view gets its size from the anchors and must not be given one;
        // a label in the number layer has no such parent to follow.
        if (hp->GetNode().Parent() != view.Root.Get()) {
            const Vector2 size = EnemyHealthRows::LabelSize(diameter);
            if (hp->Transform().SizeDelta() != size) hp->Transform().SetSizeDelta(size);
        }
    }
}

void EnemyVisualPool::ApplyPosition(EnemyView& view, Vector2 position) {
    // Offsets count from the layer's centre: on a 1000 by 400 layer, (0.75, 0.5) becomes (250, 0).
    const Vector2 anchored = Vector2::Scale(layerSize, position - Vector2{0.5f, 0.5f});
    if (Node* root = view.Root.Get()) root->Transform().SetAnchoredPosition(anchored);
    MarkNumbersMoved();
    view.CurrentNormalizedPosition = position;
    // The view's id must be set by now, because the cache stores the position under it.
    if (board.RemembersDeparted) RememberPosition(view.RuntimeId, position);
}

// Keeps the latest positions in a list linked by slot index, oldest at cacheHead and newest at
// cacheTail. Writing an id again moves it to the tail, so the one dropped first is the one not
// updated for longest.
void EnemyVisualPool::RememberPosition(int32_t runtimeId, Vector2 position) {
    int32_t node = cacheIds.Get(runtimeId);
    if (node >= 0) {
        // Unlink, to append again as the newest.
        CacheEntry& entry = cache[static_cast<size_t>(node)];
        // A missing neighbour means the entry was an end of the list, so the head or tail index
        // moves instead of a link.
        if (entry.Previous >= 0)
            cache[static_cast<size_t>(entry.Previous)].Next = entry.Next;
        else
            cacheHead = entry.Next;
        if (entry.Next >= 0)
            cache[static_cast<size_t>(entry.Next)].Previous = entry.Previous;
        else
            cacheTail = entry.Previous;
    } else {
        // A slot is free here because the cache has one more than the limit and the loop below
        // gives one back whenever the limit is passed.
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
    // The new entry was linked at the tail, so dropping from the head removes the oldest one. Its
    // slot returns to the front of the free list and is the next to be used.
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

// Hides the view and frees it for another monster. The position is remembered first, while the id
// and the place are still in the view.
void EnemyVisualPool::Release(EnemyView& view) {
    if (board.RemembersDeparted && view.HasPosition && view.RuntimeId > 0)
        RememberPosition(view.RuntimeId, view.CurrentNormalizedPosition);
    EnemySkyCues::Release(view.SkyCues.Get());
    if (EnemySlowSigil* sigil = view.SlowSigil.Get()) Show(sigil->GetNode(), false);
    // The erase needs the id, so it has to come before RuntimeId is set to 0.
    active.Erase(view.RuntimeId);
    view.Active = false;
    view.HasPosition = false;
    view.RuntimeId = 0;
    view.LastHp = 0.0f;
    view.FlashSeconds = 0.0f;
    view.CurrentPathProgressFixed = 0.0;
    view.TargetPathProgressFixed = 0;
    // Lets go of the shared definition, so an idle view does not keep it alive.
    view.PresentedDefinition.reset();
    if (Platform::Canvas::CanvasGroup* group = view.Group.Get()) group->SetAlpha(1.0f);
    if (Node* root = view.Root.Get()) root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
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
    MarkNumbersMoved();
}

void EnemyVisualPool::ReleaseAll() {
    if (healthRows) healthRows->Release();
    for (size_t i = views.size(); i-- > 0;)
        if (views[i]->Active) Release(*views[i]);
    presentationOrder.clear();
    liveIds.Clear();
    // Cleared last, because the releases above mark the numbers as moved and there is nothing left
    // to arrange.
    healthDirty = false;
}

// Moves the shown monsters on by one frame. A step of zero or less moves nothing, yet a changed
// layer size and pending number work are still handled.
void EnemyVisualPool::Advance(float deltaSeconds) {
    RefreshLayerSize();
    if (deltaSeconds > 0.0f)
        for (const auto& pointer : views) {
            EnemyView& view = *pointer;
            if (!view.Active) continue;
            if (EnemySlowSigil* sigil = view.SlowSigil.Get()) sigil->Advance(deltaSeconds);
            if (EnemyHitShieldBadge* shield = view.Shield.Get()) shield->Advance(deltaSeconds);
            if (path)
                GlideAlongLane(view, deltaSeconds);
            else
                GlideTowardPoint(view, deltaSeconds);
        }
    ArrangeIfMoved();
}

// Blends the progress along the path, not the straight line between two points, so a monster
// follows the bends of the lane.
void EnemyVisualPool::GlideAlongLane(EnemyView& view, float deltaSeconds) {
    const float glide = board.GlideSeconds;
    view.BlendElapsed = std::min(view.BlendElapsed + deltaSeconds, glide);
    // GlideSeconds must be above zero, as it divides here and in the flash below. Halfway through
    // the glide from 400 to 600 the progress is 500.
    const double t = static_cast<double>(view.BlendElapsed) / static_cast<double>(glide);
    view.CurrentPathProgressFixed =
        view.BlendStartProgressFixed +
        (static_cast<double>(view.TargetPathProgressFixed) - view.BlendStartProgressFixed) * t;
    const int64_t step =
        std::clamp<int64_t>(Platform::Numbers::RoundToInt64AwayFromZero(view.CurrentPathProgressFixed), 0, FixedScale);
    const Vector2 point = mapper.EvaluateFixed(path.get(), step);

    // A body whose rounded progress has not changed keeps its pose, so a monster at rest does not
    // walk on the spot.
    if (step != view.GaitPathStep) {
        view.GaitPathStep = step;
        // Compares with the position of the last frame, so it must run before ApplyPosition
        // replaces it. On a vertical stretch x hardly changes and the monster keeps its last
        // facing.
        if (std::abs(point.x - view.CurrentNormalizedPosition.x) > 1e-6f)
            view.Facing = point.x >= view.CurrentNormalizedPosition.x ? 1.0f : -1.0f;
        if (Platform::Canvas::Image* body = view.Body.Get()) {
            const float s = EnemyRoutePortal::PassageScale(static_cast<float>(step) / static_cast<float>(FixedScale));
            // A negative x scale mirrors the picture for walking left; the portal scale applies to
            // both axes.
            const Platform::Canvas::Vector3 scale{s * view.Facing, s, 1.0f};
            const Platform::Canvas::Vector3 now = body->Transform().LocalScale();
            const float dx = now.x - scale.x, dy = now.y - scale.y, dz = now.z - scale.z;
            if (dx * dx + dy * dy + dz * dz > 1e-10f) body->Transform().SetLocalScale(scale);
        }
        if (MonsterMotion* motion = view.Motion.Get())
            motion->Advance(deltaSeconds, view.StandingSprite, view.StrideSprite);
    }
    if (point != view.CurrentNormalizedPosition) ApplyPosition(view, point);

    if (board.FlashesOnHit && view.FlashSeconds > 0.0f) {
        view.FlashSeconds = std::max(0.0f, view.FlashSeconds - deltaSeconds);
        if (Platform::Canvas::Image* body = view.Body.Get()) {
            // The weight falls from 1 to 0 as the seconds run out, so the body fades from white to
            // its base colour and ends on it exactly.
            const float w = std::clamp(view.FlashSeconds / glide, 0.0f, 1.0f);
            body->SetColor(Platform::Canvas::Lerp(view.BaseColor, White, w));
        }
    }
}

void EnemyVisualPool::GlideTowardPoint(EnemyView& view, float deltaSeconds) {
    // The part still to go shrinks by exp(-Sharpness * time), so two half steps land where one
    // full step does and the speed does not depend on the frame rate. A product of 0.69 covers
    // about half the distance.
    const float k = 1.0f - std::exp(-board.Sharpness * deltaSeconds);
    const Vector2 previous = view.CurrentNormalizedPosition;
    const Vector2 next = previous + (view.TargetNormalizedPosition - previous) * k;
    if (!(next == previous)) ApplyPosition(view, next);
    if (Vector2::Distance(previous, next) > MoveEpsilon)
        if (MonsterMotion* motion = view.Motion.Get())
            motion->Advance(deltaSeconds, view.StandingSprite, view.StrideSprite);
    if (Node* root = view.Root.Get()) root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Gives this pool, and a partner on the same layer if there is one, a common number layer, so
// their labels make way for one another. It does nothing if the pool already has rows, as a
// canonical lane does from the start.
void EnemyVisualPool::ShareHealthLayer(EnemyVisualPool* partner) {
    if (healthRows) return;
    if (partner == this || (partner && partner->layer.Get() != layer.Get()))
        throw Platform::ArgumentError("Only parallel paths on the same arena may share labels.", "partner");
    otherPath = partner;
    // Links the partner back to this pool, which from now on arranges the labels of both.
    if (partner) partner->labelHost = this;
    Node& foreground = layer->CreateChild("EnemyHealthForeground");
    foreground.Transform().Stretch();
    healthForeground = &foreground;
    // Counts the views of both pools, so their labels have room together.
    const int32_t rows = Capacity() + (partner ? partner->Capacity() : 0);
    healthRows = std::make_unique<EnemyHealthRows>(rows, foreground, board.NumbersGiveWay);
    // A label leaving its view loses the parent it was stretched over, so it gets centre anchors
    // and an explicit size. ArrangeHealth places it later.
    auto adopt = [&](EnemyVisualPool& pool) {
        const Vector2 labelSize = EnemyHealthRows::LabelSize(pool.BodyDiameter());
        for (const auto& view : pool.views) {
            auto& t = view->HpText->Transform();
            view->HpText->GetNode().SetParent(&foreground);
            t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            t.SetSizeDelta(labelSize);
        }
    };
    adopt(*this);
    if (partner) adopt(*partner);
    // The number layer is stretched over the arena, so its size changes with it and the watcher
    // can have the numbers laid out again.
    auto& watcher = foreground.AddComponent<EnemyPlaneResize>();
    watcher.Owner = this;
    resizeWatcher = &watcher;
    healthDirty = true;
}

void EnemyVisualPool::ArrangeIfMoved() {
    // A pool whose labels lie in a partner's layer leaves the work to that partner, where the flag
    // is kept.
    EnemyVisualPool& host = *NumberHost();
    if (host.healthDirty) host.ArrangeHealth();
}

// Lays out the labels again from nothing, merging the two sorted lists. The order matters, since a
// label placed earlier claims its row before the later ones.
void EnemyVisualPool::ArrangeHealth() {
    healthDirty = false;
    if (!healthRows) return;
    RefreshLayerSize();
    // The partner's offsets below use its own layerSize, which must be as fresh as this pool's.
    if (otherPath) otherPath->RefreshLayerSize();
    healthRows->Clear();
    const Visuals::DamageNumberSystem* numbers = Numbers.Get();
    const std::vector<Presented>& mine = presentationOrder;
    const size_t mineCount = mine.size();
    const size_t theirCount = otherPath ? otherPath->presentationOrder.size() : 0;
    size_t a = 0;
    size_t b = 0;
    // Both paths' numbers in one order; on a tie this path's monster goes first.
    while (a < mineCount || b < theirCount) {
        // With their list used up, mine is taken; with mine used up, the flag stays false and
        // theirs is taken. Otherwise my boss at 20 goes before their common monster at 80.
        bool takeMine = b >= theirCount;
        if (!takeMine && a < mineCount) {
            const Presented& x = mine[a];
            const Presented& y = otherPath->presentationOrder[b];
            takeMine = !PresentationComparer::Before(y.Boss, y.Along, y.RuntimeId, x.Boss, x.Along, x.RuntimeId);
        }
        EnemyVisualPool& owner = takeMine ? *this : *otherPath;
        const Presented& entry = takeMine ? mine[a++] : otherPath->presentationOrder[b++];
        EnemyView* view = owner.Active(entry.RuntimeId);
        Platform::Canvas::Text* hp = view ? view->HpText.Get() : nullptr;
        Node* root = view ? view->Root.Get() : nullptr;
        // The index has already moved on, so skipping a monster whose view is gone cannot stall
        // the loop.
        if (!hp || !root) continue;
        const Vector2 centre = Vector2::Scale(owner.layerSize, view->CurrentNormalizedPosition - Vector2{0.5f, 0.5f});
        healthRows->Place(
            *hp, EnemyHealthRows::Anchor(centre, root->Transform().SizeDelta().y, hp->Transform().SizeDelta().y),
            view->Band, numbers);
    }
    healthRows->Decorate();
}

bool EnemyVisualPool::LayerToWorld(Vector2 normalized, Vector2& world) const {
    const Node* node = layer.Get();
    if (!node) return false;
    const Rect rect = node->Transform().GetRect();
    // Measured from the rect's lower corner, so the result does not depend on the pivot: with xMin
    // -500 and width 1000, 0.75 gives x = 250.
    world = node->Transform().TransformPoint(
        {rect.xMin() + normalized.x * rect.width, rect.yMin() + normalized.y * rect.height});
    return true;
}

// A shown monster answers with its drawn position, which may lag behind its target. A departed one
// answers from the cache, and an unknown id gives zero and false.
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
            // The middle of the body as it is drawn now. Once the view is gone, the remembered
            // layer point stands for the same spot, since the root is pivoted at its centre.
            world = root->Transform().TransformPoint(root->Transform().GetRect().center());
            return true;
        }
    }
    Vector2 remembered;
    if (TryRemembered(runtimeId, remembered) && LayerToWorld(remembered, world)) return true;
    world = {};
    return false;
}

bool EnemyVisualPool::TryGetPosition(int32_t runtimeId, const Node* relativeTo, Vector2& position) const {
    position = {};
    if (!relativeTo) return false;
    Vector2 world;
    if (!TryGetHitWorldPosition(runtimeId, world)) return false;
    // The conversion writes to a local first, so position stays zero when it fails.
    Vector2 local;
    if (!relativeTo->Transform().InverseTransformPoint(world, local)) return false;
    position = local;
    return true;
}

bool EnemyVisualPool::TryGetLabelOwner(const Platform::Canvas::Text* label, int32_t& runtimeId) const {
    runtimeId = 0;
    if (!label) return false;
    for (const auto& view : views)
        if (view->Active && view->HpText.Is(label)) {
            runtimeId = view->RuntimeId;
            return true;
        }
    return false;
}

bool EnemyVisualPool::TryEvaluateWorldPosition(float normalizedProgress, Vector2& world) const {
    world = {};
    if (!layer) return false;
    // Progress outside 0 to 1 is clamped to the ends here, whereas the fixed version below refuses
    // it and also needs a path.
    const float progress = std::clamp(normalizedProgress, 0.0f, 1.0f);
    return LayerToWorld(path ? mapper.Evaluate(path.get(), progress) : board.Route(progress), world);
}

bool EnemyVisualPool::TryEvaluateWorldPositionFixed(int64_t pathProgressFixed, Vector2& world) const {
    world = {};
    if (!layer || !path || pathProgressFixed < 0 || pathProgressFixed > FixedScale) return false;
    return LayerToWorld(mapper.EvaluateFixed(path.get(), pathProgressFixed), world);
}

// Boxes the body, its visible number and its visible count in layer space, then boxes that result
// in the space of the reference. It fails with an empty rect for ids below 1 or monsters not
// shown.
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
    // All four corners are carried over, because two opposite ones would not give the full box if
    // the reference is rotated against the layer.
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
