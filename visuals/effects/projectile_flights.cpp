/*
 * Flies pooled shots from a source to a target and ends them with an impact, a scatter or a silent
 * removal. Most launches end in PlayProjectileWithProfile, while PlaySyntheticProjectile sets up
 * curved shots by itself. UpdateProjectiles moves the active views; a shot that waits for its
 * result stays at the target until ResolveProjectile brings it. Shots with a positive id are
 * registered in the layer's tracked effects, and Release gives back both id and view. The comet
 * wakes are one mesh painted from the same pool.
 */
#include "visuals/effects/projectile_flights.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/ui_math.h"
#include "platform/engine/engine.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/hero_accents.h"
#include "visuals/effects/shot_impacts.h"

namespace Pelloran::Visuals {

using Core::Records::HitResolutionKind;
using Core::Records::ProjectileResolutionSnapshot;
using Core::Units::UnitDefinition;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Pi;

// Not-a-number reads as 0.
using Platform::Numbers::Clamp01;
// The flight of a shot resolved unseen: 0.06 to 0.2 s, the shortest for times that are not numbers.
float ShortFlight(float seconds) { return seconds > 0.06f ? (seconds < 0.2f ? seconds : 0.2f) : 0.06f; }
// The angle from the x axis, 90 for {0, 1}. Callers take off 90, so a shot along {0, 1} keeps
// rotation 0.
float Degrees(Vector2 v) { return std::atan2(v.y, v.x) * 180.0f / Pi; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Here n is a fraction and not a distance: 0.25 goes a quarter of the way from c to x, alpha
// included. It is not clamped.
Color MoveTowards(Color c, Color x, float n) {
    return {c.r + (x.r - c.r) * n, c.g + (x.g - c.g) * n, c.b + (x.b - c.b) * n, c.a + (x.a - c.a) * n};
}
// A zero vector stays zero instead of being divided by its length, so a shot whose source and
// target coincide gets no direction rather than not-a-number.
Vector2 Unit(Vector2 v) {
    const float sq = v.SqrMagnitude();
    return sq > 0.0f ? v * (1.0f / std::sqrt(sq)) : Vector2{};
}

// Sets the impact brush's budget and ages it, first in every frame.
class ImpactBrushStep final : public ICombatEffectPool {
public:
    explicit ImpactBrushStep(ImpactBrush& brush) : brush_(&brush) {}
    void Advance(CombatParticleSystem&, const CombatFrame& frame) override {
        brush_->SetBudget(frame.StrokeBudget);
        brush_->Advance(frame.Seconds);
    }

private:
    // Not owned; Brush() creates the brush and passes it in.
    ImpactBrush* brush_;
};

uint32_t Add(Mesh& mesh, Vector2 p, Color c) { return mesh.AddVertex(p, ToColor32(c)); }

} // namespace

// The comet etching.

CometEtching& CometEtching::Create(Node& parent, ProjectileFlights* owner) {
    Node& node = parent.CreateChild("EnamelWake");
    node.Transform().Stretch();
    CometEtching& etching = node.AddComponent<CometEtching>();
    // The node is stretched over its parent, so it must not catch pointer input.
    etching.SetRaycastTarget(false);
    etching.owner_ = owner;
    return etching;
}

// The mesh keeps nothing between paintings: it is cleared and rebuilt from the pool. The pool
// therefore has to mark it dirty on launch, while straight shots move and when one is released, or
// an old wake stays on screen.
void CometEtching::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    if (owner_) owner_->PaintComets(mesh);
}

// A fan of eight triangles around pos, close to an ellipse with forward and right as its
// half-axes. The factor 0.71 is about 1 / sqrt(2): with both axes 10 long and at right angles, a
// diagonal point lies 10.04 from the centre. The colour runs from inside at the centre to edge at
// the rim.
void CometEtching::Petal(Mesh& mesh, Vector2 pos, Vector2 forward, Vector2 right, Color inside, Color edge) {
    const uint32_t i0 = Add(mesh, pos, inside);
    const Vector2 rim[8] = {
        pos + forward, pos + (forward + right) * 0.71f, pos + right, pos + (right - forward) * 0.71f,
        pos - forward, pos - (forward + right) * 0.71f, pos - right, pos + (forward - right) * 0.71f};
    for (const Vector2& p : rim) Add(mesh, p, edge);
    // The remainder closes the ring: the last triangle, k = 7, joins rim vertex i0 + 8 to i0 + 1.
    for (uint32_t k = 0; k < 8; ++k) mesh.AddTriangle(i0, i0 + 1 + k, i0 + 1 + (k + 1) % 8);
}

// Four triangles form a kite with its tips at point and at point + tail, widest 34 percent of the
// way along. The far tip is fully transparent, so the plume fades out backwards. bend moves the
// wide part sideways, counted in lengths of side, and leaves both tips where they are; 0 gives a
// symmetrical plume.
void CometEtching::Plume(Mesh& mesh, Vector2 point, Vector2 tail, Vector2 side, Color inner, Color outer, float bend) {
    const Vector2 h = point + tail * 0.34f + side * bend;
    const uint32_t i0 = Add(mesh, point, inner);
    Add(mesh, h + side, WithAlpha(outer, outer.a * 0.13f));
    Add(mesh, h, outer);
    Add(mesh, h - side, WithAlpha(outer, outer.a * 0.13f));
    Add(mesh, point + tail, WithAlpha(outer, 0.0f));
    mesh.AddTriangle(i0, i0 + 1, i0 + 2);
    mesh.AddTriangle(i0, i0 + 2, i0 + 3);
    mesh.AddTriangle(i0 + 2, i0 + 1, i0 + 4);
    mesh.AddTriangle(i0 + 2, i0 + 4, i0 + 3);
}

void ProjectileFlights::PaintComets(Mesh& mesh) const {
    // Pressure 0 paints each comet in full. At 1 only critical shots keep that, and the others get
    // one plume and a head. At 2 critical shots are left with the head alone and the others with
    // nothing.
    const int32_t p = layer_->OrnamentPressure();
    for (const ProjectileView& view : pool_) {
        // Curved shots are left out because the wake is laid along the straight line from start to
        // target.
        if (!view.Active || !view.StraightLine || view.TaijiMode != TaijiProjectileMode::None ||
            view.Profile.LunarImpact())
            continue;
        const Vector2 v = view.LastTarget - view.Start;
        const float length = v.Magnitude();
        // Written as a negation so that a length that is not a number is skipped too, before it is
        // divided by.
        if (!(length >= 1.0f)) continue;
        const Vector2 dir = v / length;
        const Vector2 n{-dir.y, dir.x};
        const RectTransform& rect = view.Rect->Transform();
        const Vector2 at = rect.AnchoredPosition();
        // The size as drawn, pulse included, with a cap of 56; the measures of the wake below are
        // built on it.
        const float g = std::min(rect.SizeDelta().x * rect.LocalScale().x, 56.0f);
        const float t = view.Duration > 0.0f ? Clamp01(view.Elapsed / view.Duration) : 1.0f;
        // A normal wake grows with the distance flown, so it does not reach back past the source.
        // With g = 20 on a path of 200, t = 0.1 gives 20, and from t = 0.185 on it stays at 37. A
        // critical shot has its full 46 from the start.
        const float m = view.Critical ? g * 2.3f : std::min(length * t, g * 1.85f);
        const Color c = view.Profile.Color(), a = view.Profile.Accent();
        const Color light = MoveTowards(a, Color::White(), 0.38f);
        const Color mid{c.r + (a.r - c.r) * 0.32f, c.g + (a.g - c.g) * 0.32f, c.b + (a.b - c.b) * 0.32f, c.a};
        const float alpha = view.Critical ? 0.73f : 0.57f;
        const Color head = MoveTowards(c, Color::White(), 0.89f);
        const bool full = p == 0 || (p == 1 && view.Critical);
        const bool inward = view.Profile.InwardImpact();
        if (m > 3.0f && p != 2) {
            // The wave sways the plume's middle. The id shifts its phase, so tracked shots
            // launched together do not sway in step.
            const float b = full ? 0.24f * std::sin(27.0f * view.Elapsed + static_cast<float>(view.RuntimeId)) : 0.0f;
            CometEtching::Plume(mesh, at, dir * -m, n * (0.188f * g), light, WithAlpha(mid, alpha), b);
            if (full) {
                // The side plume starts 0.22 g beside the shot, and its tail slants back onto the
                // centre line because n * o is taken off again. An inward profile mirrors it; a
                // critical shot adds a third plume on the opposite side.
                const float o = inward ? -0.22f * g : 0.22f * g;
                CometEtching::Plume(mesh, at + n * o, dir * (-0.79f * m) - n * o, n * (0.086f * g),
                                    WithAlpha(mid, 0.68f * alpha), WithAlpha(mid, alpha),
                                    inward ? b - 1.22f : b + 1.22f);
                if (view.Critical)
                    CometEtching::Plume(mesh, at - n * o, n * o - dir * (0.67f * m), n * (0.082f * g), light,
                                        WithAlpha(mid, 0.68f * alpha), inward ? 1.3f - b : -1.3f - b);
            }
        }
        if (full)
            CometEtching::Petal(mesh, at - dir * (0.13f * g), dir * (1.08f * g), n * (0.74f * g), WithAlpha(mid, 0.56f),
                                WithAlpha(mid, 0.0f));
        if (p == 2 && !view.Critical) continue;
        CometEtching::Petal(mesh, at + n * (0.025f * g), dir * (0.38f * g), n * (0.18f * g), head,
                            WithAlpha(light, 0.0f));
        if (full && view.Profile.Shape() == ProjectileShape::Orb)
            CometEtching::Petal(mesh, at + (dir + n) * (0.218f * g), dir * (0.119f * g), n * (0.091f * g),
                                Color::White(), WithAlpha(light, 0.0f));
    }
}

// The pool.

namespace {

// The layer's own falling stars, contact flash and miss scatter: what a pool uses unless told otherwise.
class LayerStarfallShots final : public IStarfallShots {
public:
    void SpawnContactFlash(CombatParticleSystem& layer, Platform::Vector2 at, Platform::Vector2 travel,
                           Platform::Color impactColor, bool critical) override {
        layer.SpawnContactFlash(at, travel, impactColor, critical);
    }
    void ScatterMiss(CombatParticleSystem& layer, Platform::Vector2 at, Platform::Vector2 direction, float size,
                     Platform::Color color, Platform::Color accent) override {
        layer.ScatterMiss(at, direction, size, color, accent);
    }
    void ResolveStarfall(CombatParticleSystem& layer, int32_t laneKey, int32_t id,
                         Core::Records::HitResolutionKind kind, std::optional<Platform::Vector2> impactPoint) override {
        layer.ResolveStarfall(laneKey, id, kind, impactPoint);
    }
};

// It holds no state, so one instance can serve the pools of several layers; a pool keeps just a
// pointer to it.
LayerStarfallShots layerStarfall;

// The layer's own impacts and ranger rain: what a pool uses unless told otherwise.
class LayerShotImpacts final : public IShotImpacts {
public:
    void FlareImpact(CombatParticleSystem& layer, const ProjectileView& view) override {
        CombatImpacts::SpawnFlareImpact(layer, view);
    }
    void TaijiImpact(CombatParticleSystem& layer, Platform::Vector2 at, TaijiProjectileMode mode,
                     bool critical) override {
        CombatImpacts::SpawnTaijiImpact(layer, at, mode, 0, critical);
    }
    void StandardImpact(CombatParticleSystem& layer, Platform::Vector2 at, const ProjectileVisualProfile& profile,
                        int32_t starRank, bool critical, std::optional<Platform::Color> impactColor) override {
        CombatImpacts::SpawnImpact(layer, at, profile, starRank, critical, impactColor);
    }
    void ResolveRangerStrike(CombatParticleSystem& layer, int32_t laneKey, int32_t id,
                             Core::Records::HitResolutionKind kind,
                             std::optional<Platform::Vector2> impactPoint) override {
        RangerRain::Of(layer).ResolveRangerRain(laneKey, id, kind, impactPoint);
    }
};

LayerShotImpacts layerImpacts;

} // namespace

ProjectileFlights& ProjectileFlights::Of(CombatParticleSystem& layer) {
    // The pool lives in the layer's Projectiles step. An empty step gives null here, and a pool is
    // then installed.
    if (auto* installed = dynamic_cast<ProjectileFlights*>(layer.Installed(CombatFrameStep::Projectiles)))
        return *installed;
    auto pool = std::make_unique<ProjectileFlights>(layer);
    // The reference is taken before the move below leaves the pointer empty; the object itself
    // stays where it is.
    ProjectileFlights& flights = *pool;
    layer.Install(CombatFrameStep::Projectiles, std::move(pool));
    return flights;
}

ProjectileFlights::ProjectileFlights(CombatParticleSystem& layer)
    : layer_(&layer), starfall_(&layerStarfall), impacts_(&layerImpacts), accents_(&HeroAccents::ShotHooks()) {
    // AcquireProjectile stops adding views at MaxProjectiles, so after this reserve its push_back
    // does not move them. References and pointers to views therefore stay valid when later shots
    // launch.
    pool_.reserve(CombatParticleSystem::MaxProjectiles);
    layer.Tracked().SetOwner(TrackedEffectKind::Projectile, this);
}

int32_t ProjectileFlights::ActiveCount() const {
    return static_cast<int32_t>(std::count_if(pool_.begin(), pool_.end(), [](const auto& v) { return v.Active; }));
}

// A volley is known by its source and exact spawn time, so several shots that report the same pair
// sound once. Sources below 1 stay silent.
void ProjectileFlights::PlayBasicVolley(int32_t sourceId, float spawnTime) {
    if (sourceId < 1) return;
    for (const auto& [source, time] : recentVolleys_)
        if (source == sourceId && time == spawnTime) return;
    // This replaces the oldest entry, so a volley is forgotten once RecentVolleyCount newer ones
    // have sounded.
    recentVolleys_[static_cast<size_t>(nextVolley_)] = {sourceId, spawnTime};
    nextVolley_ = (nextVolley_ + 1) % RecentVolleyCount;
    Audio::GameAudioService::PlayBasicVolley();
}

// Asks for the target once, at launch, so the shot flies to where the target was then and does not
// follow it. Without a target function it aims at its own source.
void ProjectileFlights::PlayProjectile(int32_t runtimeId, const UnitDefinition* definition, int32_t starRank,
                                       Vector2 source, const std::function<Vector2()>& target, float seconds,
                                       bool critical, bool waitForResolution, float elapsed, int32_t laneKey) {
    if (runtimeId > 0 && layer_->Tracked().Contains(laneKey, runtimeId)) return;
    const Vector2 aim = target ? target() : source;
    PlayAimedShot(runtimeId, definition, starRank, source, aim, seconds, critical, waitForResolution, elapsed, true,
                  laneKey);
}

void ProjectileFlights::PlayAimedShot(int32_t runtimeId, const UnitDefinition* definition, int32_t starRank,
                                      Vector2 source, Vector2 target, float seconds, bool critical,
                                      bool waitForResolution, float elapsed, bool own, int32_t laneKey) {
    std::optional<Color> impact;
    // Without a definition the impact colour stays empty, and PlayProjectileWithProfile falls back
    // to the profile's colour.
    if (definition) impact = definition->ImpactColor();
    PlayProjectileWithProfile(runtimeId, ProjectileVisualProfiles::Resolve(definition), starRank, critical,
                              TaijiProjectileMode::None, waitForResolution, false, source, target, seconds, elapsed,
                              impact, own, laneKey);
}

// This shot does not wait for a result: it plays its impact when its time is up, unless
// ResolveProjectile ends it sooner.
void ProjectileFlights::PlayTaijiCloudHandsProjectile(int32_t runtimeId, int32_t starRank, Vector2 source,
                                                      const std::function<Vector2()>& target, float seconds,
                                                      bool critical, int32_t laneKey) {
    PlayTaijiProjectile(runtimeId, starRank, source, target, seconds, critical, TaijiProjectileMode::CloudHands, false,
                        0.0f, std::nullopt, laneKey);
}

void ProjectileFlights::PlayTaijiProjectile(int32_t runtimeId, int32_t starRank, Vector2 source,
                                            const std::function<Vector2()>& target, float seconds, bool critical,
                                            TaijiProjectileMode mode, bool wait, float elapsed,
                                            std::optional<Color> impactColor, int32_t laneKey) {
    if (runtimeId > 0 && layer_->Tracked().Contains(laneKey, runtimeId)) return;
    const Vector2 aim = target ? target() : source;
    PlayAimedTaiji(runtimeId, starRank, source, aim, seconds, critical, mode, wait, elapsed, impactColor, true,
                   laneKey);
}

void ProjectileFlights::PlayAimedTaiji(int32_t runtimeId, int32_t starRank, Vector2 source, Vector2 target,
                                       float seconds, bool critical, TaijiProjectileMode mode, bool wait, float elapsed,
                                       std::optional<Color> impactColor, bool own, int32_t laneKey) {
    // PlayProjectileWithProfile makes the same test, but it cannot tell this method that it
    // refused the shot. Without the test here a repeated id would still throw a launch burst.
    if (runtimeId > 0 && layer_->Tracked().Contains(laneKey, runtimeId)) return;
    // Any mode other than CloudHands flies as Balanced, None included, so a shot launched here has
    // its counterpart wisp shown.
    const TaijiProjectileMode effective =
        mode == TaijiProjectileMode::CloudHands ? TaijiProjectileMode::CloudHands : TaijiProjectileMode::Balanced;
    const ProjectileVisualProfile look = effective == TaijiProjectileMode::CloudHands
                                             ? CombatParticleSystem::ResolveTaijiCloudHandsProfile(runtimeId)
                                             : CombatParticleSystem::ResolveTaijiBalancedProfile(runtimeId);
    PlayProjectileWithProfile(runtimeId, look, starRank, critical, effective, wait, false, source, target, seconds,
                              elapsed, impactColor, own, laneKey);
    SpawnTaijiLaunch(source, effective);
}

// Takes the first idle view, then a new one while the pool has room, and at last the shot that has
// been in the air longest. The caller has to set the view's fields, since a reused view still
// holds values from its last flight.
ProjectileView& ProjectileFlights::AcquireProjectile() {
    for (ProjectileView& view : pool_)
        if (!view.Active) return view;
    if (static_cast<int32_t>(pool_.size()) < CombatParticleSystem::MaxProjectiles) {
        ProjectileView view;
        view.Image = &layer_->CreateImage("PooledProjectile", CombatParticleSystem::GetSprite(ProjectileShape::Orb));
        view.Rect = &view.Image->GetNode();
        view.Outline = &view.Rect->AddComponent<Outline>();
        view.Outline->SetEnabled(false);
        // As a child of the shot's node the counterpart moves, turns and pulses with it, so its
        // own position is an offset from the shot.
        view.CounterpartImage = &layer_->CreateImage(
            "TaijiCounterpart", CombatParticleSystem::GetSprite(ProjectileShape::Crescent), view.Rect);
        view.CounterpartRect = &view.CounterpartImage->GetNode();
        view.CounterpartOutline = &view.CounterpartRect->AddComponent<Outline>();
        view.CounterpartOutline->SetEnabled(false);
        pool_.push_back(std::move(view));
        return pool_.back();
    }
    // Reached only when the pool is full and each view is in the air. The lowest Sequence is the
    // earliest launch; that shot gives up its id and vanishes without an impact.
    ProjectileView* oldest = &pool_.front();
    for (ProjectileView& view : pool_)
        if (view.Sequence < oldest->Sequence) oldest = &view;
    Release(*oldest);
    return *oldest;
}

void ProjectileFlights::PlayProjectileWithProfile(int32_t runtimeId, const ProjectileVisualProfile& profile,
                                                  int32_t starRank, bool critical, TaijiProjectileMode mode, bool wait,
                                                  bool scatterOnArrival, Vector2 source, Vector2 target, float seconds,
                                                  float elapsed, std::optional<Color> impactColor, bool own,
                                                  int32_t laneKey) {
    // This has to come before AcquireProjectile, which may remove a shot in flight to make room. A
    // repeated id must not cost another shot its view.
    if (runtimeId > 0 && layer_->Tracked().Contains(laneKey, runtimeId)) return;
    ProjectileView& view = AcquireProjectile();
    view.Sequence = ++shotSequence_;
    view.ScatterOnArrival = scatterOnArrival;
    view.RuntimeId = runtimeId;
    view.LaneKey = laneKey;
    // An outfit of 0 switches off the pearl tint below and the engraving on a critical impact.
    view.Outfit = own ? layer_->Regalia() : 0;
    view.Target = nullptr;
    view.Start = source;
    view.LastTarget = target;
    // Not-a-number times count as the shortest flight and as not yet flown.
    view.Duration = seconds > 0.001f ? seconds : 0.001f;
    // A late start is capped at the end of the flight: 0.5 s into a flight of 0.3 s begins at the
    // target, not beyond it.
    view.Elapsed = elapsed > 0.0f ? std::min(elapsed, view.Duration) : 0.0f;
    view.LaunchFrame = layer_->GetScene().GetEngine().FrameCount();
    view.WaitForResolution = wait;
    view.TrailTimer = 0.0f;
    view.StarRank = std::clamp(starRank, 1, 7);
    view.Critical = critical;
    view.Profile = profile;
    view.TaijiMode = mode;
    view.ImpactColor = impactColor ? *impactColor : profile.Color();
    view.StraightLine = true;
    view.Active = true;

    const bool taiji = mode != TaijiProjectileMode::None;
    const bool lunar = profile.LunarImpact();
    view.Image->SetSprite(CombatParticleSystem::GetSprite(profile.Shape()));
    Color body = profile.Color();
    if (critical) body = MoveTowards(body, {1, 1, 1, 1}, 0.55f);
    // White replaces the profile's colour for taiji and lunar shots, and with it the critical
    // lightening just applied. Their outfit gives no tint either.
    if (taiji || lunar)
        body = Color::White();
    else if (view.Outfit != 0)
        body = MoveTowards(body, Visuals::SkyStyle::Pearl(view.Outfit), 0.14f);
    view.Image->SetColor(body);
    view.Outline->SetEnabled(false);

    // Each rank above the first adds 6.5 percent: rank 1 gives 1.0 and rank 7 gives 1.39, which a
    // critical shot raises to 1.7375 times the flight size.
    const float k = 1.0f + static_cast<float>(view.StarRank - 1) * 0.065f;
    const float side = view.FlightSize() * k * (critical ? 1.25f : 1.0f);
    RectTransform& rect = view.Rect->Transform();
    rect.SetSizeDelta({side, side});
    // A shot that starts late appears part of the way along: 0.1 s into a flight of 0.4 s puts it
    // at a quarter of the path.
    rect.SetAnchoredPosition(view.Start + (view.LastTarget - view.Start) * Clamp01(view.Elapsed / view.Duration));
    rect.SetLocalScale({1, 1, 1});
    rect.SetRotation(0.0f);
    view.Rect->SetActive(true);
    ConfigureTaijiCounterpart(view, k, critical);

    if (!taiji && !lunar) {
        if (!enamelWake_) enamelWake_ = &CometEtching::Create(layer_->Root(), this);
        const Vector2 d = target - source;
        // Source and target within 0.1 units of each other give no usable direction, so the
        // rotation then stays 0.
        if (d.SqrMagnitude() > 0.01f) rect.SetRotation(Degrees(d) - 90.0f);
        // View nodes are added to the layer as the pool grows, so the wake is moved behind them in
        // sibling order at each such launch.
        enamelWake_->GetNode().SetAsLastSibling();
        enamelWake_->SetVerticesDirty();
    }
    // ResolveProjectile finds a shot through this entry, and Release removes it. Shots with id 0
    // have none and cannot be resolved by id.
    if (runtimeId > 0) layer_->Tracked().Register(TrackedEffectKind::Projectile, laneKey, runtimeId);
    if (!taiji && lunar) {
        layer_->SpawnRing(source, WithAlpha(profile.Color(), 0.42f), profile.Size() * 0.34f, profile.Size() * 1.35f,
                          0.24f);
        layer_->SpawnParticle(source, {}, WithAlpha(profile.Accent(), 0.62f), profile.Size() * 0.34f, 0.22f, false,
                              ProjectileShape::Star);
    }
}

// Launches a shot with id 0 that needs no result and plays its impact on arrival. With
// StraightLine false it eases out along the profile's arc, and it gets no comet wake, brush stroke
// or contact flash.
void ProjectileFlights::PlaySyntheticProjectile(Vector2 source, Vector2 target, const ProjectileVisualProfile& look,
                                                int32_t rank, float duration, TaijiProjectileMode mode) {
    ProjectileView& view = AcquireProjectile();
    view.Sequence = ++shotSequence_;
    view.RuntimeId = 0;
    view.LaneKey = 0;
    view.WaitForResolution = false;
    view.ScatterOnArrival = false;
    view.Start = source;
    // The function captures its own copy of the point, since it is called after this method has
    // returned.
    view.Target = [target] { return target; };
    view.LastTarget = target;
    view.Elapsed = 0.0f;
    // A flight of no time (or not a number) lands on its first step.
    view.Duration = duration > 0.0f ? duration : 0.001f;
    view.LaunchFrame = layer_->GetScene().GetEngine().FrameCount();
    view.TrailTimer = 0.0f;
    view.StarRank = std::clamp(rank, 1, 7);
    view.Critical = false;
    view.Profile = look;
    view.Outfit = 0;
    view.TaijiMode = mode;
    view.StraightLine = false;
    view.ImpactColor = look.Color();
    view.Active = true;
    view.Image->SetSprite(CombatParticleSystem::GetSprite(look.Shape()));
    view.Image->SetColor(mode != TaijiProjectileMode::None || look.LunarImpact() ? Color::White() : look.Color());
    view.Outline->SetEnabled(false);
    const float side = static_cast<float>(rank) * 1.2f + look.Size();
    RectTransform& rect = view.Rect->Transform();
    rect.SetSizeDelta({side, side});
    rect.SetAnchoredPosition(source);
    rect.SetLocalScale({1, 1, 1});
    view.Rect->SetActive(true);
    ConfigureTaijiCounterpart(view, 1.0f + static_cast<float>(view.StarRank - 1) * 0.065f, false);
}

void ProjectileFlights::ConfigureTaijiCounterpart(ProjectileView& view, float rankScale, bool critical) {
    if (!view.CounterpartImage) return;
    const bool taiji = view.TaijiMode != TaijiProjectileMode::None;
    // The counterpart is switched both ways here because the same view serves taiji and other
    // shots in turn.
    view.CounterpartRect->SetActive(taiji);
    RectTransform& rect = view.CounterpartRect->Transform();
    if (!taiji) {
        rect.SetAnchoredPosition({0, 0});
        rect.SetRotation(0.0f);
        return;
    }
    view.CounterpartImage->SetSprite(CombatParticleSystem::GetSprite(ProjectileShape::SpiritWisp));
    view.CounterpartImage->SetColor({0.68f, 0.86f, 1, 0.26f});
    const float mode = view.TaijiMode == TaijiProjectileMode::CloudHands ? 1.02f
                       : view.TaijiMode == TaijiProjectileMode::Balanced ? 0.94f
                                                                         : 1.0f;
    const float side = view.FlightSize() * rankScale * (critical ? 1.25f : 1.0f) * mode;
    rect.SetSizeDelta({side, side});
    // It sits a fifth of the flight size to the side and is turned half round. UpdateProjectiles
    // sways it about this pose, with the offset widened to 1.22 times for cloud hands.
    rect.SetAnchoredPosition({view.FlightSize() * 0.2f, 0});
    rect.SetLocalScale({1, 1, 1});
    rect.SetRotation(180.0f);
    view.CounterpartOutline->SetEnabled(false);
}

void ProjectileFlights::SpawnTaijiLaunch(Vector2 position, TaijiProjectileMode mode) {
    const bool cloud = mode == TaijiProjectileMode::CloudHands;
    const float b = cloud ? 1.15f : 1.0f;
    layer_->SpawnParticle(position, {0, 9}, {0.8f, 0.94f, 1, 0.42f}, 20.0f * b, 0.16f, false,
                          ProjectileShape::SpiritWisp);
    const int32_t shards = cloud ? 3 : 2;
    for (int32_t i = 0; i < shards; ++i) {
        const Vector2 u = Unit(CombatVisualRandom::insideUnitCircle());
        // The same direction sets both the starting offset and the velocity, so the shards fly
        // outwards from the launch point.
        const Vector2 at = position + u * CombatVisualRandom::Range(2.0f, 8.0f);
        const Vector2 velocity = u * (CombatVisualRandom::Range(28.0f, 78.0f) * b);
        // Even shards are nearly white and odd ones nearly black: cloud hands throws two light and
        // one dark, the balanced mode one of each.
        const Color color = i % 2 == 0 ? Color{0.98f, 0.99f, 1, 0.88f} : Color{0.025f, 0.03f, 0.045f, 0.84f};
        const float size = CombatVisualRandom::Range(4.0f, 8.0f) * b;
        layer_->SpawnParticle(at, velocity, color, size, CombatVisualRandom::Range(0.2f, 0.38f), false,
                              ProjectileShape::Shard);
    }
}

void ProjectileFlights::Advance(CombatParticleSystem&, const CombatFrame& frame) {
    // Shots run on ProjectileSeconds, while the impact brush ages by the frame's Seconds.
    UpdateProjectiles(frame.ProjectileSeconds, frame.FrameNumber);
}

void ProjectileFlights::UpdateProjectiles(float dt, int64_t frameNumber) {
    // Untracked shots (id 0) have comets too, so any straight shot in the air keeps the etching fresh.
    if (dt > 0.0f && enamelWake_ &&
        std::any_of(pool_.begin(), pool_.end(), [](const ProjectileView& v) { return v.Active && v.StraightLine; }))
        enamelWake_->SetVerticesDirty();
    const int32_t load = layer_->OrnamentPressure();
    // Pressure thins the trails in two ways. The particle count at which they stop falls from 240
    // to 144 and then 76, and shots that are not critical wait 1.55 or 2.6 times as long between
    // puffs.
    const int32_t ceiling = load == 0 ? 240 : load == 1 ? 144 : 76;
    const float slow = load == 1 ? 1.55f : load == 2 ? 2.6f : 1.0f;
    for (ProjectileView& view : pool_) {
        // A shot that waits for its result stands still during its launch frame. One launched with
        // no elapsed time is then still at 0 when a result comes in that frame, which
        // ResolveProjectile reads as not yet seen in flight.
        if (!view.Active || (view.WaitForResolution && view.LaunchFrame == frameNumber)) continue;
        view.Elapsed += dt;
        const float t = Clamp01(view.Elapsed / view.Duration);
        float w = t;
        if (!view.StraightLine) {
            // A curved shot asks for its target again at each step and slows down towards it: at
            // half its time it has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way. A straight shot
            // keeps an even pace to a fixed point.
            if (view.Target) view.LastTarget = view.Target();
            w = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        }
        const Vector2 v = view.LastTarget - view.Start;
        const bool turned = v.SqrMagnitude() > 0.01f;
        const Vector2 n = turned ? Unit({-v.y, v.x}) : Vector2{0, 1};
        Vector2 at = view.Start + v * w;
        if (!view.StraightLine) {
            // The sine is 0 at both ends of the flight and 1 in the middle, so the arc leaves from
            // the source and comes down on the target. The jitter fades with 1 - t for the same
            // reason.
            at += n * (std::sin(Pi * t) * view.Profile.Arc());
            if (view.Profile.Jitter()) at += n * (std::sin(72.0f * view.Elapsed) * 3.5f * (1.0f - t));
        }
        RectTransform& rect = view.Rect->Transform();
        rect.SetAnchoredPosition(at);
        if (turned) rect.SetRotation(Degrees(v) - 90.0f);
        if (view.TaijiMode != TaijiProjectileMode::None && view.CounterpartRect) {
            const float s = view.TaijiMode == TaijiProjectileMode::CloudHands ? 1.22f : 1.0f;
            RectTransform& counterpart = view.CounterpartRect->Transform();
            counterpart.SetAnchoredPosition({s * view.FlightSize() * 0.2f, 1.8f * std::sin(15.0f * view.Elapsed)});
            counterpart.SetRotation(180.0f + 9.0f * std::sin(-10.0f * view.Elapsed));
        }
        // An arrived shot that still waits hangs at the target, without trail or pulse, until
        // ResolveProjectile or EndUnresolved ends it.
        if (t >= 1.0f && view.WaitForResolution) continue;

        const bool taiji = view.TaijiMode != TaijiProjectileMode::None;
        const bool lunar = view.Profile.LunarImpact();
        float h;
        if (taiji) {
            h = 0.095f;
        } else {
            // The seconds between puffs shrink with rank: an ordinary shot goes from 0.07 at rank
            // 1 to about 0.031 at rank 7, a lunar one from 0.048 to about 0.029.
            const float r = Clamp01(static_cast<float>(view.StarRank - 1) / 7.0f);
            h = lunar ? 0.048f - 0.022f * r : 0.07f - 0.045f * r;
        }
        const int32_t live = layer_->LiveParticles();
        // The two slowdowns multiply. A rank 1 shot's 0.07 s becomes 0.126 s with 160 particles
        // alive, and about 0.33 s at pressure 2 if it is not critical.
        if (live >= 160) h *= 1.8f;
        if (load >= 1 && !view.Critical) h *= slow;
        view.TrailTimer -= dt;
        // The timer starts at 0, so the first puff comes with the first step. While the ceiling
        // blocks puffs the timer is not set again, so the next one follows as soon as there is
        // room.
        if (view.Profile.TrailCount() >= 1 && view.TrailTimer <= 0.0f && live < ceiling) {
            view.TrailTimer = h;
            if (accents_) accents_->EnamelTrail(*layer_, view, at, v, load);
            if (taiji) {
                SpawnTaijiTrail(view, at, v);
            } else {
                const Vector2 u = Unit(v);
                if (lunar)
                    layer_->SpawnParticle(at - u * 4.0f, u * -8.0f, WithAlpha(view.Profile.Color(), 0.25f),
                                          view.TrailSize() * 0.54f, 0.28f, false, ProjectileShape::Crescent,
                                          turned ? Degrees(v) - 90.0f : 0.0f);
                int32_t sparks = view.Profile.TrailCount() >= 12 ? 4 : view.StarRank >= 5 ? 2 : 1;
                if (load >= 1 && !view.Critical) sparks = 1;
                const Color accent = view.Profile.Accent();
                const float size =
                    view.FlightScale() * (4.0f + 4.0f * Clamp01(static_cast<float>(view.StarRank) / 7.0f));
                for (int32_t i = 0; i < sparks; ++i) {
                    const float spread = CombatVisualRandom::Range(12.0f, 38.0f);
                    // Sparks of a straight shot fly directly backwards, in line with its wake;
                    // those of a curved shot also scatter by up to 18 units per second to any
                    // side.
                    const Vector2 o = view.StraightLine ? Vector2{} : CombatVisualRandom::insideUnitCircle() * 18.0f;
                    const ProjectileShape shape = lunar && i % 2 == 0 ? ProjectileShape::Star : ProjectileShape::Orb;
                    layer_->SpawnParticle(at, o - u * spread, WithAlpha(accent, lunar ? 0.58f : accent.a), size,
                                          0.18f + 0.12f * CombatVisualRandom::value(), false, shape);
                }
            }
        }
        // The size swings by up to 8 percent. PaintComets multiplies this scale into its measures,
        // so the wake pulses with the shot.
        const float pulse = 1.0f + 0.08f * std::sin(30.0f * view.Elapsed);
        rect.SetLocalScale({pulse, pulse, pulse});
        if (t >= 1.0f) {
            // The flag marks a shot already known to have missed, so its arrival scatters it
            // instead of playing an impact.
            if (view.ScatterOnArrival) {
                DissipateProjectile(view);
                Release(view);
            } else {
                CompleteProjectileImpact(view);
            }
        }
    }
}

void ProjectileFlights::SpawnTaijiTrail(const ProjectileView& view, Vector2 position, Vector2 v) {
    const bool turned = v.SqrMagnitude() > 0.01f;
    // Without a usable direction the trail drifts towards {-1, 0}, so the particles still move.
    const Vector2 back = turned ? Unit(v) * -1.0f : Vector2{-1, 0};
    const float rotation = turned ? Degrees(Unit(v)) - 90.0f : 0.0f;
    const bool cloud = view.TaijiMode == TaijiProjectileMode::CloudHands;
    layer_->SpawnParticle(position, back * 10.0f, {0.8f, 0.94f, 1, cloud ? 0.44f : 0.32f},
                          view.TrailSize() * (cloud ? 0.65f : 0.55f), 0.17f, false, ProjectileShape::SpiritWisp,
                          rotation);
    if (!cloud) return;
    layer_->SpawnParticle(position, back * 22.0f, {0.28f, 0.88f, 1, 0.66f}, view.FlightScale() * 5.5f, 0.2f, false,
                          ProjectileShape::Orb);
    layer_->SpawnParticle(position, back * 17.0f, {1, 0.78f, 0.22f, 0.62f}, view.FlightScale() * 4.5f, 0.18f, false,
                          ProjectileShape::Star);
}

ImpactBrush& ProjectileFlights::Brush() {
    if (!contactBrush_) {
        contactBrush_ = &ImpactBrush::Create(layer_->Root());
        // The step is installed together with the brush, so the brush gets its budget and ages
        // from then on. The layer owns the step, which holds a plain pointer to the brush.
        layer_->Install(CombatFrameStep::ImpactBrush, std::make_unique<ImpactBrushStep>(*contactBrush_));
    }
    return *contactBrush_;
}

void ProjectileFlights::CompleteProjectileImpact(ProjectileView& view) {
    // The impact plays at the target and not at the sprite, so a shot confirmed in mid-flight
    // still strikes where it was aimed.
    const Vector2 at = view.LastTarget;
    const Vector2 travel = view.LastTarget - view.Start;
    if (view.Outfit != 0 && view.Critical && accents_) accents_->Engrave(*layer_, at, view.Outfit, false);
    if (view.StraightLine) Brush().Confirm(at, travel, view.ImpactColor, view.Profile, view.StarRank, view.Critical);
    // A flare impact stands in for the contact flash, the standard impact and the critical ring
    // together.
    if (view.Profile.FlareImpact()) {
        if (impacts_) impacts_->FlareImpact(*layer_, view);
    } else {
        if (view.StraightLine && starfall_)
            starfall_->SpawnContactFlash(*layer_, at, travel, view.ImpactColor, view.Critical);
        const bool taiji = view.TaijiMode != TaijiProjectileMode::None;
        if (impacts_) {
            if (taiji)
                impacts_->TaijiImpact(*layer_, at, view.TaijiMode, view.Critical);
            else
                impacts_->StandardImpact(*layer_, at, view.Profile, view.StarRank, view.Critical,
                                         view.StraightLine ? std::optional<Color>(view.ImpactColor) : std::nullopt);
        }
        if (view.Critical)
            layer_->SpawnRing(
                at, taiji ? Color{1, 0.78f, 0.18f, 0.94f} : MoveTowards(view.ImpactColor, Color::White(), 0.32f), 18,
                90, 0.26f);
    }
    // Release comes last because it clears StraightLine and TaijiMode, which the impact code above
    // reads.
    Release(view);
}

void ProjectileFlights::DissipateProjectile(ProjectileView& view) {
    const RectTransform& rect = view.Rect->Transform();
    // A miss scatters where the sprite is now, unlike an impact, which plays at the target. The
    // method does not release the view; its callers do that afterwards.
    const Vector2 at = rect.AnchoredPosition();
    const Vector2 u = Unit(view.LastTarget - view.Start);
    const float width = rect.SizeDelta().x;
    layer_->SpawnParticle(at, u * 10.0f, WithAlpha(view.Image->GetColor(), 0.56f), width, 0.13f, true,
                          view.Profile.Shape(), rect.Rotation());
    if (starfall_) starfall_->ScatterMiss(*layer_, at, u, width, view.Profile.Color(), view.Profile.Accent());
}

void ProjectileFlights::Release(ProjectileView& view) {
    // This has to run before StraightLine is cleared below, since the repaint is what removes the
    // shot's wake.
    if (enamelWake_ && view.StraightLine) enamelWake_->SetVerticesDirty();
    // The view keeps its RuntimeId after this. Code that has already given the id back sets the
    // field to 0 first, so that it is not released a second time.
    if (view.RuntimeId > 0) layer_->Tracked().Release(view.LaneKey, view.RuntimeId);
    view.Target = nullptr;
    view.Active = false;
    view.WaitForResolution = false;
    view.StraightLine = false;
    view.TaijiMode = TaijiProjectileMode::None;
    if (view.CounterpartRect) view.CounterpartRect->SetActive(false);
    view.Rect->SetActive(false);
}

ProjectileView* ProjectileFlights::Find(int32_t laneKey, int32_t id) {
    for (ProjectileView& view : pool_)
        if (view.Active && view.RuntimeId == id && view.LaneKey == laneKey) return &view;
    return nullptr;
}

void ProjectileFlights::EndUnresolved(int32_t laneKey, int32_t id) {
    // The id is gone already; the view vanishes without impact.
    if (ProjectileView* view = Find(laneKey, id)) {
        // With 0 here Release leaves the tracked effects alone and just clears the view.
        view->RuntimeId = 0;
        Release(*view);
    }
}

// Ends the tracked effect behind an id, whichever kind it is, and returns true if there was one to
// end. A pending result or an unknown id changes nothing and returns false.
bool ProjectileFlights::ResolveProjectile(int32_t runtimeId, HitResolutionKind kind, std::optional<Vector2> impactPoint,
                                          const ProjectileResolutionSnapshot* unseenShot, int32_t laneKey) {
    TrackedEffects& tracked = layer_->Tracked();
    TrackedEffectKind effect;
    if (kind == HitResolutionKind::Pending || !tracked.KindOf(laneKey, runtimeId, effect)) return false;
    if (effect == TrackedEffectKind::FallingStar) {
        if (starfall_) starfall_->ResolveStarfall(*layer_, laneKey, runtimeId, kind, impactPoint);
        return true;
    }
    if (effect == TrackedEffectKind::RangerStrike) {
        if (impacts_) impacts_->ResolveRangerStrike(*layer_, laneKey, runtimeId, kind, impactPoint);
        return true;
    }
    ProjectileView* found = Find(laneKey, runtimeId);
    if (!found) return false;
    ProjectileView& view = *found;
    const bool confirmed = kind == HitResolutionKind::Confirmed;
    // The result came before the shot had moved. Ending it now would hide the shot altogether, so
    // it gets a short flight and lands or scatters by itself when that is over.
    if (unseenShot && view.Elapsed == 0.0f) {
        // The id is given back now and not on landing, since its result is settled. The 0 in
        // RuntimeId keeps the later Release from touching an entry that may by then belong to a
        // new shot.
        tracked.Release(laneKey, runtimeId);
        view.RuntimeId = 0;
        view.WaitForResolution = false;
        view.ScatterOnArrival = !confirmed;
        if (!confirmed)
            view.LastTarget = view.Start + (view.LastTarget - view.Start) * Clamp01(unseenShot->FlightFraction);
        // A shot that took 0.35 s is shown in 0.2 s, one that took 0.1 s keeps its time, and one
        // of 0.01 s is stretched to 0.06 s.
        view.Duration = ShortFlight(unseenShot->ResolvedAt - unseenShot->SpawnAt);
        return true;
    }
    if (confirmed) {
        CompleteProjectileImpact(view);
    } else {
        DissipateProjectile(view);
        Release(view);
    }
    return true;
}

// Shows a shot whose result is known before it is launched, so it flies without waiting and
// carries its ending with it. A confirmed shot plays its impact at the target; any other flies the
// fraction it reached and scatters there. Taiji modes get their look here but no launch burst,
// which comes from PlayAimedTaiji.
void ProjectileFlights::ReplayResolvedShot(int32_t id, const UnitDefinition* definition, int32_t rank, Vector2 source,
                                           Vector2 target, const ProjectileResolutionSnapshot& hit,
                                           TaijiProjectileMode mode, bool own, int32_t laneKey) {
    const bool confirmed = hit.Kind == HitResolutionKind::Confirmed;
    if (!confirmed) target = source + (target - source) * Clamp01(hit.FlightFraction);
    const ProjectileVisualProfile look =
        mode == TaijiProjectileMode::Balanced     ? CombatParticleSystem::ResolveTaijiBalancedProfile(id)
        : mode == TaijiProjectileMode::CloudHands ? CombatParticleSystem::ResolveTaijiCloudHandsProfile(id)
                                                  : ProjectileVisualProfiles::Resolve(definition);
    const float seconds = ShortFlight(hit.ResolvedAt - hit.SpawnAt);
    std::optional<Color> impact;
    if (definition) impact = definition->ImpactColor();
    // A positive id is still registered for the length of the flight, so a replay of an id already
    // in the air in that lane is dropped.
    PlayProjectileWithProfile(id, look, rank, hit.Critical, mode, false, !confirmed, source, target, seconds, 0.0f,
                              impact, own, laneKey);
}

} // namespace Pelloran::Visuals
