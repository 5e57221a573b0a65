/*
 * Runs a bounded pool of flame overlays that follow their targets on a combat layer. Both public
 * Play methods go through PlayBurnOverlay, which takes a view from Acquire or prolongs the burn
 * already running for a tracked key, and then throw sparks. Advance leads to UpdateBurnOverlays,
 * which asks each active view's resolver for a position, animates the flames and calls Release
 * when the time is up or the target is gone. trackedBurns_ maps target keys to pool indices, so it
 * has to change in step with the views.
 */
#include "visuals/effects/burn_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/base/numbers.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/premium_combat_assets.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Clamp01;

void SetChildRect(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax) {
    rect.Place(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
}

struct FlameLayout {
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Color Tint;
};

// The order must match the slots array in Create, which pairs each row with a view field by index.
// Anchors below 0 or above 1 let a flame reach past the overlay's box on purpose.
constexpr FlameLayout Flames[] = {
    {"BackFlame", {0.16f, 0.02f}, {0.84f, 1.04f}, {1.0f, 0.8f, 0.62f, 0.22f}},
    {"LeftFlame", {-0.05f, 0.2f}, {0.75f, 0.72f}, {1.0f, 0.94f, 0.85f, 0.36f}},
    {"RightFlame", {0.25f, 0.18f}, {1.05f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.32f}},
    {"CrownFlame", {0.1f, 0.52f}, {0.9f, 1.02f}, {1.0f, 1.0f, 1.0f, 0.26f}},
    {"CoreFlame", {0.22f, 0.22f}, {0.78f, 0.62f}, {1.0f, 1.0f, 1.0f, 0.34f}},
};

} // namespace

BurnOverlays& BurnOverlays::Of(CombatParticleSystem& layer) {
    // The layer holds one pool in this step's slot, so later calls get the same object back.
    if (auto* installed = dynamic_cast<BurnOverlays*>(layer.Installed(CombatFrameStep::BurnOverlays)))
        return *installed;
    auto pool = std::make_unique<BurnOverlays>(layer);
    // The reference is taken before the pointer is moved away. It stays good afterwards, since
    // moving a unique_ptr does not move the object it owns.
    BurnOverlays& overlays = *pool;
    layer.Install(CombatFrameStep::BurnOverlays, std::move(pool));
    return overlays;
}

BurnOverlays::BurnOverlays(CombatParticleSystem& layer) : layer_(layer) {
    // The pool never grows past this limit, so adding a view does not reallocate it, and pointers
    // and references to earlier views stay valid.
    burnOverlayPool_.reserve(BurnOverlayLimit);
    trackedBurns_.reserve(BurnOverlayLimit);
}

void BurnOverlays::Advance(CombatParticleSystem&, const CombatFrame& frame) { UpdateBurnOverlays(frame.Seconds); }

int32_t BurnOverlays::ActiveBurnOverlayCount() const {
    return static_cast<int32_t>(
        std::count_if(burnOverlayPool_.begin(), burnOverlayPool_.end(), [](const auto& v) { return v.Active; }));
}

// Returns a position in trackedBurns_, not in the pool; the pool index is the second member of the
// entry found there. A linear search is enough for a list this short.
int32_t BurnOverlays::FindTracked(int32_t targetKey) const {
    for (size_t i = 0; i < trackedBurns_.size(); ++i)
        if (trackedBurns_[i].first == targetKey) return static_cast<int32_t>(i);
    return -1;
}

const BurnOverlays::BurnOverlayView* BurnOverlays::TrackedBurn(int32_t targetKey) const {
    const int32_t entry = FindTracked(targetKey);
    return entry < 0 ? nullptr
                     : &burnOverlayPool_[static_cast<size_t>(trackedBurns_[static_cast<size_t>(entry)].second)];
}

void BurnOverlays::Create(int32_t index) {
    char name[40];
    std::snprintf(name, sizeof(name), "RuzezireBurnOverlay_%02d", index);
    BurnOverlayView view;
    view.Root = &layer_.Root().CreateChild(name);
    RectTransform& rect = view.Root->Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({108.0f, 112.0f});
    view.Group = &view.Root->AddComponent<CanvasGroup>();
    view.Group->SetInteractable(false);
    view.Group->SetBlocksRaycasts(false);
    const SpriteRef plume = PremiumCombatAssets::FirePlume();
    Image** slots[] = {&view.BackFlame, &view.LeftFlame, &view.RightFlame, &view.CrownFlame, &view.CoreFlame};
    for (size_t i = 0; i < std::size(Flames); ++i) {
        Image& image = layer_.CreateImage(Flames[i].Name, plume, view.Root);
        SetChildRect(image.Transform(), Flames[i].AnchorMin, Flames[i].AnchorMax);
        image.SetColor(Flames[i].Tint);
        // Without the plume picture a flame would be a bare tinted box; it draws nothing instead.
        image.SetEnabled(plume != nullptr);
        image.GetNode().SetActive(true);
        *slots[i] = &image;
    }
    // New views start hidden and inactive, so Create can be used without showing anything until
    // PlayBurnOverlay fills the view in.
    view.Root->SetActive(false);
    burnOverlayPool_.push_back(std::move(view));
}

// Prefers an idle view, then grows the pool, and returns null at the limit; a running burn is
// never taken over. The view is not reserved here, so the caller has to set Active before the next
// call.
BurnOverlays::BurnOverlayView* BurnOverlays::Acquire() {
    for (BurnOverlayView& view : burnOverlayPool_)
        if (!view.Active) return &view;
    if (static_cast<int32_t>(burnOverlayPool_.size()) >= BurnOverlayLimit) return nullptr;
    Create(static_cast<int32_t>(burnOverlayPool_.size()));
    return &burnOverlayPool_.back();
}

void BurnOverlays::PlayRuzezireBurningTarget(Vector2 position, bool burst) {
    // Transient burns draw their keys from a descending counter and are not entered in
    // trackedBurns_. Their key only shifts the flicker phase.
    const int32_t key = nextTransientBurnKey_--;
    PlayBurnOverlay(
        key, [position]() -> std::optional<Vector2> { return position; }, burst, burst ? 0.82f : 0.58f, false);
    // The sparks fly even if the pool was full and no overlay could start, unlike in the tracked
    // version, which returns first.
    SpawnRuzezireSparks(position, burst);
}

bool BurnOverlays::PlayRuzezireBurningTargetTracked(int32_t targetKey, TargetResolver resolveTarget, bool burst,
                                                    float durationSeconds) {
    if (targetKey <= 0 || !resolveTarget) return false;
    // The position is read before the resolver is moved into PlayBurnOverlay, because the sparks
    // need it afterwards. A new burn calls the resolver again there, so it must tolerate repeated
    // calls.
    const std::optional<Vector2> at = resolveTarget();
    if (!at) return false;
    if (!PlayBurnOverlay(targetKey, std::move(resolveTarget), burst, std::max(MinimumSeconds, durationSeconds), true))
        return false;
    SpawnRuzezireSparks(*at, burst);
    return true;
}

bool BurnOverlays::PlayBurnOverlay(int32_t targetKey, TargetResolver resolveTarget, bool burst, float durationSeconds,
                                   bool tracked) {
    const float flare = burst ? 0.28f : 0.14f;
    // A second hit on a burning target refreshes its view and takes no new one. Times are raised
    // and not added: 0.5 s left with a new 0.3 s stays 0.5, while a new 2 s gives 2. Elapsed is
    // left alone, so the overlay does not fade in again.
    if (tracked) {
        const int32_t entry = FindTracked(targetKey);
        if (entry >= 0) {
            BurnOverlayView& view =
                burnOverlayPool_[static_cast<size_t>(trackedBurns_[static_cast<size_t>(entry)].second)];
            if (view.Active) {
                view.ResolveTarget = std::move(resolveTarget);
                view.Remaining = std::max(view.Remaining, durationSeconds);
                view.BurstRemaining = std::max(view.BurstRemaining, flare);
                return true;
            }
        }
    }
    if (!resolveTarget) return false;
    const std::optional<Vector2> at = resolveTarget();
    // Checked before Acquire, so a target that is already gone costs no view.
    if (!at) return false;
    BurnOverlayView* view = Acquire();
    if (!view) return false;
    view->ResolveTarget = std::move(resolveTarget);
    view->TargetKey = targetKey;
    view->Tracked = tracked;
    view->Elapsed = 0.0f;
    view->LastPosition = *at;
    view->Active = true;
    view->Remaining = std::max(MinimumSeconds, durationSeconds);
    view->BurstRemaining = flare;
    RectTransform& rect = view->Root->Transform();
    rect.SetAnchoredPosition(*at);
    const float scale = burst ? 1.12f : 0.96f;
    rect.SetLocalScale({scale, scale, scale});
    // Starts invisible; UpdateBurnOverlays raises the alpha as Elapsed grows.
    view->Group->SetAlpha(0.0f);
    view->Root->SetActive(true);
    view->Root->SetAsLastSibling();
    if (tracked) {
        // The pool index is the view's offset from the start of the vector, which works because
        // the pointer from Acquire points into it.
        const int32_t index = static_cast<int32_t>(view - burnOverlayPool_.data());
        // Reuses an entry that already has this key, so a key never appears twice and FindTracked
        // has one answer.
        const int32_t entry = FindTracked(targetKey);
        if (entry >= 0)
            trackedBurns_[static_cast<size_t>(entry)].second = index;
        else
            trackedBurns_.emplace_back(targetKey, index);
    }
    return true;
}

void BurnOverlays::SpawnRuzezireSparks(Vector2 position, bool burst) {
    static constexpr Color Colours[] = {
        {1.0f, 0.95f, 0.38f, 0.94f}, {1.0f, 0.38f, 0.025f, 0.88f}, {0.78f, 0.07f, 0.01f, 0.78f}};
    const int32_t count = burst ? 11 : 4;
    for (int32_t k = 0; k < count; ++k) {
        // The random values go into locals first because C++ leaves the order in which call
        // arguments are evaluated open. This fixes the order of the draws, and both strengths use
        // the same number per spark.
        const Vector2 c = CombatVisualRandom::insideUnitCircle();
        const float vx = CombatVisualRandom::Range(-20.0f, 20.0f);
        const float vy = CombatVisualRandom::Range(44.0f, 112.0f);
        const float size = burst ? CombatVisualRandom::Range(9.0f, 18.0f) : CombatVisualRandom::Range(6.0f, 12.0f);
        const float life = CombatVisualRandom::Range(0.38f, 0.68f);
        const float rotation = CombatVisualRandom::Range(-12.0f, 12.0f);
        // Colours cycle with k, so a burst of 11 gets four yellow, four orange and three dark red
        // sparks.
        layer_.SpawnParticle(position + c * (burst ? 28.0f : 16.0f), {vx, vy}, Colours[k % 3], size, life, false,
                             ProjectileShape::Flame, rotation);
    }
}

void BurnOverlays::UpdateBurnOverlays(float dt) {
    for (BurnOverlayView& view : burnOverlayPool_) {
        if (!view.Active) continue;
        const std::optional<Vector2> at = view.ResolveTarget ? view.ResolveTarget() : std::nullopt;
        // A lost target ends the burn at once, with no fade-out, since there is no position left
        // to draw it at.
        if (!at) {
            Release(view);
            continue;
        }
        view.LastPosition = *at;
        view.Root->Transform().SetAnchoredPosition(*at);
        view.Remaining = std::max(0.0f, view.Remaining - dt);
        view.BurstRemaining = std::max(0.0f, view.BurstRemaining - dt);
        view.Elapsed += dt;
        // g fades the overlay out over its last 0.34 s and h fades it in over the first 0.08 s. l
        // runs down from 1 for a burst flare of 0.28 s, and from 0.5 for the ordinary 0.14 s.
        const float g = Clamp01(view.Remaining / 0.34f);
        const float h = Clamp01(view.Elapsed / 0.08f);
        const float l = Clamp01(view.BurstRemaining / 0.28f);
        const float key = static_cast<float>(view.TargetKey);
        // The key shifts the phase, so burns that started together do not flicker in unison.
        const float m = std::sin(18.0f * view.Elapsed + 0.37f * key);
        const float o = std::sin(29.0f * view.Elapsed + 0.19f * key);
        // The smaller of the two fades wins, so a very short burn never jumps to full strength. A
        // steady flame rests at 0.68 and a full flare lifts it to 0.94.
        view.Group->SetAlpha(std::min(h, g) * (0.68f + 0.26f * l));
        const float s = 1.0f + 0.035f * m + 0.12f * l;
        view.Root->Transform().SetLocalScale({s, s, s});
        RectTransform& back = view.BackFlame->Transform();
        back.SetRotation(90.0f + 6.0f * m);
        back.SetLocalScale({1.0f - 0.035f * o, 1.0f + 0.09f * std::abs(m), 1.0f});
        RectTransform& left = view.LeftFlame->Transform();
        left.SetRotation(70.0f + 7.0f * m);
        left.SetLocalScale({1.0f - 0.04f * m, 1.0f + 0.1f * m, 1.0f});
        RectTransform& right = view.RightFlame->Transform();
        // The sign is opposite to the left flame's, so the two side flames lean toward and away
        // from each other as m swings.
        right.SetRotation(108.0f - 6.0f * m);
        right.SetLocalScale({1.0f + 0.04f * m, 1.0f - 0.08f * m, 1.0f});
        view.CrownFlame->Transform().SetRotation(90.0f + 8.0f * std::sin(21.0f * view.Elapsed + 1.4f));
        RectTransform& core = view.CoreFlame->Transform();
        core.SetRotation(90.0f);
        core.SetLocalScale({0.96f + 0.025f * o, 1.0f + 0.1f * std::abs(o), 1.0f});
        // Tested after the animation, by which time g has already brought the alpha to 0. Release
        // only clears the view and leaves the pool's size alone, so the loop can go on.
        if (view.Remaining <= 0.0f) Release(view);
    }
}

// Returns a view to the pool; it must be an element of burnOverlayPool_, as its index is worked
// out from its address. The tracking entry has to go first, because the lookup needs Tracked and
// TargetKey, which are cleared below.
void BurnOverlays::Release(BurnOverlayView& view) {
    if (view.Tracked && view.TargetKey > 0) {
        const int32_t entry = FindTracked(view.TargetKey);
        const int32_t index = static_cast<int32_t>(&view - burnOverlayPool_.data());
        // Removes the entry only if it still points at this view, so a key that has moved to
        // another view keeps its burn.
        if (entry >= 0 && trackedBurns_[static_cast<size_t>(entry)].second == index) {
            // The last entry fills the gap and is then dropped, which avoids shifting the rest.
            // The order of trackedBurns_ therefore means nothing.
            trackedBurns_[static_cast<size_t>(entry)] = trackedBurns_.back();
            trackedBurns_.pop_back();
        }
    }
    // Dropping the resolver also frees whatever it captured, which an idle view would otherwise
    // hold until its next use.
    view.ResolveTarget = nullptr;
    view.TargetKey = 0;
    view.Elapsed = 0.0f;
    view.Remaining = 0.0f;
    view.BurstRemaining = 0.0f;
    view.Tracked = false;
    view.Active = false;
    view.Group->SetAlpha(0.0f);
    view.Root->SetActive(false);
}

} // namespace Pelloran::Visuals
