/*
 * Plays the arrival of a unit on a board cell: the ball grows from a fifth of its size while a
 * ring, a spray of sparks and, for taiji units, a turning seal spread around it. Play finds or
 * adds the component on the cell and calls Restart, which builds missing pieces, reuses the rest
 * and rolls new random sparks. Update then advances elapsed, and Pose computes each piece from
 * that one time, apart from what Restart rolled. Both the end of the run and a disabled cell go
 * through StopAndReset, which returns the ball to full scale and hides the pieces.
 */
#include "screens/battle/effects/board_unit_spawn_vfx.h"

#include <algorithm>
#include <cmath>

#include "core/battle/taiji_formation.h"
#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/premium_combat_assets.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;
using Visuals::CombatSoftGraphic;
using Visuals::CombatVisualRandom;

using Platform::Numbers::Pi;

namespace {

using Platform::Numbers::Clamp01;

// Keeps the decoration from catching input meant for the cell beneath it.
CanvasGroup& PassiveGroup(Node& node) {
    CanvasGroup& group = node.GetOrAddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return group;
}

void SetScale(Node& node, float s) { node.Transform().SetLocalScale({s, s, 1.0f}); }

} // namespace

float BoardUnitSpawnVfx::SmoothStep(float value) { return Platform::Numbers::SmoothStep(Clamp01(value)); }

float BoardUnitSpawnVfx::EaseOutBack(float value) {
    const float v = Clamp01(value) - 1.0f;
    return 1.0f + v * v * (2.35f * v + 1.35f);
}

// Paints a soft ring on a 128 pixel square, whose centre lies between pixels at 63.5. Alpha climbs
// from radius 0.78 to a peak of 0.82 at 0.88 and falls to zero at 0.98; halfway up, at 0.83, it is
// 0.41 * 255, rounded to 105. Both slopes meet at the same peak, so there is no seam.
uint8_t BoardUnitSpawnVfx::ShockwaveRingAlpha(int32_t x, int32_t y) {
    const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
    const float r = std::sqrt(dx * dx + dy * dy) / 64.0f;
    if (r < 0.78f || r >= 0.98f) return 0;
    const float alpha =
        r < 0.88f ? 0.82f * SmoothStep((r - 0.78f) / 0.1f) : 0.82f * (1.0f - SmoothStep((r - 0.88f) / 0.1f));
    return static_cast<uint8_t>(std::clamp(Platform::Numbers::RoundHalfToEven(alpha * 255.0f), 0.0f, 255.0f));
}

SpriteRef BoardUnitSpawnVfx::GetShockwaveRingSprite() {
    // One cache serves all instances, for the shockwave as well as the seal's orbit.
    static UI::PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            return UI::PaintedSprite::WhiteMask(device, texture, RingSize, "UnitSpawnShockwaveRing",
                                                "UnitSpawnShockwaveRingSprite", 100.0f, ShockwaveRingAlpha);
        });
}

void BoardUnitSpawnVfx::Awake() { ReceiveUpdates(true, false); }

// Without this, a cell disabled halfway would keep a shrunken ball and visible pieces.
void BoardUnitSpawnVfx::OnDisable() { StopAndReset(); }

// Playing again on the same cell restarts its one component instead of stacking a second effect.
void BoardUnitSpawnVfx::Play(Node* cell, Node* animatedUnitRoot, Color accent, std::string_view unitId) {
    if (!cell || !animatedUnitRoot) return;
    BoardUnitSpawnVfx& vfx = cell->GetOrAddComponent<BoardUnitSpawnVfx>();
    vfx.Restart(*animatedUnitRoot, accent, Core::Battle::TaijiFormationRules::IsTaiji(unitId));
}

void BoardUnitSpawnVfx::StopAndReset() {
    playing = false;
    RestoreUnitScale();
    HidePieces();
}

// unitRoot stays set after a run, so a later restart or disable writes scale 1 to that ball again.
void BoardUnitSpawnVfx::RestoreUnitScale() {
    if (Node* unit = unitRoot.Get()) SetScale(*unit, 1.0f);
}

void BoardUnitSpawnVfx::HidePieces() {
    if (Node* node = wave.Get()) node->SetActive(false);
    if (Node* node = taijiSeal.Get()) node->SetActive(false);
    for (ParticleView& particle : particles)
        if (Node* node = particle.Root.Get()) node->SetActive(false);
}

// wave and waveGroup are set together; Restart and Pose rely on this and use the group without
// checking it.
void BoardUnitSpawnVfx::EnsureWave() {
    if (wave) return;
    Node& node = UI::UiFactory::CirclePanel("UnitSpawnShockwave", GetNode(), Color::White(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {-42, -42}, {42, 42});
    Image& image = *node.GetComponent<Image>();
    image.SetSprite(GetShockwaveRingSprite());
    image.SetRaycastTarget(false);
    wave = &node;
    waveGroup = &PassiveGroup(node);
}

void BoardUnitSpawnVfx::EnsureSeal() {
    if (taijiSeal) return;
    // Centred on the ball so that it turns about it.
    Node& seal = UI::UiFactory::Rect("TaijiSpawnSeal", GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-46, -46}, {46, 46});
    taijiSeal = &seal;
    taijiSealGroup = &PassiveGroup(seal);
    const SpriteRef wisp = Visuals::PremiumCombatAssets::SpiritWisp();
    auto half = [&](std::string name, Vector2 min, Vector2 max) -> Node& {
        Node& node = UI::UiFactory::Rect(std::move(name), seal, min, max);
        Image& image = node.AddComponent<Image>();
        image.SetSprite(wisp);
        image.SetColor({0.86f, 0.95f, 1.0f, 0.75f});
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // Without the authored wisp a plain pale square would show; the orbit alone reads better.
        image.SetEnabled(wisp != nullptr);
        return node;
    };
    // The two halves use the same wisp in mirrored areas, 0.08 to 0.6 and 0.4 to 0.92, and the
    // half turn on the second makes them circle each other.
    half("Ink", {0.08f, 0.08f}, {0.6f, 0.92f});
    half("Pearl", {0.4f, 0.08f}, {0.92f, 0.92f}).Transform().SetRotation(180.0f);
    Node& orbit =
        UI::UiFactory::CirclePanel("GoldOrbit", seal, {0.76f, 0.91f, 1.0f, 0.4f}, {0.08f, 0.08f}, {0.92f, 0.92f});
    Image& orbitImage = *orbit.GetComponent<Image>();
    orbitImage.SetSprite(GetShockwaveRingSprite());
    orbitImage.SetRaycastTarget(false);
}

// Grows the pool on demand and fixes each spark's shape by its position: 0, 3, 6 and so on are
// round glows, the others beams. Shapes are not changed on reuse, so Restart asks for the geometry
// before sizing.
BoardUnitSpawnVfx::ParticleView& BoardUnitSpawnVfx::ParticleAt(int32_t index) {
    while (static_cast<int32_t>(particles.size()) <= index) {
        const bool glow = particles.size() % 3 == 0;
        CombatSoftGraphic& image = CombatSoftGraphic::Create(
            "UnitSpawnParticle", GetNode(), glow ? CombatSoftGraphic::Shape::Glow : CombatSoftGraphic::Shape::Beam,
            Color::White());
        Node& node = image.GetNode();
        node.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f});
        ParticleView view;
        view.Root = &node;
        view.Group = &PassiveGroup(node);
        view.Image = &image;
        particles.push_back(std::move(view));
    }
    return particles[static_cast<size_t>(index)];
}

void BoardUnitSpawnVfx::Restart(Node& target, Color accent, bool taiji) {
    // Must come before unitRoot changes: if a run is interrupted for another ball, the earlier one
    // would otherwise stay at its partial scale. Hiding the pieces also removes sparks that a
    // smaller new count would not touch.
    RestoreUnitScale();
    HidePieces();
    unitRoot = &target;
    elapsed = 0.0f;
    playing = true;
    SetScale(target, 0.2f);

    EnsureWave();
    Node& waveNode = *wave.Get();
    waveNode.SetActive(true);
    const Platform::Rect cellRect = GetNode().Transform().GetRect();
    const float side = std::min(cellRect.width, cellRect.height);
    // A cell whose rect has no real size yet falls back to 84, the size the wave is created with;
    // a 100 by 120 cell gives 110.
    const float s = side <= 1.0f ? 84.0f : 1.1f * side;
    waveNode.Transform().SetSizeDelta({s, s});
    waveNode.GetComponent<Image>()->SetColor(
        {accent.r + (1.0f - accent.r) * 0.78f, accent.g + (1.0f - accent.g) * 0.78f,
         accent.b + (1.0f - accent.b) * 0.78f, accent.a + (1.0f - accent.a) * 0.78f});
    waveGroup->SetAlpha(0.72f);
    SetScale(waveNode, 0.28f);
    waveNode.SetAsLastSibling();

    // Built on first need, so cells that have not hosted a taiji unit carry no seal. One left from
    // an earlier run is switched off below for other units.
    if (taiji) EnsureSeal();
    if (Node* seal = taijiSeal.Get()) {
        seal->SetActive(taiji);
        SetScale(*seal, 0.35f);
        seal->Transform().SetRotation(0.0f);
        taijiSealGroup->SetAlpha(1.0f);
        seal->SetAsLastSibling();
    }

    activeParticleCount = taiji ? CombatVisualRandom::Range(5, 8) : CombatVisualRandom::Range(10, 15);
    for (int32_t i = 0; i < activeParticleCount; ++i) {
        const float angle = CombatVisualRandom::Range(0.0f, 2.0f * Pi);
        const float speed = CombatVisualRandom::Range(38.0f, 78.0f);
        const float z = CombatVisualRandom::Range(3.5f, 7.0f);
        const float m = Clamp01(CombatVisualRandom::Range(0.48f, 0.9f));
        const float alpha = CombatVisualRandom::Range(0.52f, 0.86f);
        ParticleView& particle = ParticleAt(i);
        Node& node = *particle.Root.Get();
        const bool glow = particle.Image->Geometry() == CombatSoftGraphic::Shape::Glow;
        auto& t = node.Transform();
        t.SetSizeDelta(glow ? Vector2{2.0f * z, 2.0f * z} : Vector2{3.5f * z, 0.75f * z});
        t.SetAnchoredPosition({0, 0});
        SetScale(node, 1.0f);
        node.SetAsLastSibling();
        particle.Image->SetColor({accent.r + (1.0f - accent.r) * m, accent.g + (1.0f - accent.g) * m,
                                  accent.b + (1.0f - accent.b) * m, alpha});
        // Sparks start invisible because their delays differ; Pose fades each in when its turn
        // comes.
        particle.Group->SetAlpha(0.0f);
        // Despite the name, this is the full distance the spark drifts over its life, 38 to 78
        // units, as Pose scales it by an eased 0 to 1.
        particle.Velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        particle.Delay = CombatVisualRandom::Range(0.0f, ParticleTail);
        particle.Curl = CombatVisualRandom::Range(-16.0f, 16.0f);
        t.SetRotation(angle * 180.0f / Pi);
        node.SetActive(true);
    }
    // Coming last in the order, the ball ends up after the ring, seal and sparks when it shares
    // their parent.
    target.SetAsLastSibling();
}

void BoardUnitSpawnVfx::Update(float unscaledDeltaTime) {
    if (!playing) return;
    elapsed += unscaledDeltaTime;
    // A long frame can jump past the end; the reset lands on the same final scale of 1 that the
    // settling phase approaches.
    if (elapsed >= TotalDuration) {
        StopAndReset();
        return;
    }
    Pose();
}

void BoardUnitSpawnVfx::Pose() {
    if (Node* unit = unitRoot.Get()) {
        // Clamping cuts off the overshoot of EaseOutBack, so the ball reaches 0.2 + 0.84 = 1.04
        // after about 43% of GrowDuration, holds there, and then settles to 1.
        const float scale = elapsed <= GrowDuration
                                ? 0.2f + 0.84f * Clamp01(EaseOutBack(elapsed / GrowDuration))
                                : 1.04f - 0.04f * SmoothStep((elapsed - GrowDuration) / SettleDuration);
        SetScale(*unit, scale);
    }
    // The clamp also protects the fades below: past UnitDuration, 1 - a would turn negative, and a
    // fractional power of it is not a number.
    const float a = Clamp01(elapsed / UnitDuration);
    const float ease = SmoothStep(a);
    if (Node* node = wave.Get()) {
        SetScale(*node, 0.28f + 1.18f * ease);
        waveGroup->SetAlpha(0.72f * std::pow(1.0f - a, 1.8f));
    }
    // A seal kept from an earlier taiji run may exist but be switched off, hence the check for
    // active.
    if (Node* node = taijiSeal.Get(); node && node->ActiveSelf()) {
        SetScale(*node, 0.35f + 0.97f * ease);
        node->Transform().SetRotation(106.0f * ease - 36.0f);
        taijiSealGroup->SetAlpha(0.86f * std::pow(1.0f - a, 1.35f));
    }
    for (int32_t i = 0; i < activeParticleCount && i < static_cast<int32_t>(particles.size()); ++i) {
        ParticleView& particle = particles[static_cast<size_t>(i)];
        Node* node = particle.Root.Get();
        if (!node) continue;
        const float t = elapsed - particle.Delay;
        if (t < 0.0f) {
            particle.Group->SetAlpha(0.0f);
            continue;
        }
        const float u = Clamp01(t / ParticleDuration);
        const float length =
            std::sqrt(particle.Velocity.x * particle.Velocity.x + particle.Velocity.y * particle.Velocity.y);
        // The sideways direction for the curl; a zero velocity gives a zero vector rather than a
        // division by zero.
        const Vector2 n = length > 0.0f ? Vector2{-particle.Velocity.y, particle.Velocity.x} / length : Vector2{};
        // Fast drift that slows down, a sideways bow that is zero at both ends, and a late rise.
        // With velocity (60, 0), curl 16 and u = 0.5 the spark is at about (49.4, 16 + 3).
        const Vector2 position = particle.Velocity * (1.0f - std::pow(1.0f - u, 2.5f)) +
                                 n * (particle.Curl * std::sin(Pi * u)) + Vector2{0.0f, 12.0f * u * u};
        node->Transform().SetAnchoredPosition(position);
        SetScale(*node, 1.0f - 0.8f * u);
        // Fades in over the first 6% of the spark's life so that it does not pop up at the centre,
        // then out to zero.
        particle.Group->SetAlpha(std::pow(1.0f - u, 1.4f) * SmoothStep(u / 0.06f));
    }
}

} // namespace Pelloran::Screens::Battle
