/*
 * Runs fires along paths on one particle layer, with a pool of reusable views.
 * PlayRuzezirePathInferno drops repeats, then SpawnPathFlame takes a view and sets up four ribbons
 * and the plumes on one smoothed path. Advance moves each burning view's timeline, passes its
 * state to the ribbons, throws embers and releases the view at the end. A released view rests for
 * RearmSeconds: until then it cannot be reused and still counts when repeats are checked.
 */
#include "visuals/effects/path_inferno.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "ui/kit/combat_visual_layers.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/path_inferno_assets.h"
#include "visuals/effects/premium_combat_assets.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Clamp01;
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

void Stretch(RectTransform& rect) {
    rect.Place({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
}

} // namespace

// One instance per layer, found again through its frame step. The cast gives null for an empty
// slot, and a new instance is then installed, which the layer owns. The reference is taken before
// the move because the unique_ptr is empty afterwards; the object itself stays where it is.
PathInferno& PathInferno::Of(CombatParticleSystem& layer) {
    if (auto* installed = dynamic_cast<PathInferno*>(layer.Installed(CombatFrameStep::PathFlames))) return *installed;
    auto pool = std::make_unique<PathInferno>(layer);
    PathInferno& inferno = *pool;
    layer.Install(CombatFrameStep::PathFlames, std::move(pool));
    return inferno;
}

// The views must not move in memory: each plume graphic keeps a pointer to its view's Timeline.
// Reserving the full size, together with the limit in AcquirePathFlame, keeps emplace_back from
// reallocating.
PathInferno::PathInferno(CombatParticleSystem& layer) : layer_(layer) { pathFlamePool_.reserve(MaxPathFlames); }

PathInferno::~PathInferno() = default;

void PathInferno::Advance(CombatParticleSystem&, const CombatFrame& frame) { UpdatePathFlames(frame.Seconds); }

int32_t PathInferno::ActivePathFlameCount() const {
    return static_cast<int32_t>(
        std::count_if(pathFlamePool_.begin(), pathFlamePool_.end(), [](const auto& v) { return v.Active; }));
}

// The pool.

RuzezirePathFlameRibbonGraphic& PathInferno::CreateRibbonGraphic(const char* name, Node& parent) {
    Node& node = parent.CreateChild(name);
    Stretch(node.Transform());
    auto& ribbon = node.AddComponent<RuzezirePathFlameRibbonGraphic>();
    ribbon.SetRaycastTarget(false);
    return ribbon;
}

// Builds a view once, with its nodes and graphics, and leaves it inactive. SpawnPathFlame
// configures it and switches it on for each burning.
void PathInferno::CreatePathFlame(int32_t index) {
    char name[40];
    std::snprintf(name, sizeof(name), "RuzezirePathFlameRibbon_%02d", index);
    pathFlamePool_.emplace_back();
    PathFlameView& view = pathFlamePool_.back();
    Node& root = layer_.Root().CreateChild(name);
    Stretch(root.Transform());
    view.Root = &root;
    view.Group = &root.AddComponent<CanvasGroup>();
    // Its own overlay below the enemies and below everything else of the layer.
    UI::CombatVisualLayers::Apply(&root, UI::CombatVisualLayers::BackgroundFire);
    view.GlowFlame = &CreateRibbonGraphic("GlowFlame", root);
    view.OuterFlame = &CreateRibbonGraphic("OuterFlame", root);
    view.MainFlame = &CreateRibbonGraphic("MainFlame", root);
    view.CoreFlame = &CreateRibbonGraphic("CoreFlame", root);
    Node& plumes = root.CreateChild("OrganicFirePlumes");
    Stretch(plumes.Transform());
    view.Plumes = &plumes.AddComponent<PathFlamePlumeGraphic>();
    view.Plumes->SetRaycastTarget(false);
    view.Group->SetInteractable(false);
    view.Group->SetBlocksRaycasts(false);
    root.SetActive(false);
}

PathInferno::PathFlameView* PathInferno::AcquirePathFlame() {
    // Resting views are passed over as well, so the pool can be full while few fires burn.
    for (PathFlameView& view : pathFlamePool_)
        if (!view.Active && !(view.RearmRemaining > 0.0f)) return &view;
    // Full: the new burning is dropped, never a running one cut short.
    if (static_cast<int32_t>(pathFlamePool_.size()) >= MaxPathFlames) return nullptr;
    CreatePathFlame(static_cast<int32_t>(pathFlamePool_.size()));
    return &pathFlamePool_.back();
}

// Path and PathKey stay in place on purpose of the rest period: IsDuplicate still compares against
// them until it runs out.
void PathInferno::ReleasePathFlame(PathFlameView& view) {
    view.Active = false;
    view.Elapsed = 0.0f;
    view.RearmRemaining = RearmSeconds;
    view.Group->SetAlpha(0.0f);
    view.Root->SetActive(false);
}

void PathInferno::ReleasePathFlames() {
    // Views already at rest are left alone, so their rest does not start over.
    for (PathFlameView& view : pathFlamePool_)
        if (view.Active) ReleasePathFlame(view);
}

// Starting a burning.

bool PathInferno::IsDuplicate(std::span<const Vector2> points, std::string_view pathKey) const {
    for (const PathFlameView& view : pathFlamePool_) {
        if (!view.Active && !(view.RearmRemaining > 0.0f)) continue;
        // A given key decides alone, and the geometry is then ignored. Without a key the points
        // are compared, also against views that were started with one.
        if (!pathKey.empty()) {
            if (view.PathKey == pathKey) return true;
            continue;
        }
        // Points are matched in order within a small distance, so the same route reversed counts
        // as another path.
        if (view.Path.size() != points.size()) continue;
        bool same = true;
        for (size_t i = 0; i < points.size() && same; ++i)
            same = (view.Path[i] - points[i]).SqrMagnitude() <= SamePointSquared;
        if (same) return true;
    }
    return false;
}

void PathInferno::PlayRuzezirePathInferno(std::span<const Vector2> pathPoints, std::string_view pathKey, bool audible) {
    // Checked before anything is heard or seen; front() below also needs a point.
    if (pathPoints.size() < 2) return;
    // A repeat stays silent and throws no embers.
    if (IsDuplicate(pathPoints, pathKey)) return;
    // A full pool draws no flame, yet the ignition is still heard and its embers still rise.
    SpawnPathFlame(pathPoints, pathKey);
    if (audible) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::FireIgnite);
    const Vector2 first = pathPoints.front();
    for (int32_t i = 0; i < 3; ++i) {
        // Random values go into named locals first because C++ leaves the evaluation order of
        // function arguments open; this way the draws keep one order.
        const Vector2 position{first.x + CombatVisualRandom::Range(-5.0f, 5.0f), first.y - 4.0f};
        const Vector2 velocity{CombatVisualRandom::Range(-12.0f, 12.0f), CombatVisualRandom::Range(54.0f, 96.0f)};
        const float size = CombatVisualRandom::Range(7.0f, 14.0f);
        const float life = CombatVisualRandom::Range(0.38f, 0.64f);
        const float rotation = CombatVisualRandom::Range(-10.0f, 10.0f);
        const Color colour = i == 0 ? Color{1.0f, 0.9f, 0.28f, 0.82f} : Color{1.0f, 0.2f, 0.018f, 0.72f};
        layer_.SpawnParticle(position, velocity, colour, size, life, false, ProjectileShape::Shard, rotation, 0.0f);
    }
}

void PathInferno::SpawnPathFlame(std::span<const Vector2> pathPoints, std::string_view pathKey) {
    if (pathPoints.size() < 2) return;
    PathFlameView* found = AcquirePathFlame();
    if (!found) return;
    PathFlameView& view = *found;
    const RuzezirePathFlameStyle& style = ruzezirePathFlameStyle_;
    const TextureHandle texture = RuzezireVfxAssets::GetRuzezirePathFireTexture();

    const size_t n = pathPoints.size();
    view.Path.assign(pathPoints.begin(), pathPoints.end());
    // Grows to a power of two and does not shrink: 5 points make 8 entries. Entries past the
    // path's last point may be left from an earlier burning, so readers must take the count from
    // Path.
    if (view.Distances.size() < n) view.Distances.assign(std::bit_ceil(n), 0.0f);
    view.Distances[0] = 0.0f;
    // Arc length up to each point: (0,0), (3,4), (3,10) gives 0, 5, 11.
    for (size_t i = 1; i < n; ++i)
        view.Distances[i] = view.Distances[i - 1] + (pathPoints[i] - pathPoints[i - 1]).Magnitude();
    view.PathLength = view.Distances[n - 1];
    view.EmberCredit = 0.0f;

    // One random start per burning. Each ribbon adds its own offset, so the four layers do not
    // flicker in step.
    const float base = CombatVisualRandom::Range(0.0f, 40.0f);
    // Flames follow the smoothed path, while embers and arc lengths use the original points.
    BuildFlameRenderPath(pathPoints, view.FlamePath, view.PathScratch);
    view.PathKey.assign(pathKey);
    view.Active = true;
    view.RearmRemaining = 0.0f;
    // A reused view still holds a finished timeline. It must be reset before SetPathReveal reads
    // it below.
    view.Timeline.Reset();
    view.Elapsed = 0.0f;
    view.Duration = view.Timeline.DurationSeconds();

    RectTransform& rect = view.Root->Transform();
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalScale({1, 1, 1});
    rect.SetRotation(0.0f);

    // The product can exceed 1: alpha 0.6 at intensity 2 is held at 1.
    const Color glow = WithAlpha(style.GlowColor, Clamp01(style.GlowColor.a * style.GlowIntensity));
    const Color core = WithAlpha(style.CoreColor, Clamp01(style.CoreColor.a * style.CoreBrightness));
    // The ribbons share texture and path but flow at 0.7, 0.88, 1 and 1.08 of the style's speed,
    // so the layers slide over each other.
    view.GlowFlame->Configure(texture, view.FlamePath, style.GlowWidth, glow, base + 0.35f, style.FlowSpeed * 0.7f,
                              style.WidthSway * 0.55f, style.BrightnessSway * 0.65f);
    view.OuterFlame->Configure(texture, view.FlamePath, style.OuterWidth, style.OuterColor, base + 1.35f,
                               style.FlowSpeed * 0.88f, style.WidthSway, style.BrightnessSway);
    view.MainFlame->Configure(texture, view.FlamePath, style.MainWidth, style.MainColor, base + 2.45f, style.FlowSpeed,
                              style.WidthSway * 0.82f, style.BrightnessSway);
    view.CoreFlame->Configure(texture, view.FlamePath, style.CoreWidth, core, base + 3.6f, style.FlowSpeed * 1.08f,
                              style.WidthSway * 0.46f, style.BrightnessSway * 0.72f);
    const SpriteRef plume = PremiumCombatAssets::FirePlume();
    // Without the sprite the plumes get no texture and draw nothing; the ribbons burn on
    // regardless.
    view.Plumes->Configure(view.FlamePath, style.MainWidth,
                           plume ? std::optional<TextureHandle>(plume->texture) : std::nullopt, &view.Timeline);

    // Done before the root is activated, so the view does not appear with the last burning's
    // reveal. The alpha must be restored too, as the release set it to 0.
    SetPathReveal(view);
    view.Group->SetAlpha(1.0f);
    view.Root->SetActive(true);
    view.Root->SetAsLastSibling();
}

// Softens corners with three passes of weights 1/4, 1/2, 1/4. Both ends stay fixed, and the source
// must not lie in either output vector, since both are overwritten. For (0,0), (10,0), (10,10) the
// first pass averages the corner to (7.5, 2.5), a shift of about 3.5 before the limit.
void PathInferno::BuildFlameRenderPath(std::span<const Vector2> source, std::vector<Vector2>& smoothed,
                                       std::vector<Vector2>& scratch) {
    smoothed.assign(source.begin(), source.end());
    scratch.assign(source.begin(), source.end());
    const size_t n = source.size();
    // Two points have no inner point to smooth, so the plain copy is the result.
    if (n < 3) return;
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (size_t i = 1; i + 1 < n; ++i) {
            // Reads smoothed and writes scratch, so each point sees its neighbours as the previous
            // pass left them.
            const Vector2 average = smoothed[i - 1] * 0.25f + smoothed[i] * 0.5f + smoothed[i + 1] * 0.25f;
            Vector2 delta = average - source[i];
            const float squared = delta.SqrMagnitude();
            // The shift is measured from the source point, not from the last pass, so three passes
            // together cannot carry a point further than SmoothingReach.
            if (squared > SmoothingReach * SmoothingReach) delta = delta * (SmoothingReach / std::sqrt(squared));
            scratch[i] = source[i] + delta;
        }
        std::copy(scratch.begin() + 1, scratch.end() - 1, smoothed.begin() + 1);
    }
}

// The frame.

void PathInferno::SetPathReveal(PathFlameView& view) {
    // Read once, so the four ribbons end at the same front. The plumes read the timeline
    // themselves.
    const float head = view.Timeline.HeadProgress();
    const float opacity = view.Timeline.GlobalOpacity();
    const float softness = view.Timeline.FrontSoftness();
    view.GlowFlame->SetReveal(head, opacity, softness);
    view.OuterFlame->SetReveal(head, opacity, softness);
    view.MainFlame->SetReveal(head, opacity, softness);
    view.CoreFlame->SetReveal(head, opacity, softness);
}

void PathInferno::UpdatePathFlames(float deltaSeconds) {
    for (PathFlameView& view : pathFlamePool_) {
        // Real time, for the resting views too.
        view.RearmRemaining = std::max(0.0f, view.RearmRemaining - deltaSeconds);
        if (!view.Active) continue;
        // The playback rate scales the flames and their timeline; rest time and ember credit run
        // on the unscaled time.
        const float s = deltaSeconds * RuzezireFlamePlaybackRate;
        view.Elapsed += s;
        view.Timeline.Advance(s);
        SetPathReveal(view);
        view.GlowFlame->Advance(s);
        view.OuterFlame->Advance(s);
        view.MainFlame->Advance(s);
        view.CoreFlame->Advance(s);
        view.Plumes->Advance(s);
        // Fractions carry over between frames: at 10 embers a second and 0.016 s a frame, credit
        // grows by 0.16 and the seventh frame throws one. The cap limits the burst after a long
        // frame.
        view.EmberCredit =
            std::min(MaxEmberCredit, view.EmberCredit + ruzezirePathFlameStyle_.EmbersPerSecond * deltaSeconds);
        // At low opacity the credit is kept, capped, for when the fire is bright again.
        while (view.EmberCredit >= 1.0f && view.Timeline.GlobalOpacity() > 0.25f) {
            view.EmberCredit -= 1.0f;
            SpawnEmber(view);
        }
        // Last, because the steps above still use the burning view. The rest time set here starts
        // to run down on the next update.
        if (view.Timeline.Finished()) ReleasePathFlame(view);
    }
}

void PathInferno::SpawnEmber(const PathFlameView& view) {
    const std::vector<Vector2>& p = view.Path;
    const std::vector<float>& d = view.Distances;
    const size_t n = p.size();
    const float head = view.Timeline.HeadProgress();
    const float v = CombatVisualRandom::value();
    // A random spot on the part already burnt: v picks a share of the distance the front has
    // covered.
    const float c = v * head * view.PathLength;
    // The first point from 1 to n-2 whose arc length reaches c, else the last.
    const auto first = d.begin() + 1;
    // Searching from 1 keeps k - 1 valid, and stopping before n - 1 makes the last point the
    // fallback. With two points the range is empty and k is 1. For lengths 0, 5, 11 and c = 8, k
    // is 2 and t is 3 / 6 = 0.5.
    const auto last = d.begin() + static_cast<std::ptrdiff_t>(n - 1);
    const size_t k = static_cast<size_t>(std::lower_bound(first, last, c) - d.begin());
    const Vector2 step = p[k] - p[k - 1];
    const float length = step.Magnitude();
    // Coinciding points give a zero direction instead of a division by zero; the ember then just
    // drifts upward.
    const Vector2 dir = length > 1e-5f ? step * (1.0f / length) : Vector2{0, 0};
    const float span = d[k] - d[k - 1];
    const float t = span != 0.0f ? Clamp01((c - d[k - 1]) / span) : 0.0f;
    const Vector2 normal{-dir.y, dir.x};
    const float side = CombatVisualRandom::Range(-1.0f, 1.0f);
    const float rise = CombatVisualRandom::Range(18.0f, 58.0f);
    const float green = CombatVisualRandom::Range(0.6f, 0.94f);
    // Uses the same v, so the ember is as bright as the fire at the spot where it starts.
    const float a = view.Timeline.OpacityAt(v * head);
    const float size = CombatVisualRandom::Range(2.5f, 6.0f);
    const float life = CombatVisualRandom::Range(0.22f, 0.65f);
    const float rotation = CombatVisualRandom::Range(-180.0f, 180.0f);
    // side sets both the offset and the sideways speed, so embers move away from the path: 0.5
    // starts 0.14 of the main width off the line and drifts outward at 16.
    const Vector2 position = p[k - 1] + step * t + normal * (side * ruzezirePathFlameStyle_.MainWidth * 0.28f);
    const Vector2 velocity = normal * (side * 32.0f) + dir * rise + Vector2{0, 28};
    layer_.SpawnParticle(position, velocity, {1.0f, green, 0.26f, 0.8f * a}, size, life, false, ProjectileShape::Shard,
                         rotation, 0.0f);
}

} // namespace Pelloran::Visuals
