/*
 * Shows the living enemies of one path through a fixed set of views that are built once and
 * reused. Bind filters and ranks the caller's enemies, hands back the views of those that are
 * gone, and gives the rest a target position, picture, label and badges. Advance then eases the
 * shown positions towards those targets and drives the walk. Positions are kept as fractions of
 * the layer, so a resize needs no new Bind. ArrangeHealth places the labels from the order saved
 * by the last Bind, merged with a partner path's when two pools share one label layer.
 */
#include "screens/battle/enemies/solo_enemy_visual_pool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/battle/monster_expansion_catalog.h"
#include "platform/base/errors.h"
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
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::EnemyRuntime;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

constexpr float Diameter = BattlefieldPresentationTheme::EnemyDiameter();
// Measured in fractions of the layer, not pixels. A smaller move does not step the gait, so the
// end of the easing does not keep a halted monster walking.
constexpr float MoveEpsilon = 0.000001f;

// Bind and Update dereference Definition without another check and rely on this filter. Ids must
// be positive because Release writes 0 into an idle view.
bool Presentable(const EnemyRuntime* enemy) {
    return enemy && enemy->Definition && enemy->RuntimeId > 0 && enemy->IsAlive() && !enemy->ReachedGoal;
}

std::string PooledName(int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "SoloEnemy_Pooled_%02d", index);
    return name;
}

} // namespace

const PresentationComparer PresentationComparer::Instance{};

// A strict order, as std::sort requires: identical keys give false both ways. A boss at progress
// 10 comes before a normal monster at 90; between two normal ones 90 comes before 10, and equal
// progress falls back to the lower id.
bool PresentationComparer::Before(bool bossA, float progressA, int32_t idA, bool bossB, float progressB, int32_t idB) {
    if (bossA != bossB) return bossA;
    if (progressA != progressB) return progressA > progressB;
    return idA < idB;
}

bool PresentationComparer::operator()(const EnemyRuntime& a, const EnemyRuntime& b) const {
    const bool bossA = a.Definition && a.Definition->IsBoss();
    const bool bossB = b.Definition && b.Definition->IsBoss();
    return Before(bossA, a.Progress, a.RuntimeId, bossB, b.Progress, b.RuntimeId);
}

// Records the starting size so that a later callback with the same size is not taken for a resize.
void EnemyPlaneResize::Awake() {
    const Platform::Rect r = Transform().GetRect();
    lastSize = {r.width, r.height};
}

void EnemyPlaneResize::OnRectChanged() {
    const Platform::Rect r = Transform().GetRect();
    const Vector2 size{r.width, r.height};
    // A pivot change also lands here; only a new size moves the labels.
    if (size == lastSize) return;
    lastSize = size;
    // Owner is null until ShareHealthLayer sets it and again once the pool is destroyed, while
    // this component may still receive callbacks.
    if (Owner && IsActiveAndEnabled()) Owner->ArrangeHealth();
}

SoloEnemyVisualPool::SoloEnemyVisualPool(Node* parent, PathEvaluator pathEvaluator, SpriteResolver spriteResolver,
                                         ColorResolver colorResolver, int32_t capacity)
    : layer(parent), evaluatePath(std::move(pathEvaluator)), resolveSprite(std::move(spriteResolver)),
      resolveColor(std::move(colorResolver)) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!evaluatePath) throw Platform::ArgumentNullError("pathEvaluator");
    // The capacity can raise the number of views but not lower it below DefaultCapacity, so zero
    // or a negative value is accepted.
    const int32_t count = std::max(capacity, DefaultCapacity);
    // Sized here, before any view is handed out: activeById stores indices into this vector and
    // Activate derives them from element addresses, so it must not be resized while views are
    // active.
    views.resize(static_cast<size_t>(count));
    activeById.reserve(views.size());
    liveIds.reserve(views.size());
    ordered.reserve(DefaultCapacity);
    presentationOrder.reserve(DefaultCapacity);
    for (int32_t i = 0; i < count; ++i) {
        SoloEnemyView& view = views[static_cast<size_t>(i)];
        Node& root = parent->CreateChild(PooledName(i));
        root.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root.Transform().SetPivot({0.5f, 0.5f});
        root.Transform().SetSizeDelta({ViewSize, ViewSize});
        auto& group = root.AddComponent<Platform::Canvas::CanvasGroup>();
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        root.SetActive(false);

        Node& body = root.CreateChild("Body");
        body.Transform().Stretch();
        auto& image = body.AddComponent<Platform::Canvas::Image>();
        image.SetRaycastTarget(false);
        image.SetPreserveAspect(true);
        view.Motion = &body.AddComponent<MonsterMotion>();

        Node& hp = root.CreateChild("EnemyHpNumber");
        // On the body's ground line, like the shared layer places it, so the face stays in view.
        hp.Transform().Place({0.0f, 0.0f}, {1.0f, 0.3f});
        auto& text = hp.AddComponent<Platform::Canvas::Text>();
        EnemyHealthRows::Configure(text);
        EnemyHealthRows::FitArena(text, Diameter);
        auto& outline = hp.AddComponent<Platform::Canvas::Outline>();
        outline.SetEffectColor(OutlineColor);
        outline.SetEffectDistance(OutlineDistance);
        outline.SetUseGraphicAlpha(true);
        hp.SetActive(false);

        view.Root = &root;
        view.Body = &image;
        view.HpText = &text;
        view.Group = &group;
    }
}

// Cuts the links that point back here from the resize watcher and from the pool at the other end
// of a shared label layer. Either pool may be destroyed first; without this the survivor would
// follow a dangling pointer.
SoloEnemyVisualPool::~SoloEnemyVisualPool() {
    if (EnemyPlaneResize* watcher = resizeWatcher.Get()) watcher->Owner = nullptr;
    if (labelHost && labelHost->otherPath == this) labelHost->otherPath = nullptr;
    if (otherPath && otherPath->labelHost == this) otherPath->labelHost = nullptr;
}

Color SoloEnemyVisualPool::ResolveHealthColor(bool isBoss, float ratio) {
    // The limits are inclusive and tested from the lowest up: 0.25 gives the red, 0.26 and 0.6 the
    // yellow, and above that the boss flag decides.
    if (ratio <= 0.25f) return {1.0f, 0.4f, 0.38f, 1.0f};
    if (ratio <= 0.6f) return {1.0f, 0.82f, 0.32f, 1.0f};
    return isBoss ? Color{1.0f, 0.9f, 0.54f, 1.0f} : Color::White();
}

const SoloEnemyView* SoloEnemyVisualPool::ViewFor(int32_t runtimeId) const {
    // activeById is sorted by (id, view index). Pairing the id with the smallest int32 makes the
    // search land on that id's entry whatever its index is.
    const auto it = std::lower_bound(activeById.begin(), activeById.end(),
                                     std::make_pair(runtimeId, std::numeric_limits<int32_t>::min()));
    if (it == activeById.end() || it->first != runtimeId) return nullptr;
    return &views[static_cast<size_t>(it->second)];
}

// The cast drops only the const that ViewFor adds; this method is itself non-const, so the views
// may be changed.
SoloEnemyView* SoloEnemyVisualPool::Find(int32_t runtimeId) { return const_cast<SoloEnemyView*>(ViewFor(runtimeId)); }

bool SoloEnemyVisualPool::IsLive(int32_t runtimeId) const {
    // Needs liveIds sorted, which Bind ensures before its first call.
    return std::binary_search(liveIds.begin(), liveIds.end(), runtimeId);
}

void SoloEnemyVisualPool::RefreshLayerSize() {
    const Platform::Rect r = layer->Transform().GetRect();
    if (r.width == layerSize.x && r.height == layerSize.y) return;
    layerSize = {r.width, r.height};
    // Views without a position yet are skipped; their first Update places them with the new size.
    for (SoloEnemyView& view : views)
        if (view.Active && view.HasPosition) Apply(view);
}

void SoloEnemyVisualPool::Apply(SoloEnemyView& view) const {
    // The root is anchored at the layer's centre, so the fraction is shifted by a half first. On a
    // 400 by 200 layer, (0.75, 0.5) becomes (100, 0).
    view.Root->Transform().SetAnchoredPosition(Vector2::Scale(layerSize, view.CurrentPosition - Vector2{0.5f, 0.5f}));
}

void SoloEnemyVisualPool::Bind(const EnemyList* enemies) {
    RefreshLayerSize();
    ordered.clear();
    if (enemies)
        for (const auto& enemy : *enemies)
            if (Presentable(enemy.get())) ordered.push_back(enemy.get());
    std::sort(ordered.begin(), ordered.end(),
              [](const EnemyRuntime* a, const EnemyRuntime* b) { return PresentationComparer::Instance(*a, *b); });
    // Copies the keys because the enemy pointers are dropped at the end of this call, while
    // ArrangeHealth needs the order later. It holds every presentable enemy, even those beyond the
    // number of views.
    presentationOrder.clear();
    for (const EnemyRuntime* enemy : ordered)
        presentationOrder.push_back({enemy->RuntimeId, enemy->Progress, enemy->Definition->IsBoss()});

    // With more enemies than views, the tail of the ranking goes unseen: bosses and the monsters
    // furthest along keep their pictures.
    const size_t count = std::min(ordered.size(), views.size());
    liveIds.clear();
    for (size_t i = 0; i < count; ++i) liveIds.push_back(ordered[i]->RuntimeId);
    std::sort(liveIds.begin(), liveIds.end());

    // Stale views are released before newcomers are seated, so a view freed here can be taken
    // again in the same call.
    for (size_t i = views.size(); i-- > 0;)
        if (views[i].Active && !IsLive(views[i].RuntimeId)) Release(views[i]);

    for (size_t i = 0; i < count; ++i) {
        const EnemyRuntime& enemy = *ordered[i];
        // An enemy that already has a view keeps it whatever its new rank, so its eased position
        // and gait carry on. Two entries with the same id would share one view, and the later
        // one's values would stay.
        SoloEnemyView* view = Find(enemy.RuntimeId);
        if (!view) {
            for (SoloEnemyView& candidate : views)
                if (!candidate.Active) {
                    view = &candidate;
                    break;
                }
            if (!view) break;
            Activate(*view, enemy);
        }
        Update(*view, enemy);
    }
    // The list is the caller's: nothing of it is kept past this call.
    ordered.clear();
}

// Clears what the previous monster left in the view. Dropping PresentedDefinition makes the next
// Update load pictures and colour again, and clearing HasPosition makes it jump to the path
// instead of gliding over from the old monster's place.
void SoloEnemyVisualPool::Activate(SoloEnemyView& view, const EnemyRuntime& enemy) {
    view.RuntimeId = enemy.RuntimeId;
    view.Motion->ResetPose(enemy.RuntimeId);
    auto& body = view.Body->Transform();
    body.SetAnchoredPosition({0.0f, 0.0f});
    body.SetRotation(0.0f);
    body.SetLocalScale({1.0f, 1.0f, 1.0f});
    view.PresentedDefinition.reset();
    view.Active = true;
    view.HasPosition = false;
    view.HpWasVisible = false;
    view.LastHp = enemy.Hp;
    view.Group->SetAlpha(1.0f);
    view.Root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    view.Root->SetActive(true);
    // The index comes from the element's address, so the view must be an element of views and not
    // a copy.
    const int32_t index = static_cast<int32_t>(&view - views.data());
    const auto at = std::lower_bound(activeById.begin(), activeById.end(),
                                     std::make_pair(enemy.RuntimeId, std::numeric_limits<int32_t>::min()));
    // Inserting at the lower bound keeps activeById sorted, which the lookups and Release depend
    // on.
    activeById.insert(at, {enemy.RuntimeId, index});
}

void SoloEnemyVisualPool::Update(SoloEnemyView& view, const EnemyRuntime& enemy) {
    // Progress is a percentage: 45 becomes 0.45, and values outside 0 to 100 stay at the ends of
    // the path.
    const float p = std::clamp(enemy.Progress / 100.0f, 0.0f, 1.0f);
    const Vector2 target = evaluatePath(p);

    // The scale goes on the body rather than the root, so the passage effect does not shrink the
    // label and badges that hang from the root.
    const float s = EnemyRoutePortal::PassageScale(p);
    auto& body = view.Body->Transform();
    const auto scale = body.LocalScale();
    if (scale.x != s || scale.y != s || scale.z != 1.0f) body.SetLocalScale({s, s, 1.0f});

    // Update only sets the goal; Advance does the moving. The first Update after Activate has
    // nothing to ease from, so it snaps to the target.
    view.TargetPosition = target;
    if (!view.HasPosition) {
        view.CurrentPosition = target;
        view.HasPosition = true;
        Apply(view);
    }

    const Core::Battle::EnemyDefinition& definition = *enemy.Definition;
    // Pictures and tint are looked up again only when the definition changes, so binding the same
    // monster every frame skips the sprite searches.
    if (view.PresentedDefinition != enemy.Definition) {
        view.PresentedDefinition = enemy.Definition;
        view.IsBoss = definition.IsBoss();
        view.Root->Transform().SetSizeDelta({Diameter, Diameter});
        view.Standing = resolveSprite ? resolveSprite(definition) : nullptr;
        view.KindStanding = Visuals::BallSprites::Find(definition.StandingSprite());
        view.KindStride = Visuals::BallSprites::Find(definition.StrideSprite());
        view.PaintedStride = MonsterArt::StrideOf(view.Standing);
        Platform::Canvas::Image& image = *view.Body;
        image.SetSprite(view.Standing);
        // Authored pictures take the catalog's tint for the definition. Painted figures, and a
        // missing picture, take the resolver's colour, or the definition's display colour when no
        // resolver was given.
        if (view.Standing && !MonsterArt::Painted(view.Standing))
            image.SetColor(Core::Battle::MonsterExpansionCatalog::PresentationTint(definition.Id()));
        else
            image.SetColor(resolveColor ? resolveColor(definition) : definition.DisplayColor());
    }

    Node& root = *view.Root;
    EnemySlowSigil::Bind(view.SlowSigil, root, enemy.RuntimeId, EnemySlowSigil::ShouldShow(enemy));

    Platform::Canvas::Text& text = *view.HpText;
    // Text and colour are rebuilt only for a first showing or a changed Hp, which spares the
    // number formatting on quiet frames.
    if (!view.HpWasVisible || enemy.Hp != view.LastHp) {
        text.SetText(UI::CompactNumberFormatter::Format(static_cast<double>(enemy.Hp)));
        text.SetColor(ResolveHealthColor(view.IsBoss, enemy.HpRatio()));
    }

    EnemyHitShieldBadge::Bind(view.Shield, root, enemy.ShieldHitsRemaining);
    // Status marks reach the omen band instead of the sky.
    EnemySkyCues::Bind(view.SkyCues, root, enemy.RuntimeId, view.IsBoss, enemy.Progress <= 3.0f, BattleSeconds,
                       enemy.BossCastAtSeconds, nullptr, enemy.IsSplitOffspring, enemy.StarRushUntil, enemy.SnowCrest);
    EnemyOmenBand::Bind(view.Band, text, view.IsBoss, enemy.Hp, enemy.MaxHp, enemy.BossCastAtSeconds, BattleSeconds,
                        enemy.Progress >= 88.0f, &enemy.StatusEffects.Active());

    // Shown after the text is set, so a reused label does not appear empty.
    if (!text.GetNode().ActiveSelf()) text.GetNode().SetActive(true);
    view.HpWasVisible = true;
    view.LastHp = enemy.Hp;
}

// Order matters: the slow sigil and the activeById entry are both addressed by RuntimeId, so they
// are dealt with before it is set to 0. The old definition and sprites stay in the view until
// Activate and Update replace them.
void SoloEnemyVisualPool::Release(SoloEnemyView& view) {
    EnemySkyCues::Release(view.SkyCues.Get());
    if (view.SlowSigil) EnemySlowSigil::Bind(view.SlowSigil, *view.Root, view.RuntimeId, false);
    const auto at = std::lower_bound(activeById.begin(), activeById.end(),
                                     std::make_pair(view.RuntimeId, std::numeric_limits<int32_t>::min()));
    if (at != activeById.end() && at->first == view.RuntimeId) activeById.erase(at);
    view.RuntimeId = 0;
    view.Active = false;
    view.HasPosition = false;
    view.HpWasVisible = false;
    view.LastHp = 0.0f;
    view.Group->SetAlpha(1.0f);
    view.Root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (EnemyHitShieldBadge* shield = view.Shield.Get()) shield->ResetForReuse();
    view.HpText->SetText("");
    // The label needs its own switch: once ShareHealthLayer has moved it out of the root, hiding
    // the root no longer hides it.
    view.HpText->GetNode().SetActive(false);
    view.Root->SetActive(false);
}

void SoloEnemyVisualPool::Advance(float deltaSeconds) {
    RefreshLayerSize();
    // Written as a negated test so that NaN is turned away along with zero and negative steps. The
    // layer size has been refreshed by then, so a paused battle still follows a resize.
    if (!(deltaSeconds > 0.0f)) return;
    // Exponential easing makes the result independent of how time is sliced. If sharpness times
    // seconds is 0.5, k is about 0.39; two steps of 0.25 cover about 0.22 of the remaining way
    // each and end at the same 0.39.
    const float k = 1.0f - std::exp(-PositionSharpness * deltaSeconds);
    for (SoloEnemyView& view : views) {
        if (!view.Active) continue;
        if (EnemySlowSigil* sigil = view.SlowSigil.Get()) sigil->Advance(deltaSeconds);
        if (EnemyHitShieldBadge* shield = view.Shield.Get()) shield->Advance(deltaSeconds);
        const Vector2 previous = view.CurrentPosition;
        const Vector2 next = previous + (view.TargetPosition - previous) * k;
        if (!(next == previous)) {
            view.CurrentPosition = next;
            Apply(view);
        }
        if (Vector2::Distance(previous, next) > MoveEpsilon) {
            // The kind's stride only pairs with the kind's own standing picture.
            const bool ownPicture = view.Standing && view.Standing == view.KindStanding;
            // Any other picture falls back to the painted stride, which may be none; the motion
            // then keeps the standing picture in all frames.
            view.Motion->Advance(deltaSeconds, view.Standing, ownPicture ? view.KindStride : view.PaintedStride);
        }
        view.Root->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// The pool this is called on becomes the host of the labels for both paths, and a null partner
// means it hosts its own alone. A second call does nothing once the rows exist. The partner check
// throws before anything is changed.
void SoloEnemyVisualPool::ShareHealthLayer(SoloEnemyVisualPool* partner) {
    if (healthRows) return;
    if (partner == this || (partner && partner->layer.Get() != layer.Get()))
        throw Platform::ArgumentError("Only parallel paths on the same arena may share labels.", "partner");
    otherPath = partner;
    if (partner) partner->labelHost = this;
    Node& foreground = layer->CreateChild("EnemyHealthForeground");
    foreground.Transform().Stretch();
    // One row for each view of both pools, so the rows suffice even when both paths are full.
    const int32_t rows = Capacity() + (partner ? partner->Capacity() : 0);
    healthRows = std::make_unique<EnemyHealthRows>(rows, foreground);
    const Vector2 labelSize = EnemyHealthRows::LabelSize(Diameter);
    // Moves the labels from their monsters' roots to the common layer. They no longer travel with
    // the monster, so ArrangeHealth has to place them. The centre anchors match the centre-based
    // offsets it computes.
    auto adopt = [&](std::vector<SoloEnemyView>& list) {
        for (SoloEnemyView& view : list) {
            auto& t = view.HpText->Transform();
            view.HpText->GetNode().SetParent(&foreground);
            t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            t.SetSizeDelta(labelSize);
        }
    };
    adopt(views);
    if (partner) adopt(partner->views);
    auto& watcher = foreground.AddComponent<EnemyPlaneResize>();
    watcher.Owner = this;
    resizeWatcher = &watcher;
}

void SoloEnemyVisualPool::ArrangeHealth() {
    // A pool that did not host the labels has no rows and returns here; its labels are placed by
    // the host.
    if (!healthRows) return;
    RefreshLayerSize();
    if (otherPath) otherPath->RefreshLayerSize();
    healthRows->Clear();
    // A lasting empty list, so that theirs can be bound by reference when there is no partner.
    static const std::vector<Presented> none;
    const float labelHeight = EnemyHealthRows::LabelSize(Diameter).y;
    const std::vector<Presented>& mine = presentationOrder;
    const std::vector<Presented>& theirs = otherPath ? otherPath->presentationOrder : none;
    // The saved order can be longer than the set of views, so both lists are cut to the entries
    // that could have been given one.
    const size_t mineCount = std::min(mine.size(), views.size());
    const size_t theirCount = otherPath ? std::min(theirs.size(), otherPath->views.size()) : 0;
    size_t a = 0;
    size_t b = 0;
    // Merges two lists already sorted by the same rule. Without bosses, progress 80 and 40 here
    // and 60 on the other path are placed as 80, 60, 40.
    while (a < mineCount || b < theirCount) {
        bool takeMine = b >= theirCount;
        if (!takeMine && a < mineCount) {
            const Presented& x = mine[a];
            const Presented& y = theirs[b];
            // On a tie this lane's monster goes first.
            takeMine = !PresentationComparer::Before(y.Boss, y.Progress, y.RuntimeId, x.Boss, x.Progress, x.RuntimeId);
        }
        SoloEnemyVisualPool& owner = takeMine ? *this : *otherPath;
        // The index moves on here, before the lookup, so an entry without a view is skipped
        // without stalling the loop.
        const Presented& entry = takeMine ? mine[a++] : theirs[b++];
        SoloEnemyView* view = owner.Find(entry.RuntimeId);
        if (!view) continue;
        // Uses the eased position and the owning pool's layer size, so the label sits on the drawn
        // body and not on its target.
        const Vector2 centre = Vector2::Scale(owner.layerSize, view->CurrentPosition - Vector2{0.5f, 0.5f});
        healthRows->Place(*view->HpText,
                          EnemyHealthRows::Anchor(centre, view->Root->Transform().SizeDelta().y, labelHeight),
                          view->Band, Numbers);
    }
    healthRows->Decorate();
}

// Clearing the saved order as well leaves a later ArrangeHealth with nothing to place until the
// next Bind.
void SoloEnemyVisualPool::ReleaseAll() {
    if (healthRows) healthRows->Release();
    for (size_t i = views.size(); i-- > 0;)
        if (views[i].Active) Release(views[i]);
    presentationOrder.clear();
    liveIds.clear();
}

bool SoloEnemyVisualPool::TryGetWorldPosition(int32_t runtimeId, Vector2& position) const {
    position = {};
    const SoloEnemyView* view = ViewFor(runtimeId);
    if (!view) return false;
    const auto& t = view->Root->Transform();
    const Platform::Rect r = t.GetRect();
    // Takes the middle of the rect rather than its origin, so the result does not depend on the
    // pivot.
    position = t.TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return true;
}

bool SoloEnemyVisualPool::TryGetPosition(int32_t runtimeId, const Node* relativeTo, Vector2& position) const {
    position = {};
    if (!relativeTo) return false;
    Vector2 world;
    if (!TryGetWorldPosition(runtimeId, world)) return false;
    // Converted into a local first, so position stays zero when the transform cannot be inverted.
    Vector2 local;
    if (!relativeTo->Transform().InverseTransformPoint(world, local)) return false;
    position = local;
    return true;
}

bool SoloEnemyVisualPool::TryGetNormalizedPosition(int32_t runtimeId, Vector2& position) const {
    position = {};
    const SoloEnemyView* view = ViewFor(runtimeId);
    if (!view) return false;
    // This is the eased position in fractions of the layer, which can trail the enemy's real
    // progress.
    position = view->CurrentPosition;
    return true;
}

// Compares the label itself and not its parents, so it works before and after the labels move to
// the shared layer. It searches this pool's views alone, and an idle view's label gives false with
// an id of 0.
bool SoloEnemyVisualPool::TryGetLabelOwner(const Platform::Canvas::Text* label, int32_t& runtimeId) const {
    runtimeId = 0;
    if (!label) return false;
    for (const SoloEnemyView& view : views)
        if (view.Active && view.HpText.Is(label)) {
            runtimeId = view.RuntimeId;
            return true;
        }
    return false;
}

} // namespace Pelloran::Screens::Battle
