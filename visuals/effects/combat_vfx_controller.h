#pragma once

#include <string>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Visuals {

// A short coloured hit burst in four soft layers (glow, shockwave ring, drifting arc echo, white-hot
// glint) over any rectangle. Animates itself on unscaled time and destroys itself when done.
class CombatVfxController final : public Platform::Canvas::Component {
public:
    static constexpr float MinimumDuration = 0.1f;

    // None without a parent; else a burst stretched over it.
    static CombatVfxController* Spawn(Platform::Canvas::Node* parent, Platform::Color color, float seconds);

    void Build(Platform::Color color, float seconds);
    CombatSoftGraphic& Create(std::string name, CombatSoftGraphic::Shape shape, Platform::Vector2 anchorMin,
                              Platform::Vector2 anchorMax);
    // The burst at progress t (0..1).
    void Present(float t);
    static Platform::Color Tint(Platform::Color source, float alpha) { return {source.r, source.g, source.b, alpha}; }

    CombatSoftGraphic* Glow() const { return glow_; }
    CombatSoftGraphic* Ring() const { return ring_; }
    CombatSoftGraphic* Echo() const { return echo_; }
    CombatSoftGraphic* Glint() const { return glint_; }
    float Lifetime() const { return lifetime_; }
    float Duration() const { return duration_; }
    Platform::Color EffectColor() const { return color_; }

    void Update(float unscaledDeltaTime) override;

private:
    CombatSoftGraphic* glow_ = nullptr;
    CombatSoftGraphic* ring_ = nullptr;
    CombatSoftGraphic* echo_ = nullptr;
    CombatSoftGraphic* glint_ = nullptr;
    float lifetime_ = 0.0f;
    float duration_ = MinimumDuration;
    Platform::Color color_;
};

} // namespace Pelloran::Visuals
