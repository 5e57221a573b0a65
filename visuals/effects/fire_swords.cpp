/*
 * Runs two pools of canvas effects on one particle layer: a flash where a fire shot is lit, and a
 * blade that falls on a target that was hit. Each pool registers itself with the layer under its
 * own frame step, and Advance then ages its active views by the frame's seconds. Views are built
 * on demand up to a fixed limit, and are hidden and reused rather than destroyed. A play call
 * takes a view, resets its clock and shows it at zero alpha; the update works out its pose and
 * fade from the elapsed time and releases it at the end. Loose shards and sparks go to the layer
 * and are not tracked here.
 */
#include "visuals/effects/fire_swords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/path_inferno_assets.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

constexpr Vector2 Up{0.0f, 1.0f};
// Multiplies the speed and size of the hit burst but only the size of the dissolve sparks; the
// ignition shards are not scaled.
constexpr float Scale = CombatParticleSystem::RuzezireImpactScale;

using Platform::Numbers::Clamp01;

// A random direction; straight up when the disc gives its centre.
Vector2 DiscDirection() {
    const Vector2 u = CombatVisualRandom::insideUnitCircle();
    const float sq = u.SqrMagnitude();
    // The test is on the squared length, so 1e-12 stands for a length of 0.000001. It keeps the
    // division away from zero.
    return sq > 1e-12f ? u * (1.0f / std::sqrt(sq)) : Up;
}

// The centred pivot makes later scaling and rotation of a child work about its own middle, which
// the pulsing halo and shockwave rely on.
void SetChildRect(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax) {
    rect.Place(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
}

// Builds a view's root hidden and returns its canvas group through the last parameter. The format
// must take exactly one int, and a name longer than 39 characters is cut. Switching off
// interaction and raycasts keeps the effect from taking input meant for the canvas beneath it.
Node& CreateRoot(CombatParticleSystem& layer, const char* format, int32_t index, Vector2 size, Vector2 pivot,
                 CanvasGroup*& group) {
    char name[40];
    std::snprintf(name, sizeof(name), format, index);
    Node& root = layer.Root().CreateChild(name);
    RectTransform& rect = root.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    group = &root.AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    root.SetActive(false);
    return root;
}

Image& CreateChildImage(CombatParticleSystem& layer, const char* name, SpriteRef sprite, Node& parent,
                        Vector2 anchorMin, Vector2 anchorMax, Color color) {
    Image& image = layer.CreateImage(name, std::move(sprite), &parent);
    SetChildRect(image.Transform(), anchorMin, anchorMax);
    image.SetColor(color);
    // The child is switched on for good, so showing or hiding a view is a matter of its root
    // alone.
    image.GetNode().SetActive(true);
    return image;
}

// Alpha goes to zero before the root is activated, so nothing shows until the next update has set
// the pose and the fade. Moving the root to last place draws the newest effect over its siblings.
void Show(Node& root, CanvasGroup& group) {
    group.SetAlpha(0.0f);
    root.SetActive(true);
    root.SetAsLastSibling();
}

} // namespace

// Sword casts.

SwordCasts& SwordCasts::Of(CombatParticleSystem& layer) {
    // The cast gives null both for an empty step and for a pool of another type; either way a new
    // pool is installed.
    if (auto* installed = dynamic_cast<SwordCasts*>(layer.Installed(CombatFrameStep::SwordCasts))) return *installed;
    auto pool = std::make_unique<SwordCasts>(layer);
    // The reference is taken before the pointer is moved away. It stays good because the move
    // hands over ownership and leaves the object where it is.
    SwordCasts& casts = *pool;
    layer.Install(CombatFrameStep::SwordCasts, std::move(pool));
    return casts;
}

SwordCasts::SwordCasts(CombatParticleSystem& layer) : layer_(layer) {
    // Acquire stops growing the pool at this same limit, so push_back never reallocates and the
    // view pointers it returns stay valid.
    swordCastPool_.reserve(CombatParticleSystem::MaxSwordCasts);
}

void SwordCasts::Advance(CombatParticleSystem&, const CombatFrame& frame) { UpdateSwordCasts(frame.Seconds); }

int32_t SwordCasts::ActiveSwordCastCount() const {
    return static_cast<int32_t>(
        std::count_if(swordCastPool_.begin(), swordCastPool_.end(), [](const auto& v) { return v.Active; }));
}

// Takes the first idle view, else builds a new one, else returns null at the limit. The view comes
// back still inactive; the caller must set Active, or the next call would hand out the same one.
SwordCasts::SwordCastView* SwordCasts::Acquire() {
    for (SwordCastView& view : swordCastPool_)
        if (!view.Active) return &view;
    if (static_cast<int32_t>(swordCastPool_.size()) >= CombatParticleSystem::MaxSwordCasts) return nullptr;
    SwordCastView view;
    view.Root = &CreateRoot(layer_, "RuzezireIgnition_%02d", static_cast<int32_t>(swordCastPool_.size()), {84, 84},
                            {0.5f, 0.5f}, view.Group);
    const SpriteRef ring = CombatParticleSystem::GetSprite(ProjectileShape::Ring);
    view.Shadow = &CreateChildImage(layer_, "EmberHalo", ring, *view.Root, {0.04f, 0.04f}, {0.96f, 0.96f},
                                    {1.0f, 0.76f, 0.28f, 0.12f});
    view.Edge = &CreateChildImage(layer_, "FireShockwave", ring, *view.Root, {0.03f, 0.03f}, {0.97f, 0.97f},
                                  {1.0f, 0.84f, 0.48f, 0.46f});
    // The blade's box runs from 0.25 to 1.2 of the root's height, so with an 84-unit root it
    // reaches 16.8 units above the top edge. The half turn below points the sprite the other way,
    // and the kept aspect stops the narrow box from squashing it.
    view.Core = &CreateChildImage(layer_, "IgnitionCore", RuzezireVfxAssets::GetRuzezireImpactSwordSprite(), *view.Root,
                                  {0.33f, 0.25f}, {0.67f, 1.2f}, {1.0f, 1.0f, 1.0f, 0.55f});
    view.Core->Transform().SetRotation(180.0f);
    view.Core->SetPreserveAspect(true);
    swordCastPool_.push_back(view);
    return &swordCastPool_.back();
}

void SwordCasts::PlayRuzezireIgnition(Vector2 source) {
    SwordCastView* view = Acquire();
    if (!view) return;
    view->Active = true;
    view->Elapsed = 0.0f;
    view->Duration = CastSeconds;
    // A random phase keeps casts that start together from pulsing in step.
    view->Phase = CombatVisualRandom::Range(-0.8f, 0.8f);
    RectTransform& rect = view->Root->Transform();
    rect.SetAnchoredPosition(source);
    rect.SetLocalScale({1, 1, 1});
    rect.SetRotation(0.0f);
    Show(*view->Root, *view->Group);
    layer_.SpawnRing(source, {1.0f, 0.82f, 0.42f, 0.35f}, 14.0f, 82.0f, 0.42f);
    // Shards 0 and 3 are pale and the other four orange. Each starts a little way out along its
    // own direction, and the added upward 22 makes the whole spray lean up.
    for (int32_t k = 0; k < 6; ++k) {
        const Vector2 dir = DiscDirection();
        const float distance = CombatVisualRandom::Range(4.0f, 20.0f);
        const float speed = CombatVisualRandom::Range(45.0f, 108.0f);
        const float size = CombatVisualRandom::Range(3.0f, 6.0f);
        const float life = CombatVisualRandom::Range(0.22f, 0.42f);
        const Color colour = k == 0 || k == 3 ? Color{1.0f, 0.96f, 0.78f, 0.82f} : Color{1.0f, 0.66f, 0.25f, 0.66f};
        layer_.SpawnParticle(source + dir * distance, dir * speed + Up * 22.0f, colour, size, life, false,
                             ProjectileShape::Shard);
    }
}

void SwordCasts::UpdateSwordCasts(float dt) {
    for (SwordCastView& view : swordCastPool_) {
        if (!view.Active) continue;
        view.Elapsed += dt;
        const float a = Clamp01(view.Elapsed / view.Duration);
        // Fades in over the first tenth of the life and out over the last 0.3, with a peak of
        // 0.94. At a = 0.85 the terms are 1 and 0.5, which gives 0.47.
        view.Group->SetAlpha(0.94f * std::min(Clamp01(a / 0.1f), Clamp01((1.0f - a) / 0.3f)));
        RectTransform& root = view.Root->Transform();
        root.SetLocalScale({1, 1, 1});
        root.SetRotation(0.0f);
        const float p = 1.0f + 0.035f * std::sin(24.0f * view.Elapsed + view.Phase);
        view.Shadow->Transform().SetLocalScale({p, p, p});
        // The shockwave grows from 0.56 to 1.6, fast at first and then slowing: at a = 0.5 it is
        // already about 1.40. The clamp on a keeps the base of the power from going negative,
        // which would give NaN.
        const float edge = 0.56f + 1.04f * Clamp01(1.0f - std::pow(1.0f - a, 2.4f));
        view.Edge->Transform().SetLocalScale({edge, edge, edge});
        view.Core->Transform().SetLocalScale({0.9f + 0.06f * p, 0.82f + 0.08f * std::sin(28.0f * view.Elapsed), 1.0f});
        // The shockwave's colour keeps its 0.46 alpha; the fade rides on the renderer, so no frame rebuilds it.
        view.Edge->SetRendererAlpha(1.0f - a);
        // By now the fade has reached zero, so hiding the root causes no visible jump.
        if (a >= 1.0f) Release(view);
    }
}

// The nodes stay alive under the layer; clearing Active is what lets Acquire hand the view out
// again.
void SwordCasts::Release(SwordCastView& view) {
    view.Active = false;
    view.Elapsed = 0.0f;
    view.Group->SetAlpha(0.0f);
    view.Root->SetActive(false);
}

// Impact swords.

ImpactSwords& ImpactSwords::Of(CombatParticleSystem& layer) {
    if (auto* installed = dynamic_cast<ImpactSwords*>(layer.Installed(CombatFrameStep::ImpactSwords)))
        return *installed;
    auto pool = std::make_unique<ImpactSwords>(layer);
    ImpactSwords& swords = *pool;
    layer.Install(CombatFrameStep::ImpactSwords, std::move(pool));
    return swords;
}

ImpactSwords::ImpactSwords(CombatParticleSystem& layer) : layer_(layer) {
    // With the capacity fixed up front, references from Acquire survive later additions to the
    // pool.
    impactSwordPool_.reserve(CombatParticleSystem::MaxImpactSwords);
}

void ImpactSwords::Advance(CombatParticleSystem&, const CombatFrame& frame) { UpdateImpactSwords(frame.Seconds); }

int32_t ImpactSwords::ActiveImpactSwordCount() const {
    return static_cast<int32_t>(
        std::count_if(impactSwordPool_.begin(), impactSwordPool_.end(), [](const auto& v) { return v.Active; }));
}

Color ImpactSwords::WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, Clamp01(alpha)}; }

ProjectileVisualProfile ImpactSwords::ImpactProfile(bool critical, std::optional<Color> impactColor) {
    // A colour given by the caller wins over the critical gold; without one, a critical hit is
    // gold and a normal hit red.
    const Color colour = impactColor ? *impactColor
                         : critical  ? Color{1.0f, 0.82f, 0.25f, 1.0f}
                                     : Color{1.0f, 0.2f, 0.025f, 1.0f};
    // The values are positional and must follow the order of the profile's fields. The burst reads
    // only Color and Accent from it and takes its particle count as a separate argument.
    return {colour,
            {1, 1, 1, 1},
            ProjectileShape::Shard,
            critical ? 24.0f : 19.0f,
            1.0f,
            0.0f,
            0,
            critical ? 24 : 16,
            false,
            false,
            false,
            false};
}

bool ImpactSwords::PlayConfirmedSword(TargetResolver resolveTarget, bool critical, std::optional<Color> impactColor,
                                      std::optional<Vector2> confirmedPoint, bool audible) {
    // The resolver is asked here, before it is moved into the sword below. An empty resolver
    // counts as no live target.
    const std::optional<Vector2> live = resolveTarget ? resolveTarget() : std::nullopt;
    const std::optional<Vector2> point = live ? live : confirmedPoint;
    // With no point at all the call plays nothing, not even the sound.
    if (!point) return false;
    SpawnRuzezireImpactBurst(*point, ImpactProfile(critical, impactColor), critical ? 13 : 8, critical);
    // A hit known only by its confirmed point has nothing for a sword to ride.
    if (live) SpawnImpactSword(std::move(resolveTarget), *live, critical);
    if (audible) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::RuzezireImpact);
    return true;
}

void ImpactSwords::PlayRuzezireImpact(Vector2 position, bool critical) {
    // The resolver always answers with the fixed position, so the hit always counts as live: the
    // sword appears and stays for its full duration unless a newer one displaces it.
    PlayConfirmedSword([position]() -> std::optional<Vector2> { return position; }, critical, std::nullopt,
                       std::nullopt, true);
}

bool ImpactSwords::PlayRuzezireImpactTracked(TargetResolver resolveTarget, bool critical,
                                             std::optional<Color> impactColor) {
    // No fallback point is passed, so a target that is already gone yields false and no effect.
    return PlayConfirmedSword(std::move(resolveTarget), critical, impactColor, std::nullopt, true);
}

void ImpactSwords::SpawnRuzezireImpactBurst(Vector2 position, const ProjectileVisualProfile& profile, int32_t count,
                                            bool critical) {
    // Every third particle takes the accent and every fourth is a star, counted from 0. In a burst
    // of 8, particles 0, 3 and 6 are accented and 0 and 4 are stars. A count of zero or less
    // spawns nothing.
    for (int32_t i = 0; i < count; ++i) {
        const Vector2 dir = DiscDirection();
        const float distance = CombatVisualRandom::Range(1.0f, 7.0f);
        const float speed = CombatVisualRandom::Range(70.0f, critical ? 178.0f : 142.0f);
        const float size = CombatVisualRandom::Range(4.0f, critical ? 11.0f : 8.0f);
        const float life = CombatVisualRandom::Range(0.2f, 0.4f);
        const float rotation = CombatVisualRandom::Range(-120.0f, 120.0f);
        layer_.SpawnParticle(position + dir * distance, dir * speed * Scale,
                             i % 3 == 0 ? profile.Accent() : profile.Color(), size * Scale, life, false,
                             i % 4 == 0 ? ProjectileShape::Star : ProjectileShape::Shard, rotation);
    }
}

// Unlike the cast pool this one never refuses. The caller must overwrite every per-hit field,
// since a reused view still holds the last hit's target, phase and critical flag.
ImpactSwords::ImpactSwordView& ImpactSwords::Acquire() {
    for (ImpactSwordView& view : impactSwordPool_)
        if (!view.Active) return view;
    if (static_cast<int32_t>(impactSwordPool_.size()) >= CombatParticleSystem::MaxImpactSwords) {
        // Full: the oldest gives way at once, without its sparks.
        auto oldest = std::max_element(impactSwordPool_.begin(), impactSwordPool_.end(),
                                       [](const auto& a, const auto& b) { return a.Elapsed < b.Elapsed; });
        Release(*oldest);
        return *oldest;
    }
    ImpactSwordView view;
    // The pivot sits a tenth of the way up, so the sword turns and scales about a point near its
    // lower end, and that point is what gets placed on the target.
    view.Root = &CreateRoot(layer_, "RuzezireImpactSword_%02d", static_cast<int32_t>(impactSwordPool_.size()),
                            {Width, Height}, {0.5f, 0.1f}, view.Group);
    view.Sword = &CreateChildImage(layer_, "EmbeddedSword", RuzezireVfxAssets::GetRuzezireImpactSwordSprite(),
                                   *view.Root, {0.04f, -0.02f}, {0.96f, 1.06f}, {1, 1, 1, 1});
    view.Sword->SetPreserveAspect(true);
    impactSwordPool_.push_back(std::move(view));
    return impactSwordPool_.back();
}

void ImpactSwords::SpawnImpactSword(TargetResolver resolveTarget, Vector2 target, bool critical) {
    ImpactSwordView& view = Acquire();
    view.ResolveTarget = std::move(resolveTarget);
    view.LastTarget = target;
    view.Elapsed = 0.0f;
    view.Duration = critical ? 0.84f : 0.66f;
    view.Phase = CombatVisualRandom::Range(-1.0f, 1.0f);
    view.Critical = critical;
    view.DissolvePlayed = false;
    view.Active = true;
    RectTransform& rect = view.Root->Transform();
    // This pose holds only while alpha is zero; the first update sets position, rotation and scale
    // afresh.
    rect.SetAnchoredPosition(target + Up * 58.0f);
    const float scale = critical ? 1.1f : 0.94f;
    rect.SetLocalScale({scale, scale, scale});
    rect.SetRotation(view.Phase * 2.5f);
    Show(*view.Root, *view.Group);
}

void ImpactSwords::UpdateImpactSwords(float dt) {
    for (ImpactSwordView& view : impactSwordPool_) {
        if (!view.Active) continue;
        // The target is asked again every frame so the sword follows it. Once it gives no point,
        // the sword ends early and its sparks fly from the last known place.
        const std::optional<Vector2> at = view.ResolveTarget ? view.ResolveTarget() : std::nullopt;
        if (!at) {
            // The sparks must come before Release, which hides the view and resets the flag that
            // keeps them from playing twice.
            PlayImpactSwordDissolve(view);
            Release(view);
            continue;
        }
        view.LastTarget = *at;
        view.Elapsed += dt;
        const float d = Clamp01(view.Elapsed / view.Duration);
        const float e = Clamp01(view.Elapsed / 0.1f);
        // What is left of the 0.1-second drop, cubed so the fall starts fast and eases in. The
        // height goes from 60 to 7 above the target: at 0.05 s, f is 0.125 and the height about
        // 13.6.
        const float f = (1.0f - e) * (1.0f - e) * (1.0f - e);
        // For a normal hit of 0.66 s the fade-in takes about 0.03 s and the fade-out starts near
        // 0.38 s.
        view.Group->SetAlpha(std::min(Clamp01(d / 0.045f), Clamp01((1.0f - d) / 0.42f)));
        RectTransform& rect = view.Root->Transform();
        rect.SetAnchoredPosition(view.LastTarget + Up * (60.0f - 53.0f * Clamp01(1.0f - f)));
        const bool landed = e >= 1.0f;
        // The wobble starts on landing and its strength shrinks to zero at 0.46 s, so it stops
        // without a jerk.
        const float w = landed && view.Elapsed < 0.46f
                            ? std::sin(58.0f * view.Elapsed) * (1.0f - Clamp01(view.Elapsed / 0.46f)) * 2.2f
                            : 0.0f;
        rect.SetRotation(view.Phase * 17.0f + w);
        // The blade shrinks from 1.22 to 0.92 as it falls, then swells and shrinks by 0.018 around
        // full size.
        const float v = landed ? 1.0f + 0.018f * std::sin(18.0f * view.Elapsed) : 1.22f - 0.3f * Clamp01(1.0f - f);
        const float s = v * (view.Critical ? 1.1f : 0.94f);
        rect.SetLocalScale({s, s, s});
        if (d >= 1.0f) {
            PlayImpactSwordDissolve(view);
            Release(view);
        }
    }
}

void ImpactSwords::PlayImpactSwordDissolve(ImpactSwordView& view) {
    if (view.DissolvePlayed) return;
    view.DissolvePlayed = true;
    const int32_t n = view.Critical ? 9 : 6;
    const Vector2 origin = view.LastTarget + Up * 12.0f;
    for (int32_t k = 0; k < n; ++k) {
        // Sparks are spread evenly round the circle with a jitter of about 9 degrees. The steps
        // are 60 degrees for 6 sparks and 40 for 9, so neighbours never swap places.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(n) +
                            CombatVisualRandom::Range(-0.16f, 0.16f);
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        const float distance = CombatVisualRandom::Range(2.0f, 10.0f);
        const float speed = CombatVisualRandom::Range(42.0f, 92.0f);
        const float size = CombatVisualRandom::Range(5.0f, 10.0f);
        const float life = CombatVisualRandom::Range(0.32f, 0.55f);
        const float rotation = CombatVisualRandom::Range(-100.0f, 100.0f);
        // The test by three comes first. Of 6 sparks, 0 and 3 are pale stars, 1 and 5 dark red
        // shards, 2 and 4 orange shards.
        const Color colour = k % 3 == 0   ? Color{1.0f, 0.98f, 0.64f, 0.92f}
                             : k % 2 == 1 ? Color{0.84f, 0.08f, 0.015f, 0.82f}
                                          : Color{1.0f, 0.48f, 0.035f, 0.88f};
        layer_.SpawnParticle(origin + dir * distance, dir * speed + Up * 20.0f, colour, size * Scale, life, false,
                             k % 3 == 0 ? ProjectileShape::Star : ProjectileShape::Shard, rotation);
    }
}

void ImpactSwords::Release(ImpactSwordView& view) {
    // Dropping the resolver also frees whatever it captured, so an idle view holds on to nothing
    // of its target.
    view.ResolveTarget = nullptr;
    view.Elapsed = 0.0f;
    view.DissolvePlayed = false;
    view.Active = false;
    view.Group->SetAlpha(0.0f);
    view.Root->SetActive(false);
}

} // namespace Pelloran::Visuals
