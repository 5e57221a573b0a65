/*
 * Plays a short seal over a cell, with progress as the one value that drives the drawing. Play
 * finds or creates the seal and restarts its clock, Update turns elapsed time into progress and
 * asks for a new mesh, and Draw derives the positions and fades from it. At progress 1 the node is
 * switched off until Play switches it on again.
 */
#include "visuals/balls/constellation_seal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

namespace {

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;

} // namespace

void ConstellationSeal::Awake() { ReceiveUpdates(true, false); }

float ConstellationSeal::Now() const { return GetScene().GetEngine().UnscaledTime(); }

ConstellationSeal& ConstellationSeal::Play(Platform::Canvas::Node& cell, Color hue, int32_t rank) {
    ConstellationSeal* seal = nullptr;
    // Found by name, so a second merge on the same cell restarts the seal instead of stacking
    // another.
    if (Platform::Canvas::Node* existing = cell.FindChild(ObjectName)) {
        seal = &existing->GetOrAddComponent<ConstellationSeal>();
    } else {
        Platform::Canvas::Node& node = UI::UiFactory::Rect(ObjectName, cell, {0, 0}, {1, 1});
        seal = &node.AddComponent<ConstellationSeal>();
    }
    seal->SetRaycastTarget(false);
    // The lower bound of 2 also keeps the division by stars - 1 in Draw away from zero.
    seal->stars = std::clamp(rank, 2, 7);
    seal->tint = Color(hue.r + (Light.r - hue.r) * 0.25f, hue.g + (Light.g - hue.g) * 0.25f,
                       hue.b + (Light.b - hue.b) * 0.25f, hue.a + (Light.a - hue.a) * 0.25f);
    seal->progress = 0.0f;
    seal->started = seal->Now();
    Platform::Canvas::Node& node = seal->GetNode();
    node.SetAsLastSibling();
    node.SetActive(true);
    seal->SetVerticesDirty();
    return *seal;
}

void ConstellationSeal::Update(float /*unscaledDeltaTime*/) {
    // Measured from the start time rather than summed from deltas, so a dropped frame can't
    // stretch the effect.
    progress = (Now() - started) / Duration;
    if (progress >= 1.0f) {
        GetNode().SetActive(false);
        return;
    }
    SetVerticesDirty();
}

void ConstellationSeal::Draw(const Platform::Rect& rect) {
    const Vector2 p{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float s = 0.5f * std::min(rect.width, rect.height);
    const float q = progress;

    // Three overlapping phases: b falls to 0 by q = 0.36, a rises from 0.29 to about 0.67, and f
    // fades the whole seal from 0.69.
    const float a = Clamp01((q - 0.29f) * 2.6f);
    const float b = Clamp01(1.0f - q / 0.36f);
    const float f = Clamp01((q - 0.69f) / 0.31f);
    SetRendererAlpha(1.0f - SmoothStep(f));
    const float e = SmoothStep(a);

    const float R = s * (0.28f + 0.65f * b + 0.59f * e);
    const float G = s * (0.09f + 0.035f * e);
    const Color white = Color::White();
    Vector2 previous;
    for (int32_t i = 0; i < stars; ++i) {
        const float m = static_cast<float>(i) / static_cast<float>(stars - 1);
        // With three stars and b at 0 the angles are 2.75, 1.57 and 0.39 radians.
        const float theta = 2.75f - 2.36f * m + 1.32f * b;
        const Vector2 point = p + Axis(theta) * R;
        const bool last = i == stars - 1;
        if (i > 0) Line(previous, point, 0.022f * s, Fade(Light, 0.85f));
        if (b > 0.0f) Line(point, p + Axis(theta + 0.42f) * (1.23f * R), 0.033f * s, Fade(tint, 0.8f * b));
        if (last) Star(point, 0.24f * s, white);
        Gem(point, G, last ? Light : tint);
        previous = point;
    }
    if (e > 0.0f && e < 1.0f) {
        // Zero at both ends of e, so the flash neither pops in nor cuts off.
        const float k = std::sin(std::numbers::pi_v<float> * e);
        Ring(p, s * (0.32f + 0.68f * e), 0.04f * s, Fade(Light, 0.88f * k), 32);
        Star(p, 0.57f * s * k, Fade(white, k));
    }
}

} // namespace Pelloran::Visuals
