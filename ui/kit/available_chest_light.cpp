/*
 * Adds a turning, pulsing light to an icon and draws its shape. Attach creates the child node with
 * its own sorting canvas, Update moves the light through rotation and renderer alpha alone, and
 * Draw fills the mesh with rays, bloom and sparkles, so the motion does not need the mesh rebuilt.
 */
#include "ui/kit/available_chest_light.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Numbers::Pi;

AvailableChestLight& AvailableChestLight::Attach(Node& icon) {
    // Calling Attach again returns the light already there. A child of that name without the
    // component does not count, and a new node is made.
    if (Node* existing = icon.FindChild("AvailableChestLight"))
        if (auto* light = existing->GetComponent<AvailableChestLight>()) return *light;
    Node& node = UiFactory::Rect("AvailableChestLight", icon, {-Reach, -Reach}, {1 + Reach, 1 + Reach});
    auto& layer = node.AddComponent<Platform::Canvas::Canvas>();
    layer.SetOverrideSorting(true);
    const Platform::Canvas::Canvas* below = icon.GetComponentInParent<Platform::Canvas::Canvas>(true);
    // One above the nearest canvas's effective order, or 1 when the icon has no canvas above it.
    layer.SetSortingOrder((below ? below->EffectiveSortingOrder() : 0) + 1);
    auto& light = node.AddComponent<AvailableChestLight>();
    light.ReceiveUpdates(true, false);
    return light;
}

void AvailableChestLight::Update(float unscaledDeltaTime) {
    if (UiMotionPolicy::ReducedEffects()) {
        // Values are written only when they differ. The clock is left alone, so the turn resumes
        // from the same angle once effects return.
        if (Transform().Rotation() != 0.0f) Transform().SetRotation(0);
        if (RendererAlpha() != 1.0f) SetRendererAlpha(1);
        return;
    }
    // Wraps after 20 s, one full turn at 18 degrees per second, which keeps the float small and
    // the angle unbroken.
    clock_ = std::fmod(clock_ + std::max(unscaledDeltaTime, 0.0f), 360.0f / DegreesPerSecond);
    Transform().SetRotation(clock_ * DegreesPerSecond);
    // Alpha swings between 0.64 and 1.
    SetRendererAlpha(0.82f + 0.18f * std::sin(2 * Pi * clock_ / PulseSeconds));
}

void AvailableChestLight::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 4.0f) return;
    const Color warm = Mix(Light, Ember, 0.25f);
    // Rays: soft wedges from a third of the way out, alternating long and short.
    for (int32_t i = 0; i < Rays; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / Rays;
        // Rays stand 30 degrees apart and spread 6.3 degrees to either side, leaving clear gaps.
        const float reach = r * (i % 2 == 0 ? 0.98f : 0.78f), half = Pi / Rays * 0.42f;
        const Vector2 root = c + Axis(a) * (r * 0.3f);
        Tri(root, c + Axis(a - half) * reach, c + Axis(a + half) * reach, Fade(warm, 0.5f), Fade(warm, 0),
            Fade(warm, 0));
    }
    // A bloom that leaves the icon readable in the middle, brightest around its edge.
    Glow(c, r * 0.8f, Fade(Light, 0.1f), Fade(Gold, 0));
    Arc(c, r * 0.6f, r * 0.16f, 0, 2 * Pi, Fade(Light, 0), Fade(Light, 0.35f), 48);
    Arc(c, r * 0.76f, r * 0.16f, 0, 2 * Pi, Fade(Light, 0.35f), Fade(Gold, 0), 48);
    // Four sparkles at the corners.
    for (int32_t i = 0; i < 4; ++i) {
        // Sparkles sit on the diagonals, at 45, 135, 225 and 315 degrees; the even ones are
        // farther out and larger.
        const Vector2 p = c + Axis(Pi * 0.25f + 0.5f * Pi * static_cast<float>(i)) * (r * (i % 2 ? 0.62f : 0.7f));
        Glow(p, r * 0.1f, Fade({1, 1, 1, 1}, 0.7f), Fade(Light, 0));
        Star(p, r * (i % 2 ? 0.1f : 0.14f), {1, 1, 1, 0.95f});
    }
}

} // namespace Pelloran::UI
