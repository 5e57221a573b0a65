/*
 * Draws blade effects over an arena by posing pooled canvas graphics as functions of elapsed time.
 * The Play methods claim or restart an effect and pose its first frame at once; Advance then ages
 * it, poses it again or hides it. GetOrCreate must have run Initialize first, since it builds the
 * layer and loads the sprites the pools use. Knives lead into cuts: when a flight runs out,
 * Advance hides the knife and starts a cut at its end point. The reduced-effects setting is read
 * afresh at each step, so it can change pool limits and opacities in the middle of an effect.
 */
#include "visuals/effects/hunter_blade_vfx_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/effects/premium_combat_assets.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Graphic;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;

const Color HunterBladeVfxController::Violet{0.56f, 0.2f, 1.0f, 1.0f};
const Color HunterBladeVfxController::Cyan{0.3f, 0.94f, 1.0f, 1.0f};
const Color HunterBladeVfxController::Ink{0.025f, 0.014f, 0.085f, 1.0f};

namespace {

using Platform::Numbers::Pi;
// Degrees in one radian: multiply by it to get degrees for a rotation, divide by it before calling
// sin or cos.
constexpr float Degrees = 180.0f / Pi;
const Color White{1, 1, 1, 1};

// NaN goes to the lower bound.
float Clamp(float x, float lo, float hi) { return x >= lo ? (x <= hi ? x : hi) : lo; }
using Platform::Numbers::Clamp01;
// 3x^2 - 2x^3, kept as written: it rounds apart from Numbers::SmoothStep's t * t * (3 - 2t).
float SmoothExpanded01(float x) {
    const float c = Clamp01(x);
    return 3.0f * c * c - 2.0f * c * c * c;
}
// Cubic ease-out: fast at first, then settling. Halfway in time it is already at 1 - 0.5^3 =
// 0.875. Input outside 0 to 1 is clamped, so a stage that has not started gives 0 and a finished
// one gives 1.
float EaseOut(float x) {
    const float c = 1.0f - Clamp01(x);
    return 1.0f - c * c * c;
}
float Cube(float x) { return x * x * x; }
// Replaces the colour's own alpha instead of multiplying it.
Color Tint(Color colour, float alpha) { return {colour.r, colour.g, colour.b, Clamp01(alpha)}; }
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
float AngleOf(Vector2 d) { return std::atan2(d.y, d.x) * Degrees; }
float Length(Vector2 d) { return std::sqrt(d.x * d.x + d.y * d.y); }

// Positions are offsets from the parent's centre, because MakeImage and MakeBeam anchor and pivot
// there. Angles are in degrees.
void Pose(Graphic& graphic, Vector2 position, Vector2 size, float angle, Color colour) {
    Platform::Canvas::RectTransform& rect = graphic.GetNode().Transform();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.SetRotation(angle);
    graphic.SetColor(colour);
}

} // namespace

HunterBladeVfxController* HunterBladeVfxController::GetOrCreate(Node* arena) {
    if (!arena) return nullptr;
    // A child that exists without the component is given one instead of being duplicated, so
    // repeated calls for one arena end at the same controller.
    Node* child = arena->FindChild("HunterBladeVfx");
    if (child) {
        if (auto* existing = child->GetComponent<HunterBladeVfxController>()) return existing;
    } else {
        child = &arena->CreateChild("HunterBladeVfx");
    }
    HunterBladeVfxController& controller = child->AddComponent<HunterBladeVfxController>();
    controller.Initialize(*arena);
    return &controller;
}

Image& HunterBladeVfxController::MakeImage(const char* name, Node& parent, SpriteRef sprite) {
    Node& node = parent.CreateChild(name);
    Platform::Canvas::RectTransform& rect = node.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    Image& image = node.AddComponent<Image>();
    const bool hasSprite = static_cast<bool>(sprite);
    image.SetSprite(std::move(sprite));
    // Without a sprite there is no aspect to keep; the veil and the flash rely on this to fill
    // their whole stretched rectangle.
    image.SetPreserveAspect(hasSprite);
    image.SetRaycastTarget(false);
    // Starts transparent, so a new image shows nothing until a Present method gives it a pose and
    // colour.
    image.SetColor({1, 1, 1, 0});
    return image;
}

CombatSoftGraphic& HunterBladeVfxController::MakeBeam(std::string name, Node& parent) {
    CombatSoftGraphic& beam =
        CombatSoftGraphic::Create(std::move(name), parent, CombatSoftGraphic::Shape::Beam, {1, 1, 1, 0});
    Platform::Canvas::RectTransform& rect = beam.GetNode().Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    return beam;
}

void HunterBladeVfxController::Initialize(Node& parent) {
    // Set before the early return: a repeated call can point the layer at another arena for sizing
    // without building the graphics twice.
    arena_ = &parent;
    if (layer_) return; // built once
    layer_ = &GetNode();
    layer_->Transform().Stretch();
    UI::CombatVisualLayers::Apply(layer_, SortingOrder);

    // Each lookup may come back empty. Blade and slash have a replacement here, while a missing
    // burst is replaced by the slash sprite in AcquireCut.
    bladeSprite_ = BallSprites::Find(WeaponResource);
    if (!bladeSprite_) bladeSprite_ = BallSprites::Find(FallbackBladeResource);
    slashSprite_ = BallSprites::Find(SlashResource);
    if (!slashSprite_) slashSprite_ = PremiumCombatAssets::MoonSlash();
    burstSprite_ = BallSprites::Find(BurstResource);

    heavyRoot_ = &layer_->CreateChild("HeavyBladeCinematic");
    heavyRoot_->Transform().Stretch();
    heavyGroup_ = &heavyRoot_->AddComponent<Platform::Canvas::CanvasGroup>();
    heavyGroup_->SetBlocksRaycasts(false);
    heavyGroup_->SetInteractable(false);
    veil_ = &MakeImage("VioletVeil", *heavyRoot_, nullptr);
    // Overrides the centred, zero-size rectangle from MakeImage so that the veil covers the layer.
    veil_->GetNode().Transform().Stretch();
    speedLines_.clear();
    for (int32_t i = 0; i < SpeedLineCount; ++i)
        speedLines_.push_back(&MakeBeam("BladeSpeedLine_" + std::to_string(i), *heavyRoot_));
    anticipation_ = &MakeBeam("UnsheathingLight", *heavyRoot_);
    weaponEcho_ = &MakeImage("BladeChromaticEcho", *heavyRoot_, bladeSprite_);
    weapon_ = &MakeImage("AuthoredHeavyBlade", *heavyRoot_, bladeSprite_);
    slashEcho_ = &MakeImage("VioletCutWake", *heavyRoot_, slashSprite_);
    slash_ = &MakeImage("AuthoredFullScreenSlash", *heavyRoot_, slashSprite_);
    cutEdge_ = &MakeBeam("WhiteHotCutEdge", *heavyRoot_);
    flash_ = &MakeImage("SingleImpactExposure", *heavyRoot_, nullptr);
    flash_->GetNode().Transform().Stretch();
    heavyRoot_->SetActive(false);
}

bool HunterBladeVfxController::ReducedEffects() const {
    // An override wins in either direction, so false forces full effects even when the policy asks
    // for reduced ones.
    return reducedEffectsOverride_.value_or(UI::UiMotionPolicy::ReducedEffects());
}

void HunterBladeVfxController::SetReducedEffects(std::optional<bool> value) {
    reducedEffectsOverride_ = value;
    // Applied at once, so surplus knives and cuts vanish without waiting for the next step.
    ApplyReducedLimits();
}

void HunterBladeVfxController::ApplyReducedLimits() {
    if (!ReducedEffects()) return;
    // Cuts off by pool index, not by age, to match the Acquire methods, which look no further than
    // the cap. The hidden entries stay in the vector for reuse when full effects return, and a
    // knife hidden here leaves no cut.
    for (size_t i = ReducedThrows; i < knives_.size(); ++i)
        if (knives_[i].Active) HideKnife(knives_[i]);
    for (size_t i = ReducedCuts; i < cuts_.size(); ++i)
        if (cuts_[i].Active) HideCut(cuts_[i]);
}

int32_t HunterBladeVfxController::ActiveThrowCount() const {
    return static_cast<int32_t>(std::count_if(knives_.begin(), knives_.end(), [](const Knife& k) { return k.Active; }));
}

int32_t HunterBladeVfxController::ActiveCutCount() const {
    return static_cast<int32_t>(std::count_if(cuts_.begin(), cuts_.end(), [](const Cut& c) { return c.Active; }));
}

bool HunterBladeVfxController::UsesAuthoredBlade() const {
    // Compares the name because a loaded fallback sprite is also non-null.
    return bladeSprite_ && bladeSprite_->name == "HunterBlade_Weapon";
}

bool HunterBladeVfxController::UsesAuthoredSlash() const {
    return slashSprite_ && slashSprite_->name == "HunterBlade_Slash";
}

// The heavy-blade cinematic.

void HunterBladeVfxController::PlayHeavyBlade(bool opponentCast) {
    if (!heavyRoot_) return;
    opponentCast_ = opponentCast;
    // Playing again during a cinematic restarts it from zero; there is one set of graphics, so two
    // can never overlap.
    heavyElapsed_ = 0.0f;
    heavyPlaying_ = true;
    heavyRoot_->SetActive(true);
    // Knife and cut roots are added to the same layer later on, so the cinematic has to be moved
    // behind them in sibling order each time.
    heavyRoot_->SetAsLastSibling();
    // Replaces the poses left from the last run before the root can be drawn with them.
    PresentHeavy();
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::HunterHeavyBlade);
}

void HunterBladeVfxController::StopHeavy() {
    // The elapsed time is left as it was, so HeavyElapsed still reports where the last run
    // stopped.
    heavyPlaying_ = false;
    if (heavyRoot_) heavyRoot_->SetActive(false);
}

void HunterBladeVfxController::PresentHeavy() {
    const float e = heavyElapsed_;
    // B mirrors horizontal offsets and tilts for an opponent's cast, and F180 turns the blade and
    // slash sprites by half a turn. Vertical offsets are shared by both sides.
    const float B = opponentCast_ ? -1.0f : 1.0f;
    const Platform::Rect arena = arena_ ? arena_->Transform().GetRect() : Platform::Rect{};
    // The lower bounds keep the effect at a visible size when there is no arena or its rectangle
    // is still empty.
    const float W = std::max(arena.width, 360.0f), H = std::max(arena.height, 640.0f);
    const bool R = ReducedEffects();
    const float F180 = opponentCast_ ? 180.0f : 0.0f;

    heavyGroup_->SetAlpha(1.0f);
    // L fades the veil and the speed lines from 0.4 s to 0.72 s, reaching zero exactly at
    // HeavyBladeDuration so that hiding the root causes no jump.
    const float L = 1.0f - SmoothExpanded01((e - 0.4f) / 0.32f);
    veil_->SetColor(Tint(Ink, (R ? 0.36f : 0.53f) * SmoothExpanded01(e / 0.085f) * L));

    // Two moves add up: u brings the blade in until 0.22 s, and v carries it through from 0.24 s
    // to 0.39 s. For the player's cast x goes from -0.82 W to -0.06 W and then 0.97 W, while y
    // falls from 0.29 H to 0.035 H and then -0.425 H.
    const float u = EaseOut((e - 0.015f) / 0.205f), v = SmoothExpanded01((e - 0.24f) / 0.15f);
    const Vector2 weaponAt{B * W * (-0.82f + 0.76f * u + 1.03f * v), H * (0.29f - 0.255f * u - 0.46f * v)};
    const Vector2 weaponSize{1.82f * W, 1.21f * W};
    const float weaponAngle = B * (-19.0f - 24.0f * v) + F180;
    // The blade is fully visible from 0.065 s to 0.31 s and gone by 0.44 s, which lets the slash
    // take over during the follow-through.
    const float F = SmoothExpanded01(e / 0.065f) * (1.0f - SmoothExpanded01((e - 0.31f) / 0.13f));
    Pose(*weapon_, weaponAt, weaponSize, weaponAngle, Tint(White, F));
    Pose(*weaponEcho_, weaponAt + Vector2{-14.0f * B, 7.0f}, weaponSize * 1.015f, weaponAngle,
         Tint(Violet, R ? 0.0f : 0.44f * F));

    // Half a sine wave, so the light swells to its peak at 0.135 s and is out at 0.27 s, just as
    // the slash begins to show.
    const float N = std::sin(Pi * Clamp01(e / 0.27f));
    Pose(*anticipation_, {0, 0.04f * H}, {0.9f * W, 5.0f + 3.0f * N}, -26.0f * B,
         Tint(Cyan, e < 0.27f ? 0.7f * N : 0.0f));

    // The slash grows on its own clock p, from 0.26 s to 0.69 s, widening from 0.58 W to 1.95 W.
    // Its opacity Z is separate: up within 0.047 s, then fading from 0.35 s to 0.70 s.
    const float p = Clamp01((e - 0.26f) / 0.43f);
    const float s = W * (0.58f + 1.37f * EaseOut(p));
    const float x = B * W * (0.28f * p - 0.16f), y = -0.025f * H;
    const float Z = SmoothExpanded01((e - 0.255f) / 0.047f) * (1.0f - SmoothExpanded01((e - 0.35f) / 0.35f));
    Pose(*slashEcho_, {x - 10.0f * B, y - 13.0f}, {1.08f * s, 1.08f * s / 1.5f}, -25.0f * B + F180,
         Tint(Violet, R ? 0.0f : 0.76f * Z));
    Pose(*slash_, {x, y}, {s, s / 1.5f}, -25.0f * B + F180, Tint(White, Z));
    // The edge thins from 12 units to 2 as the slash spreads. It takes no half turn, since a beam
    // at that angle lies on the same line either way.
    Pose(*cutEdge_, {x, y}, {1.8f * W, 12.0f - 10.0f * p}, -25.0f * B, Tint(White, (1.0f - p) * Z * 0.86f));
    // A triangular pulse centred on 0.286 s and 0.03 s wide on each side: at 0.301 s it is at half
    // strength, an alpha of 0.055 with full effects.
    flash_->SetColor(Tint(Cyan, std::max(0.0f, 1.0f - std::abs(e - 0.286f) / 0.03f) * (R ? 0.025f : 0.11f)));

    for (int32_t i = 0; i < SpeedLineCount; ++i) {
        const float r = 0.08f + 0.01f * static_cast<float>(i % 3);
        const float q = Clamp01((e - r) / (0.46f - r));
        const float X = i < 6 ? -W : W;
        const float alpha = R && i > 3 ? 0.0f : L * std::sin(Pi * q) * 0.42f;
        Pose(*speedLines_[static_cast<size_t>(i)],
             {0.54f * X + 0.18f * B * W * q, H * (static_cast<float>(i % 6) - 2.5f) / 5.0f * 0.83f},
             {W * (0.25f + 0.09f * static_cast<float>(i % 3)), i % 2 == 0 ? 3.0f : 1.6f}, -24.0f * B,
             Tint(i % 3 == 0 ? Violet : Cyan, alpha));
    }
}

// Thrown knives.

HunterBladeVfxController::Knife& HunterBladeVfxController::AcquireKnife() {
    const size_t cap = ReducedEffects() ? ReducedThrows : MaxThrows;
    // After a switch to reduced effects the pool can be larger than the cap. Free entries beyond
    // it are passed over, because ApplyReducedLimits would hide them again.
    const size_t reachable = std::min(knives_.size(), cap);
    for (size_t i = 0; i < reachable; ++i)
        if (!knives_[i].Active) return knives_[i];
    // With no free entry, the flight nearest its end is taken over, and its cut is lost. Progress
    // is compared as a fraction because durations differ: 0.2 s of 0.25 s is 0.8 and goes before
    // 0.3 s of 0.46 s, about 0.65.
    if (knives_.size() >= cap) {
        size_t best = 0;
        float furthest = -1.0f;
        for (size_t i = 0; i < cap; ++i) {
            const float through = knives_[i].Elapsed / knives_[i].Duration;
            if (through > furthest) {
                furthest = through;
                best = i;
            }
        }
        knives_[best].Target = nullptr;
        return knives_[best];
    }
    Knife knife;
    knife.Root = &layer_->CreateChild("DarkBladeKnife_" + std::to_string(knives_.size()));
    knife.Root->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knife.Root->Transform().SetSizeDelta({0, 0});
    for (size_t i = 0; i < knife.Trail.size(); ++i)
        knife.Trail[i] = &MakeBeam("ArcTrail_" + std::to_string(i), *knife.Root);
    knife.Echo = &MakeImage("KnifeEcho", *knife.Root, bladeSprite_);
    knife.Blade = &MakeImage("AuthoredThrownKnife", *knife.Root, bladeSprite_);
    // Growing the vector may move its elements, so a Knife reference must not be held across a
    // call that can throw another knife.
    knives_.push_back(std::move(knife));
    return knives_.back();
}

void HunterBladeVfxController::PlayDarkBladeThrow(Vector2 source, Vector2 target, TargetResolver tracked) {
    // A throw with no real ends could never land.
    if (!layer_ || !Finite(source) || !Finite(target)) return;
    Knife& knife = AcquireKnife();
    knife.Target = std::move(tracked);
    knife.Start = source;
    knife.End = target;
    knife.Elapsed = 0.0f;
    const float d = Length(target - source);
    // Longer throws take more time and bow further, within limits. At 500 units the flight lasts
    // about 0.29 s with an arc of 70. Both are fixed at the throw, so a moving target changes the
    // knife's speed but not its landing time.
    knife.Duration = Clamp(d / 1700.0f, 0.25f, 0.46f);
    knife.Arc = Clamp(0.14f * d, 30.0f, 108.0f);
    knife.Active = true;
    knife.Root->SetActive(true);
    PresentKnife(knife);
}

Vector2 HunterBladeVfxController::KnifePoint(const Knife& knife, float t) {
    const Vector2 delta = knife.End - knife.Start;
    const float lengthSq = delta.x * delta.x + delta.y * delta.y;
    const float length = std::sqrt(lengthSq);
    // The normal is the line turned a quarter left. When the ends almost coincide there is no
    // usable direction, so it points up, which also avoids a division by zero.
    const Vector2 normal = lengthSq <= 0.001f ? Vector2{0, 1} : Vector2{-delta.y / length, delta.x / length};
    // The sine is zero at both ends, so the curve meets Start and End exactly. From (0, 0) to
    // (500, 0) with an arc of 70, t = 0.5 gives (250, 70). Callers pass t within 0 to 1, as the
    // bulge does not clamp it.
    return knife.Start + delta * Clamp01(t) + normal * (std::sin(Pi * t) * knife.Arc);
}

void HunterBladeVfxController::PresentKnife(const Knife& knife) {
    const bool R = ReducedEffects();
    const float a = Clamp01(knife.Elapsed / knife.Duration);
    const float k = SmoothExpanded01(a / 0.09f);
    const Vector2 P = KnifePoint(knife, a);
    // The heading comes from a point slightly further along the curve. Near the end the two points
    // merge, so the next line falls back on the straight line between the ends.
    Vector2 D = KnifePoint(knife, std::min(a + 0.025f, 1.0f)) - P;
    if (D.x * D.x + D.y * D.y < 0.001f) D = knife.End - knife.Start;
    const float angle = AngleOf(D);
    const float length = Length(D);
    // Places the echo 11 units behind the blade; the length check covers a throw whose source and
    // target are the same point.
    const Vector2 back = length > 0.0f ? D * (11.0f / length) : Vector2{};
    Pose(*knife.Blade, P, {118.0f, 78.666664f}, angle, Tint(White, k));
    Pose(*knife.Echo, P - back, {123.0f, 82.0f}, angle, Tint(Violet, R ? 0.0f : 0.48f * k));
    // Five beams each cover 3.5% of the flight behind the blade, 17.5% together, thinning from 7
    // units to 1.4. They are drawn 1.25 times their length so that neighbours overlap on the bend.
    // Early in the flight the clamped ends coincide and the tail beams shrink to nothing.
    for (size_t i = 0; i < knife.Trail.size(); ++i) {
        const float fi = static_cast<float>(i);
        const Vector2 A = KnifePoint(knife, Clamp01(a - 0.035f * fi));
        const Vector2 Bp = KnifePoint(knife, Clamp01(a - 0.035f * (fi + 1.0f)));
        const float alpha = R && i >= 2 ? 0.0f : 0.72f * k * (1.0f - fi / 6.0f);
        Pose(*knife.Trail[i], (A + Bp) * 0.5f, {1.25f * Length(A - Bp), 7.0f - 5.6f * Clamp01(0.25f * fi)},
             AngleOf(A - Bp), Tint(i == 0 ? White : Cyan, alpha));
    }
}

// A hidden knife is out of play too: it must not land later at a stale end, and it is free for reuse.
void HunterBladeVfxController::HideKnife(Knife& knife) {
    knife.Active = false;
    knife.Target = nullptr;
    if (knife.Root) knife.Root->SetActive(false);
}

// Cuts.

HunterBladeVfxController::Cut& HunterBladeVfxController::AcquireCut() {
    const size_t cap = ReducedEffects() ? ReducedCuts : MaxCuts;
    const size_t reachable = std::min(cuts_.size(), cap);
    for (size_t i = 0; i < reachable; ++i)
        if (!cuts_[i].Active) return cuts_[i];
    if (cuts_.size() >= cap) {
        // Unlike the knives, the victim is chosen by seconds elapsed, not by fraction, so a long
        // execution can be replaced before a shorter cut that is closer to its end.
        size_t best = 0;
        for (size_t i = 1; i < cap; ++i)
            if (cuts_[i].Elapsed > cuts_[best].Elapsed) best = i;
        return cuts_[best];
    }
    Cut cut;
    cut.Root = &layer_->CreateChild("SwiftBladeCut_" + std::to_string(cuts_.size()));
    cut.Root->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cut.Root->Transform().SetSizeDelta({0, 0});
    cut.Echo = &MakeImage("VioletCutAfterimage", *cut.Root, slashSprite_);
    cut.Burst = &MakeImage("AuthoredCutImpact", *cut.Root, burstSprite_ ? burstSprite_ : slashSprite_);
    cut.Slash = &MakeImage("AuthoredMonsterSlice", *cut.Root, slashSprite_);
    cut.Edge = &MakeBeam("CutEdge", *cut.Root);
    for (size_t i = 0; i < cut.Sparks.size(); ++i)
        cut.Sparks[i] = &MakeBeam("CutSpark_" + std::to_string(i), *cut.Root);
    cuts_.push_back(cut);
    return cuts_.back();
}

void HunterBladeVfxController::PlaySwiftBladeCut(Vector2 position, int32_t enemyId, float monsterSize, bool sound) {
    PlayCut(position, enemyId, monsterSize, false, false, sound);
}

void HunterBladeVfxController::PlayMarkExecution(Vector2 position, float cellSize) {
    // Passes both flags, but Execution decides the duration: 0.48 s, not the 0.32 s of a mark
    // impact.
    PlayCut(position, 0, cellSize, true, true, true);
}

void HunterBladeVfxController::PlayBossSlash(Vector2 position, float cellSize, bool execution, bool sound) {
    PlayCut(position, 0, cellSize, true, execution, sound);
}

void HunterBladeVfxController::PlayCut(Vector2 position, int32_t identity, float size, bool markImpact, bool execution,
                                       bool sound) {
    if (!layer_ || !Finite(position)) return;
    Cut& cut = AcquireCut();
    cut.Root->Transform().SetAnchoredPosition(position);
    cut.Elapsed = 0.0f;
    // Must come before the limits: std::max would let a NaN through. A size of zero then becomes
    // 28, or 1 for an execution.
    if (!std::isfinite(size)) size = 0.0f;
    cut.Size = execution ? std::max(size, 1.0f) : Clamp(size, 28.0f, 160.0f);
    cut.MarkImpact = markImpact;
    cut.Execution = execution;
    // Consecutive cuts on one enemy alternate their slant.
    cut.Angle = (cutSequence_ + identity) % 2 != 0 ? 29.0f : -33.0f;
    // One counter serves the whole layer, and the parity of its sum with the identity picks the
    // slant. At count 4, enemy 7 sums to 11 and gets 29 degrees; a cut on it straight after sums
    // to 12 and gets -33.
    ++cutSequence_;
    cut.Active = true;
    cut.Root->SetActive(true);
    PresentCut(cut);
    if (sound)
        Audio::GameAudioService::PlayRuntimeSound(execution ? Audio::GameSfx::HunterHeavyBlade
                                                            : Audio::GameSfx::HunterSwiftCut);
}

void HunterBladeVfxController::PresentCut(const Cut& cut) {
    const bool R = ReducedEffects();
    const float n = Clamp01(cut.Elapsed / cut.Duration());
    const float Z = cut.Size;
    if (cut.Execution) {
        // An execution is two crossing strokes. The echo opens first, along 40 degrees, within 15%
        // of the duration; the slash follows from 9% to 25% at 130 degrees, a right angle to it.
        // Both hold until 45% and then fade. The echo stays under reduced effects here because it
        // is half of the cross.
        const float t = n;
        const float b = Cube(1.0f - Clamp01(t / 0.15f));
        const float r = 1.0f - Cube(1.0f - Clamp01((t - 0.09f) / 0.16f));
        const float o = 1.0f - SmoothExpanded01((t - 0.45f) / 0.55f);
        const float f = Z * (R ? 1.53f : 1.82f);
        const float u = r * o;
        const float F = r * (1.0f - SmoothExpanded01((t - 0.23f) / 0.42f));
        const float w = f * (0.35f + 0.65f * Clamp01(r));
        Pose(*cut.Echo, {0, 0}, {f * (0.35f + 0.65f * Clamp01(1.0f - b)), 0.64f * f}, 40.0f,
             Tint({0.91f, 0.56f, 1.0f, 1.0f}, (1.0f - b) * o));
        Pose(*cut.Slash, {0, 0}, {w, 0.64f * f}, 130.0f, Tint(White, u));
        Pose(*cut.Edge, {0, 0}, {0.86f * w, 0.032f * Z}, 130.0f, Tint(Cyan, F));
        const float burst = Z * (0.3f + 1.08f * r);
        Pose(*cut.Burst, {0, 0}, {burst, burst}, 0.0f, Tint(White, F * (R ? 0.42f : 0.83f)));
        // M falls from 1 to 0 while Y rises from 0.12 to 0.98, so the sparks fly outwards by
        // nearly one cell and shorten to nothing on arrival.
        const float M = Cube(1.0f - Clamp01((t - 0.1f) / 0.9f));
        const float Y = 0.12f + 0.86f * (1.0f - M);
        for (size_t i = 0; i < cut.Sparks.size(); ++i) {
            const float angle = 123.0f * static_cast<float>(i) + 16.0f;
            const Vector2 dir{std::cos(angle / Degrees), std::sin(angle / Degrees)};
            Pose(*cut.Sparks[i], dir * (Y * Z), {0.26f * M * Z, 0.028f * Z}, angle,
                 Tint(i == 1 ? Violet : Cyan, R ? 0.0f : u));
        }
        return;
    }
    // An ordinary cut appears within 17% of its duration and fades from 22% onwards. Meanwhile its
    // width grows from 0.6 to 2 times the size, so a knife's cut of size 72 spreads from about 43
    // to 144 units.
    const float b = 1.0f - Cube(1.0f - Clamp01(n / 0.17f));
    const float g = 1.0f - SmoothExpanded01((n - 0.22f) / 0.78f);
    const float A = b * g;
    const float s = Z * (0.6f + 1.4f * EaseOut(n));
    const float x0 = Z * (-0.16f + 0.36f * n);
    Pose(*cut.Echo, {x0, -5.0f}, {1.1f * s, 1.1f * s / 1.5f}, cut.Angle, Tint(Violet, R ? 0.0f : 0.75f * A));
    Pose(*cut.Slash, {x0, 0}, {s, s / 1.5f}, cut.Angle, Tint(White, A));
    Pose(*cut.Edge, {x0, 0}, {1.02f * s, 5.5f - 4.7f * n}, cut.Angle, Tint(White, (1.0f - n) * A * 0.88f));
    const float burst = Z * (0.35f + 0.75f * EaseOut(n));
    // The burst is gone after the first third, leaving the slash to fade alone.
    Pose(*cut.Burst, {0, 0}, {burst, burst}, cut.Angle + 95.0f, Tint(Cyan, 0.7f * std::max(0.0f, 1.0f - 3.0f * n)));
    for (size_t i = 0; i < cut.Sparks.size(); ++i) {
        const float angle = 112.0f * static_cast<float>(i) + cut.Angle + 48.0f;
        const Vector2 dir{std::cos(angle / Degrees), std::sin(angle / Degrees)};
        Pose(*cut.Sparks[i], dir * (0.7f * n * Z), {0.22f * (1.0f - n) * Z, 2.0f}, angle,
             Tint(i == 1 ? Violet : Cyan, R ? 0.0f : 0.8f * A));
    }
}

void HunterBladeVfxController::HideCut(Cut& cut) {
    cut.Active = false;
    if (cut.Root) cut.Root->SetActive(false);
}

// Stepping.

void HunterBladeVfxController::Update(float unscaledDeltaTime) { Advance(unscaledDeltaTime); }

void HunterBladeVfxController::Advance(float seconds) {
    // A NaN or infinite step would spoil the elapsed times for good, so it is dropped; a negative
    // one counts as zero.
    if (!IsActiveAndEnabled() || !std::isfinite(seconds) || !layer_) return;
    // The policy may have changed since the last step. Trimming first keeps a surplus knife from
    // landing a cut in this one.
    ApplyReducedLimits();
    seconds = std::max(seconds, 0.0f);
    if (heavyPlaying_) {
        heavyElapsed_ += seconds;
        if (heavyElapsed_ >= HeavyBladeDuration)
            StopHeavy();
        else
            PresentHeavy();
    }
    // Cuts are stepped before knives so that a cut started by a landing knife keeps its first
    // frame instead of being aged at once.
    for (Cut& cut : cuts_) {
        if (!cut.Active) continue;
        cut.Elapsed += seconds;
        if (cut.Elapsed >= cut.Duration())
            HideCut(cut);
        else
            PresentCut(cut);
    }
    // By index: a landing knife plays a cut, and a target function may call back into the layer.
    for (size_t i = 0; i < knives_.size(); ++i) {
        if (!knives_[i].Active) continue;
        knives_[i].Elapsed += seconds;
        if (knives_[i].Target) {
            // Called through a copy, because the function may clear or reuse this knife, or grow
            // the pool, and so destroy the stored one while it runs. The knife is looked up again
            // afterwards for the same reason.
            const TargetResolver target = knives_[i].Target;
            const std::optional<Vector2> at = target();
            Knife& knife = knives_[i];
            if (!knife.Active) continue;
            if (!at || !Finite(*at)) {
                HideKnife(knife);
                continue;
            }
            // Updated before the landing check, so the cut falls on the target's latest position.
            knife.End = *at;
        }
        if (knives_[i].Elapsed >= knives_[i].Duration) {
            const Vector2 end = knives_[i].End;
            HideKnife(knives_[i]);
            PlayCut(end, 0, 72.0f, true, false, true);
        } else {
            PresentKnife(knives_[i]);
        }
    }
}

// Also runs when the component is disabled. It stops the effects without landing cuts and keeps
// the created nodes for the next use.
void HunterBladeVfxController::Clear() {
    StopHeavy();
    for (Knife& knife : knives_) HideKnife(knife);
    for (Cut& cut : cuts_) HideCut(cut);
}

} // namespace Pelloran::Visuals
