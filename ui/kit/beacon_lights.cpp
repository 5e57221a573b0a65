/*
 * Shows a scene of lamps that light up in turn and then twinkle. Awake makes a fixed pool of lamp
 * nodes, Change assigns them positions and colours from Table and restarts the clock, and Update
 * advances the clock and calls Pose, which works out size, alpha and scale afresh from the elapsed
 * time. BeaconLamp draws a single lamp in the colour Change gave it.
 */
#include "ui/kit/beacon_lights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;
using Platform::Numbers::SmoothStep;

namespace {

constexpr Color Moon{0.62f, 0.82f, 1.0f, 0.75f};
constexpr Color Flame{1.0f, 0.6f, 0.2f, 1.0f};
constexpr Color Beam{1.0f, 0.9f, 0.55f, 1.0f};

} // namespace

// Rows may list fewer than MaxLamps entries: the rest are value-initialised with radius 0, which
// Change and Pose take as unused. The first scene fills five slots, the second six and the third
// all eight. Order matters within a row, since the slot number picks the node and shifts the
// twinkle.
const std::array<std::array<BeaconLights::Lamp, BeaconLights::MaxLamps>, BeaconLights::Scenes>& BeaconLights::Table() {
    // Night over a dark harbour; the flame waking on the quay; the fleet home under a lit tower.
    static const std::array<std::array<Lamp, MaxLamps>, Scenes> table{{
        {{{{0.5f, 0.72f}, 0.05f, Moon, 0.0f},
          {{0.5f, 0.2f}, 0.045f, Flame, 0.5f},
          {{0.15f, 0.84f}, 0.025f, Moon, 0.2f},
          {{0.82f, 0.88f}, 0.03f, Moon, 0.35f},
          {{0.68f, 0.62f}, 0.02f, Moon, 0.6f}}},
        {{{{0.5f, 0.72f}, 0.05f, Moon, 0.0f},
          {{0.38f, 0.34f}, 0.09f, Flame, 0.15f},
          {{0.62f, 0.34f}, 0.09f, Flame, 0.35f},
          {{0.45f, 0.52f}, 0.03f, Beam, 0.6f},
          {{0.56f, 0.58f}, 0.025f, Beam, 0.75f},
          {{0.5f, 0.2f}, 0.05f, Flame, 0.9f}}},
        {{{{0.5f, 0.74f}, 0.13f, Beam, 0.0f},
          {{0.12f, 0.24f}, 0.04f, Beam, 0.25f},
          {{0.3f, 0.22f}, 0.04f, Beam, 0.35f},
          {{0.7f, 0.22f}, 0.04f, Beam, 0.45f},
          {{0.88f, 0.24f}, 0.04f, Beam, 0.55f},
          {{0.26f, 0.42f}, 0.05f, Flame, 0.7f},
          {{0.74f, 0.44f}, 0.05f, Flame, 0.8f},
          {{0.5f, 0.36f}, 0.06f, Flame, 0.9f}}},
    }};
    return table;
}

void BeaconLamp::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    // Too small to show any detail, so the mesh stays empty.
    if (r < 2.0f) return;
    // The bloom and halo take the lamp's colour; the core burns white-hot in its middle.
    const Color k = GetColor();
    const Color hot = Mix(k, {1, 1, 1, 1}, 0.65f);
    // Layers go from the widest to the smallest, as later triangles cover earlier ones. Each alpha
    // is multiplied by the lamp's own, so a colour with alpha 0.75 gets a bloom centre of 0.315.
    Glow(c, r, Fade(k, 0.42f * k.a), Fade(k, 0));
    Ring(c, r * 0.48f, r * 0.06f, Fade(k, 0.35f * k.a), 40);
    Glow(c, r * 0.34f, Fade(hot, k.a), Fade(k, 0.25f * k.a));
    // The glint keeps a width of at least 1, which applies to any radius under 20.
    const float w = std::max(1.0f, r * 0.05f);
    Line(c - Vector2{r * 0.9f, 0}, c + Vector2{r * 0.9f, 0}, w, Fade(hot, 0.55f * k.a));
    Line(c - Vector2{0, r * 0.9f}, c + Vector2{0, r * 0.9f}, w, Fade(hot, 0.55f * k.a));
    Disc(c, r * 0.14f, {1, 1, 1, k.a}, Fade(hot, k.a));
}

void BeaconLights::Awake() {
    Node& host = GetNode();
    for (int32_t i = 0; i < MaxLamps; ++i) {
        Node& lamp = UiFactory::Rect("Lamp_" + std::to_string(i), host, {0.5f, 0.5f}, {0.5f, 0.5f});
        graphics_[static_cast<size_t>(i)] = &lamp.AddComponent<BeaconLamp>();
        lamps_[static_cast<size_t>(i)] = &lamp;
    }
    ReceiveUpdates(true, false);
    // Comes after the loop because Change poses the lamps and skips slots that have no node yet.
    Change(0);
}

void BeaconLights::Change(int32_t scene) {
    // Out-of-range scenes go to the nearest end: -1 becomes 0 and 7 becomes 2. The clamped value
    // is safe to use as an index in Pose as well.
    scene_ = std::clamp(scene, 0, Scenes - 1);
    elapsed_ = 0.0f;
    const auto& lamps = Table()[static_cast<size_t>(scene_)];
    for (size_t i = 0; i < lamps.size(); ++i) {
        Node* node = lamps_[i].Get();
        BeaconLamp* graphic = graphics_[i].Get();
        // The references can come back null once a node is gone; that slot is skipped and the
        // others carry on.
        if (!node || !graphic) continue;
        const Lamp& lamp = lamps[i];
        node->SetActive(lamp.Radius > 0);
        if (lamp.Radius <= 0) continue;
        node->Transform().Place(lamp.Centre, lamp.Centre);
        graphic->SetColor(lamp.Color);
    }
    // Posed at once so that no lamp keeps the brightness of the previous scene until the next
    // update. With the clock at 0 they all start dark, unless reduced effects light them fully.
    Pose();
}

void BeaconLights::Update(float unscaledDeltaTime) {
    // Under reduced effects the lamps stay lit and still; only a new box size reaches them.
    if (!UiMotionPolicy::ReducedEffects()) elapsed_ += std::max(unscaledDeltaTime, 0.0f);
    Pose();
}

void BeaconLights::Pose() {
    const bool still = UiMotionPolicy::ReducedEffects();
    // The box is read on every pose, so lamps follow a resize without a separate callback.
    const Platform::Rect box = GetNode().Transform().GetRect();
    const float side = std::min(box.width, box.height);
    const auto& lamps = Table()[static_cast<size_t>(scene_)];
    for (size_t i = 0; i < lamps.size(); ++i) {
        const Lamp& lamp = lamps[i];
        Node* node = lamps_[i].Get();
        BeaconLamp* graphic = graphics_[i].Get();
        if (!node || !graphic || lamp.Radius <= 0) continue;
        // Radius is a fraction of the smaller side: 0.13 in a box 400 wide and 600 high gives a
        // diameter of 104.
        const float d = 2 * lamp.Radius * side;
        if (node->Transform().SizeDelta() != Vector2{d, d}) node->Transform().SetSizeDelta({d, d});
        // A delay of 0.5 keeps a lamp dark until 0.5 s and has it fully lit at 1.1 s. The clamp
        // holds it at 0 before and at 1 after.
        const float on = still ? 1.0f : SmoothStep(Clamp01((elapsed_ - lamp.Delay) / FadeSeconds));
        // The beat swings between 0.72 and 1 at 0.7 cycles per second. The 0.37 cycle shift per
        // slot keeps neighbours out of step.
        const float beat =
            still ? 1.0f : 0.86f + 0.14f * std::sin(2 * Pi * (0.7f * elapsed_ + 0.37f * static_cast<float>(i)));
        if (graphic->RendererAlpha() != on * beat) graphic->SetRendererAlpha(on * beat);
        // Dividing by 0.14 recovers the plain sine from the beat, so a lit lamp breathes between
        // 0.96 and 1.04 while one still dark stays near 0.75.
        const float s = still ? 1.0f : 0.75f + 0.25f * on + 0.04f * (beat - 0.86f) / 0.14f;
        if (node->Transform().LocalScale().x != s) node->Transform().SetLocalScale({s, s, 1});
    }
}

int32_t BeaconLights::Lit() const {
    int32_t lit = 0;
    for (size_t i = 0; i < graphics_.size(); ++i) {
        const Node* node = lamps_[i].Get();
        const BeaconLamp* graphic = graphics_[i].Get();
        // Depends on the alpha Pose last wrote, so right after Change the count is 0 with full
        // effects and the scene's whole set with reduced ones.
        if (node && graphic && node->ActiveSelf() && graphic->RendererAlpha() > 0.0f) ++lit;
    }
    return lit;
}

} // namespace Pelloran::UI
