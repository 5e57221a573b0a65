/*
 * Plays a hit burst by driving four tinted shapes from a single progress value. Spawn makes the
 * node and calls Build, which creates the layers and shows the first frame; Update then turns
 * elapsed time into progress for Present until the node is destroyed. Present reads no earlier
 * frame, so any progress can be shown in any order once Build has run.
 */
#include "visuals/effects/combat_vfx_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Shape = CombatSoftGraphic::Shape;

CombatVfxController* CombatVfxController::Spawn(Node* parent, Color color, float seconds) {
    if (!parent) return nullptr;
    Node& node = parent->CreateChild("CombatVfx");
    node.Transform().Stretch();
    CombatVfxController& controller = node.AddComponent<CombatVfxController>();
    controller.Build(color, seconds);
    return &controller;
}

void CombatVfxController::Build(Color color, float seconds) {
    color_ = color;
    // A burst that is not a finite length would never end.
    duration_ = std::isfinite(seconds) ? std::max(seconds, MinimumDuration) : MinimumDuration;
    glow_ = &Create("SoftRadiance", Shape::Glow, {0.35f, 0.35f}, {0.65f, 0.65f});
    ring_ = &Create("HollowShockwave", Shape::Halo, {0.23f, 0.23f}, {0.77f, 0.77f});
    echo_ = &Create("DriftingEcho", Shape::Arc, {0.22f, 0.22f}, {0.78f, 0.78f});
    glint_ = &Create("WhiteHotGlint", Shape::Beam, {0.18f, 0.49f}, {0.82f, 0.51f});
    Present(0.0f);
}

CombatSoftGraphic& CombatVfxController::Create(std::string name, Shape shape, Vector2 anchorMin, Vector2 anchorMax) {
    // Starts with zero alpha; the colour comes from Present, which Build calls once all four
    // layers exist.
    CombatSoftGraphic& graphic = CombatSoftGraphic::Create(std::move(name), GetNode(), shape, {0, 0, 0, 0});
    graphic.GetNode().Transform().Place(anchorMin, anchorMax);
    return graphic;
}

void CombatVfxController::Present(float t) {
    // Progress above 1 would make b negative, and pow(b, 1.8) NaN. At 0.5, b is 0.5 and e is
    // 0.875: growth is fast first, then slows.
    const float b = 1.0f - t;
    const float e = std::clamp(1.0f - b * b * b, 0.0f, 1.0f);
    const auto scale = [](CombatSoftGraphic& g, float s) { g.GetNode().Transform().SetLocalScale({s, s, s}); };
    const Color white{1, 1, 1, 1};
    // Moves each channel 65% of the way to white: 0.2 becomes 0.72.
    const Color pale{color_.r + (1.0f - color_.r) * 0.65f, color_.g + (1.0f - color_.g) * 0.65f,
                     color_.b + (1.0f - color_.b) * 0.65f, 1.0f};
    glow_->SetColor(Tint(color_, 0.19f * b * b));
    scale(*glow_, 0.3f + 0.9f * e);
    ring_->SetColor(Tint(pale, 0.62f * std::pow(b, 1.8f)));
    scale(*ring_, 0.1f + 1.18f * e);
    echo_->SetColor(Tint(color_, 0.36f * b * std::sin(std::numbers::pi_v<float> * t)));
    scale(*echo_, 0.2f + 1.28f * e);
    echo_->GetNode().Transform().SetRotation(38.0f * t - 24.0f);
    // Reaches zero at t = 1/3.5, about 0.29, so the glint is gone well before the other layers.
    const float glint = std::clamp(1.0f - 3.5f * t, 0.0f, 1.0f);
    glint_->SetColor(Tint(white, 0.62f * glint * glint));
    scale(*glint_, 0.3f + 0.7f * e);
}

void CombatVfxController::Update(float unscaledDeltaTime) {
    // Without layers, as before Build, there is nothing to present and no time is counted.
    if (GetNode().IsDestroyed() || !glow_) return;
    lifetime_ += unscaledDeltaTime;
    Present(std::clamp(lifetime_ / duration_, 0.0f, 1.0f));
    if (lifetime_ >= duration_) GetNode().Destroy();
}

} // namespace Pelloran::Visuals
