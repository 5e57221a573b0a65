/*
 * Builds and animates the gates at the two ends of an enemy path. Build makes one root with a
 * frame and two children, a vortex and a wave; all three are the same class, and Setup tells each
 * which layer to draw. Only the vortex receives updates, and it holds references to the wave and
 * the optional crown so that Animate can move them all from one phase. The motion uses transforms
 * and alpha, so the meshes need no rebuild while the gate turns. PassageScale stands apart and
 * gives the size of a monster from its progress alone.
 */
#include "screens/battle/enemies/enemy_route_portal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/sky_enamel.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

using Platform::Numbers::Pi;
constexpr float DegreesToRadians = Pi / 180.0f;

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;

// fmod keeps the sign of its input, so a negative angle needs one more turn: -49 becomes 311.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

// c + (target - c) x k per channel.
Color Toward(Color from, Color to, float k) {
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

Color Lerp(Color a, Color b, float t) { return Toward(a, b, t); }

const Color EntryAccent = Color::FromBytes(57, 225, 231);
const Color ExitAccent = Color::FromBytes(255, 151, 58);
const Color EntryPearl = Color::FromBytes(196, 255, 248);
const Color ExitPearl = Color::FromBytes(255, 239, 170);
const Color EntryCoreCentre = Color::FromBytes(12, 21, 48);
const Color ExitCoreCentre = Color::FromBytes(48, 21, 42);
const Color EntryCoreEdge = Color::FromBytes(23, 59, 62);
const Color ExitCoreEdge = Color::FromBytes(101, 45, 26);

} // namespace

// A style's tint is pulled toward the base colour, by 12 percent for the entry and 41 percent for
// the exit. The stronger pull keeps the exit recognisably amber in any style.
Color EnemyRoutePortal::Accent(bool exit, int32_t style) {
    const Color base = exit ? ExitAccent : EntryAccent;
    if (style == 0) return base;
    const Color tint = Visuals::SkyStyle::Tint(style);
    return Toward(tint, Color{base.r, base.g, base.b, 1.0f}, exit ? 0.41f : 0.12f);
}

Color EnemyRoutePortal::PearlLight(bool exit, int32_t style) {
    const Color base = exit ? ExitPearl : EntryPearl;
    if (style == 0) return base;
    return Toward(Visuals::SkyStyle::Pearl(style), base, exit ? 0.6f : 0.25f);
}

// Grows from 0.52 to 1 over the first 2.3 percent of the path and shrinks to 0.38 over the last 2
// percent. At 0.99 the eased value is 0.5, which gives 0.19 + 0.5 = 0.69. Clamping holds the end
// sizes for progress outside 0 to 1.
float EnemyRoutePortal::PassageScale(float p) {
    if (p < 0.023f) {
        const float s = SmoothStep(Clamp01(p / 0.023f));
        return s + 0.52f * (1.0f - s);
    }
    if (p > 0.98f) {
        const float s = SmoothStep(Clamp01(50.0f * (p - 0.98f)));
        return 0.38f * s + (1.0f - s);
    }
    return 1.0f;
}

Node& EnemyRoutePortal::Build(std::string name, Node& pathRect, Vector2 anchor, bool isExit, float diameter,
                              bool styled) {
    const float half = diameter * 0.5f;
    Node& root = pathRect.CreateChild(std::move(name));
    root.Transform().Place(anchor, anchor, {-half, -half}, {half, half});
    // The squash sits on the root while the vortex rotates beneath it, so the arms turn inside a
    // flattened outline that itself stays still.
    root.Transform().SetLocalScale({1.0f, EllipseSquash, 1.0f});
    EnemyRoutePortal& frame = root.AddComponent<EnemyRoutePortal>();
    frame.Setup(isExit, Layer::Frame);

    Node& vortexNode = root.CreateChild("Vortex");
    vortexNode.Transform().Stretch();
    EnemyRoutePortal& vortex = vortexNode.AddComponent<EnemyRoutePortal>();
    vortex.Setup(isExit, Layer::Vortex);
    // Gates at different places do not turn in step.
    vortex.phase = WrapDegrees((anchor.x + anchor.y) * 180.0f);

    Node& waveNode = root.CreateChild("PassageWave");
    waveNode.Transform().Stretch();
    EnemyRoutePortal& wave = waveNode.AddComponent<EnemyRoutePortal>();
    wave.Setup(isExit, Layer::Wave);
    // The wave stays invisible until the first Animate call gives it a scale and an alpha.
    wave.SetRendererAlpha(0.0f);
    vortex.wave = &waveNode;
    vortex.waveRenderer = &wave;

    // Unstyled gates, and those for which no style is found, keep style 0 and get neither jewel
    // nor crown.
    if (!styled) return root;
    const int32_t style = Visuals::SkyStyle::Find(&pathRect, GateSlot);
    if (style == 0) return root;
    for (EnemyRoutePortal* layer : {&frame, &vortex, &wave}) {
        layer->style = style;
        layer->SetVerticesDirty();
    }
    Visuals::SkyStyle::Jewel(root, style, JewelScale);
    vortex.diadem = &Visuals::SkyEnamel::On(root, style, Visuals::SkyEnamel::Part::Gate, "GateCrown");
    return root;
}

void EnemyRoutePortal::Setup(bool isExit, Layer kind) {
    exit = isExit;
    layer = kind;
    SetRaycastTarget(false);
    // One ticking layer drives the whole gate; updates on the others would do nothing, since
    // Animate returns for them.
    if (layer == Layer::Vortex) ReceiveUpdates(true, false);
    SetVerticesDirty();
}

void EnemyRoutePortal::Update(float unscaledDeltaTime) {
    UI::AstrolabeGraphic::Update(unscaledDeltaTime);
    // The gates turn with game time: while the battle is paused they stand still, and reduced
    // effects freeze them like every animated enemy cue.
    if (UI::UiMotionPolicy::ReducedEffects()) return;
    Animate(GetScene().GetEngine().DeltaTime());
}

void EnemyRoutePortal::Animate(float deltaSeconds) {
    // A non-finite step is rejected because it would turn the stored phase into NaN for good.
    if (layer != Layer::Vortex || !std::isfinite(deltaSeconds)) return;
    phase = WrapDegrees(phase + deltaSeconds * (exit ? ExitTurnDegreesPerSecond : EntryTurnDegreesPerSecond));
    Transform().SetRotation(phase);
    if (Visuals::SkyEnamel* crown = diadem.Get()) {
        float turn = 0.0f;
        // Style 3 swings the crown 14 degrees either way, twice per turn; the others rotate it by
        // a whole multiple of the phase. Both forms repeat over 360 degrees, so the crown does not
        // jump when the phase wraps.
        switch (style) {
        case 3: turn = 14.0f * std::sin(2.0f * phase * DegreesToRadians); break;
        case 2: turn = 2.0f * phase; break;
        case 1: turn = -phase; break;
        default: turn = -2.0f * phase; break;
        }
        crown->Transform().SetRotation(turn);
    }
    // Four pulses per turn.
    const float a = phase / 90.0f - std::floor(phase / 90.0f);
    // At phase 45 the pulse is half done: scale 0.635, alpha 0.68. Alpha falls to zero at both
    // ends, which hides the jump between scale 0.97 and 0.3. The exit's phase runs backwards, so
    // its wave contracts instead of spreading.
    if (Node* waveNode = wave.Get()) {
        const float s = 0.3f + 0.67f * a;
        waveNode->Transform().SetLocalScale({s, s, 1.0f});
    }
    if (EnemyRoutePortal* renderer = waveRenderer.Get()) renderer->SetRendererAlpha(0.68f * std::sin(Pi * a));
}

void EnemyRoutePortal::Draw(const Rect& rect) {
    const Vector2 c = rect.center();
    const float r = std::min(rect.width, rect.height) * 0.5f;
    const Color a = Accent(exit, style);
    const Color b = PearlLight(exit, style);
    switch (layer) {
    case Layer::Wave: Ring(c, 0.92f * r, 0.037f * r, a, 36); break;
    case Layer::Vortex: DrawSpiral(c, r, a, b); break;
    case Layer::Frame: DrawFrame(c, r, a, b); break;
    }
}

// Each of three arms is a strip of 13 quads whose angle and radius grow together, while turn
// mirrors the winding for the exit. The sine narrows the arm to a point at its tip, and alpha
// rises from zero to full over the first quarter of its length.
void EnemyRoutePortal::DrawSpiral(Vector2 c, float r, Color jewel, Color light) {
    constexpr int32_t Steps = 13;
    const float turn = exit ? -1.0f : 1.0f;
    for (const float baseDegrees : {0.0f, 120.0f, 240.0f}) {
        const float base = baseDegrees * DegreesToRadians;
        Vector2 previousInner = c;
        Vector2 previousOuter = c;
        Color previous = Fade(jewel, 0.0f);
        for (int32_t j = 1; j <= Steps; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(Steps);
            const Vector2 direction = Axis(base + 4.1f * turn * t);
            const float middle = (0.08f + 0.535f * t) * r;
            const float halfWidth = 0.052f * r * std::sin(Pi * t);
            const Vector2 inner = c + direction * (middle - halfWidth);
            const Vector2 outer = c + direction * (middle + halfWidth);
            const Color colour = Fade(Lerp(jewel, light, t), std::min(4.0f * t, 1.0f));
            const uint32_t i0 = Vertex(previousInner, previous);
            const uint32_t i1 = Vertex(previousOuter, previous);
            const uint32_t i2 = Vertex(outer, colour);
            const uint32_t i3 = Vertex(inner, colour);
            Triangle(i0, i1, i2);
            Triangle(i2, i3, i0);
            previousInner = inner;
            previousOuter = outer;
            previous = colour;
        }
        // Angle 3.4 of 4.1 is about 83 percent along the arm, so the star sits near its outer
        // edge, short of the tip.
        Star(c + Axis(base + 3.4f * turn) * (0.56f * r), 0.077f * r, light);
    }
    if (exit) {
        Ring(c, 0.105f * r, 0.035f * r, jewel, 12);
    } else {
        Glow(c, 0.23f * r, Fade(light, 0.9f), Fade(jewel, 0.0f));
        Star(c, 0.16f * r, light);
    }
}

// Layers go from back to front: halo, dark core, metal rings, then spikes over the rings.
void EnemyRoutePortal::DrawFrame(Vector2 c, float r, Color a, Color b) {
    Glow(c, r, Fade(a, 0.6f), Fade(a, 0.0f));
    Glow(c, 0.8f * r, exit ? ExitCoreCentre : EntryCoreCentre, exit ? ExitCoreEdge : EntryCoreEdge);
    Ring(c, 0.76f * r, 0.105f * r, Bronze, 40);
    Ring(c, 0.785f * r, 0.034f * r, Gold, 40);
    Ring(c, 0.675f * r, 0.035f * r, b, 36);
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const Vector2 v = Axis(degrees * DegreesToRadians);
        const Vector2 q{-v.y, v.x};
        const Vector2 outer = c + v * (0.95f * r);
        const Vector2 inner = c + v * (0.67f * r);
        // The spike is widest at 0.78 of the radius. Its two halves are shaded differently, which
        // makes the line between them read as a raised ridge.
        const Vector2 sideMinus = c + (v * 0.78f - q * 0.11f) * r;
        const Vector2 sidePlus = c + (v * 0.78f + q * 0.11f) * r;
        Tri(outer, sideMinus, inner, Light, Gold, Bronze);
        Tri(inner, sidePlus, outer, Bronze, Bronze, Gold);
        Line(c + v * (0.74f * r), c + v * (0.85f * r), 0.03f * r, a);
    }
}

} // namespace Pelloran::Screens::Battle
