/*
 * Flies comets from launch to verdict and paints what the landing leaves behind. Play reserves a
 * comet once the tracked-effect registry accepts its lane and id. Advance ages the reserved comets
 * and places them, and Resolve turns a verdict into a burst, rings and sparks, while EndUnresolved
 * just frees the comet. Comets and burst graphics stay in their vectors for reuse: Reserved marks
 * a taken comet, an active node marks a running burst.
 */
#include "visuals/effects/starfall_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Visuals {

using Core::Records::HitResolutionKind;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

using Platform::Numbers::Pi;

namespace {

constexpr float Degrees = 180.0f / Pi;

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The authored comet core, kept once found; looked for again while it is missing, and again on a new
// graphics device.
SpriteRef AuthoredComet() {
    static SpriteRef cached;
    static uint64_t generation = 0;
    if (generation != UI::UiKit::Generation()) {
        cached.reset();
        generation = UI::UiKit::Generation();
    }
    if (!cached) cached = BallSprites::Find(StarfallPool::CometSpritePath);
    return cached;
}

} // namespace

StarfallPool::StarfallPool(CombatParticleSystem& layer) : layer_(layer) {
    layer_.Tracked().SetOwner(TrackedEffectKind::FallingStar, this);
}

StarfallPool::~StarfallPool() { layer_.Tracked().SetOwner(TrackedEffectKind::FallingStar, nullptr); }

// The unsigned cast keeps the remainder non-negative for negative ids. Id 13 leaves 2 and gives
// 1.14; id -1 wraps to 4294967295, leaves 3 and gives 1.71.
float StarfallPool::PhaseOf(int32_t id) { return static_cast<float>(static_cast<uint32_t>(id) % 11u) * 0.57f; }

// The start offset from the target: x runs from 96 to 172 and y from 220 to 256. It cannot be
// zero, which ResolveComet needs when it divides by the length.
Vector2 StarfallPool::ApproachOf(float phase) {
    return {134.0f + 38.0f * std::sin(phase), 238.0f + 18.0f * std::cos(phase)};
}

// A freed comet keeps its old lane and id, so Reserved has to be tested along with the key.
const StarfallPool::CometView* StarfallPool::Find(int32_t laneKey, int32_t id) const {
    for (const CometView& c : comets_)
        if (c.Reserved && c.Id == id && c.Lane == laneKey) return &c;
    return nullptr;
}

StarfallPool::CometView* StarfallPool::FindMutable(int32_t laneKey, int32_t id) {
    return const_cast<CometView*>(Find(laneKey, id));
}

int32_t StarfallPool::Flying() const {
    return static_cast<int32_t>(
        std::count_if(comets_.begin(), comets_.end(), [](const CometView& c) { return c.Reserved; }));
}

// The reference points into comets_, so a later call that grows the vector invalidates it. The
// nodes themselves are held by pointer and stay where they are.
StarfallPool::CometView& StarfallPool::TakeComet() {
    for (CometView& c : comets_)
        if (!c.Reserved) return c;
    CometView comet;
    Node& node = layer_.Root().CreateChild("StarfallComet");
    node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.Transform().SetPivot({0.5f, 0.5f});
    node.Transform().SetSizeDelta({0, 0});
    comet.Root = &node;
    comet.Tail = &CombatParticleSystem::CreateStarfallGraphic("StarfallTail", node);
    const SpriteRef authored = AuthoredComet();
    const SpriteRef sprite = authored ? authored : CombatParticleSystem::GetSprite(ProjectileShape::Star);
    comet.Core = &layer_.CreateImage("StarfallCore", sprite, &node);
    RectTransform& core = comet.Core->Transform();
    // Uses the sprite's own pivot so that this point of the picture, not its middle, sits on the
    // comet's origin where the tail begins.
    core.SetPivot(sprite ? sprite->pivot : Vector2{0.5f, 0.5f});
    core.SetAnchoredPosition({0, 0});
    if (authored && authored->rect.width > 0.0f && authored->rect.height > 0.0f) {
        // Fits the longer side to 142 and keeps the proportions: a 200 x 100 sprite becomes 142 x
        // 71.
        const float scale = AuthoredCoreSide / std::max(authored->rect.width, authored->rect.height);
        comet.CoreSize = {authored->rect.width * scale, authored->rect.height * scale};
    } else {
        comet.Core->SetColor(StarfallGraphic::Ice);
        comet.CoreSize = {PaintedCoreWidth, PaintedCoreHeight};
    }
    comet.Core->GetNode().SetActive(true);
    node.SetActive(false);
    comets_.push_back(std::move(comet));
    return comets_.back();
}

bool StarfallPool::Play(int32_t laneKey, int32_t id, Vector2 target, Follower follow, float elapsed,
                        std::optional<Color> impactColor, bool critical) {
    // A comet bound for nowhere could never be placed.
    if (!Finite(target)) return false;
    // Registered before a comet is taken, so a refused key reserves nothing and leaves the pool as
    // it was.
    if (layer_.Tracked().Register(TrackedEffectKind::FallingStar, laneKey, id) !=
        TrackedEffects::Registration::Registered)
        return false;
    CometView& comet = TakeComet();
    comet.Lane = laneKey;
    comet.Id = id;
    comet.Reserved = true;
    comet.ImpactColor = impactColor.value_or(StarfallGraphic::Gold);
    comet.Follow = std::move(follow);
    comet.Critical = critical;
    comet.Phase = PhaseOf(id);
    comet.Approach = ApproachOf(comet.Phase);
    comet.Target = target;
    // A negative elapsed time is a delay: at -0.1 the comet stays hidden until 0.1 s of projectile
    // time has passed.
    comet.Age = std::isfinite(elapsed) ? elapsed : 0.0f;
    PositionStarfall(comet);
    return true;
}

void StarfallPool::PositionStarfall(CometView& comet) {
    const bool shown = comet.Age >= 0.0f;
    if (comet.Root->ActiveSelf() != shown) comet.Root->SetActive(shown);
    if (!shown) return;
    // The follower is asked on each placement while the comet is shown. If it has no finite
    // answer, the dive goes on towards the last known target.
    if (comet.Follow)
        if (const std::optional<Vector2> at = comet.Follow(); at && Finite(*at)) comet.Target = *at;
    const float t = std::clamp(comet.Age / DiveSeconds, 0.0f, 1.0f);
    // The share of the approach still to fly. It falls slowly at first and then faster: 1 at t =
    // 0, 0.68 at t = 0.5 and 0 at t = 1.
    const float k = 1.0f - t * (0.72f * t + 0.28f);
    RectTransform& rect = comet.Root->Transform();
    rect.SetAnchoredPosition(comet.Target + comet.Approach * k);
    // Turns the local +y axis, along which the tail lies, onto the approach so the tail trails
    // behind. For phase 0 the approach is (134, 256) and the rotation about -27.6 degrees.
    rect.SetRotation(-std::atan2(comet.Approach.x, comet.Approach.y) * Degrees);
    comet.Core->Transform().SetSizeDelta(comet.CoreSize * (0.68f + 0.4f * t));
    comet.Tail->Draw(false, t, comet.Phase, 0.68f + 0.4f * t);
}

// Two clocks: comets age by projectile time, bursts by frame time divided by their duration, since
// AdvanceBurst expects a fraction of a life.
void StarfallPool::UpdateStarfall(float seconds, float projectileSeconds) {
    for (CometView& comet : comets_) {
        if (!comet.Reserved) continue;
        comet.Age += projectileSeconds;
        PositionStarfall(comet);
    }
    for (StarfallGraphic* burst : bursts_)
        if (burst->GetNode().ActiveSelf()) burst->AdvanceBurst(seconds / CombatParticleSystem::StarfallBurstDuration);
}

void StarfallPool::Advance(CombatParticleSystem&, const CombatFrame& frame) {
    UpdateStarfall(frame.Seconds, frame.ProjectileSeconds);
}

// Drops the follower and whatever it captured. Target, Approach, Phase and the impact colour are
// left alone because ResolveComet still reads some of them after this call.
void StarfallPool::Free(CometView& comet) {
    comet.Follow = nullptr;
    comet.Reserved = false;
    comet.Root->SetActive(false);
}

void StarfallPool::EndUnresolved(int32_t laneKey, int32_t id) {
    // Let go by the registry (too old, or pushed out at its cap): freed like an unresolved verdict.
    if (CometView* comet = FindMutable(laneKey, id)) Free(*comet);
}

bool StarfallPool::Resolve(int32_t laneKey, int32_t id, HitResolutionKind kind, std::optional<Vector2> impact) {
    CometView* comet = FindMutable(laneKey, id);
    if (!comet) return false;
    ResolveComet(*comet, kind, impact);
    return true;
}

// The landing point is the given impact if finite, else the follower's answer, else the last
// target.
void StarfallPool::ResolveComet(CometView& comet, HitResolutionKind kind, std::optional<Vector2> impact) {
    Vector2 P = comet.Target;
    if (impact && Finite(*impact)) {
        P = *impact;
    } else if (comet.Follow) {
        if (const std::optional<Vector2> at = comet.Follow(); at && Finite(*at)) P = *at;
    }
    const Vector2 approach = comet.Approach;
    // Must run before Free, which hides the root and would make this test fail. The scaled
    // approach is a unit vector along the flight, away from where the comet came.
    if (kind == HitResolutionKind::TargetInvalid && comet.Root->ActiveSelf()) {
        const float length = std::sqrt(approach.x * approach.x + approach.y * approach.y);
        layer_.ScatterMiss(comet.Root->Transform().AnchoredPosition(), approach * (-1.0f / length), 42.0f,
                           StarfallGraphic::Cobalt, StarfallGraphic::Ice);
    }
    const int32_t lane = comet.Lane, id = comet.Id;
    Free(comet);
    layer_.Tracked().Release(lane, id);

    float b;
    // b scales the whole landing: full size for a hit, 0.54 for a miss. Other verdicts end here
    // with the comet already freed and no burst.
    if (kind == HitResolutionKind::Confirmed) {
        b = 1.0f;
        layer_.SpawnContactFlash(P, -approach, comet.ImpactColor, comet.Critical);
    } else if (kind == HitResolutionKind::Missed) {
        b = 0.54f;
    } else {
        return;
    }
    const bool confirmed = kind == HitResolutionKind::Confirmed;

    StarfallGraphic* burst = nullptr;
    for (StarfallGraphic* g : bursts_)
        if (!g->GetNode().ActiveSelf()) {
            burst = g;
            break;
        }
    if (!burst) {
        burst = &CombatParticleSystem::CreateStarfallGraphic("StarfallImpact", layer_.Root());
        bursts_.push_back(burst);
    }
    burst->Transform().SetAnchoredPosition(P);
    burst->GetNode().SetActive(true);
    burst->Draw(true, 0.0f, comet.Phase, b);

    layer_.SpawnRing(P, confirmed ? comet.ImpactColor : StarfallGraphic::Gold, 22.0f * b, 158.0f * b, 0.29f);
    if (confirmed) layer_.SpawnRing(P, StarfallGraphic::Ice, 11.0f, 94.0f, 0.19f);

    const int32_t n = confirmed ? 9 : 4;
    for (int32_t i = 0; i < n; ++i) {
        // Spreads the sparks evenly, 40 degrees apart for nine and 90 for four, with the whole fan
        // turned by the comet's phase.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(n) + 14.0f * comet.Phase;
        const float radians = angle / Degrees;
        // Angle 0 points along +y and grows counter-clockwise, so passing the same angle as the
        // rotation points each spark outwards.
        const Vector2 d{-std::sin(radians), std::cos(radians)};
        const int32_t kindOfSpark = i % 3;
        const ProjectileShape shape = kindOfSpark == 0 ? ProjectileShape::Star : ProjectileShape::Shard;
        const Color colour = kindOfSpark == 0   ? StarfallGraphic::Ice
                             : kindOfSpark == 1 ? StarfallGraphic::Gold
                                                : StarfallGraphic::Cobalt;
        const float size = (kindOfSpark == 0 ? 14.0f : 19.0f) * b;
        // The three kinds fly at 180, 255 and 330 times b, which spreads them into shells; lives
        // run from 0.24 to 0.345 s.
        layer_.SpawnParticle(P + d * (11.0f * b), d * (b * (180.0f + 75.0f * static_cast<float>(kindOfSpark))), colour,
                             size, 0.24f + 0.035f * static_cast<float>(i % 4), false, shape, angle, 0.0f);
    }
}

} // namespace Pelloran::Visuals
