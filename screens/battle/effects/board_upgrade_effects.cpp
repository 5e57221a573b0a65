/*
 * Draws two short effects over a board cell and animates them through their node's position, scale
 * and alpha. A Play call finds the cell's effect node by name or makes it, stamps the start time
 * and applies the first pose. Update then turns the clock into a fraction of the run, hands it to
 * Pose, and hides the node once the run is over, so a later Play can reuse it. Draw lays out the
 * shapes without looking at the time; the motion comes from Pose alone.
 */
#include "screens/battle/effects/board_upgrade_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

constexpr Vector2 Up{0.0f, 1.0f};
using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
void SetScale(Node& node, float s) { node.Transform().SetLocalScale({s, s, 1.0f}); }

} // namespace

const Color BoardUpgradeEffect::Ink = Color::FromBytes(28, 35, 53);
const Color BoardUpgradeEffect::Amber = Color::FromBytes(206, 111, 35);
const Color BoardUpgradeEffect::Ice = Color::FromBytes(188, 255, 245);
const Color BoardUpgradeEffect::Teal = Color::FromBytes(29, 160, 178);
const Color CatalystStarEffect::Violet = Color::FromBytes(94, 57, 187);
const Color CatalystStarEffect::Lilac = Color::FromBytes(204, 173, 255);

// ----- the upgrade flourish -----

void BoardUpgradeEffect::Awake() { ReceiveUpdates(true, false); }

float BoardUpgradeEffect::Now() const { return GetScene().GetEngine().UnscaledTime(); }

BoardUpgradeEffect* BoardUpgradeEffect::Play(Node* orbCell) {
    if (!orbCell || !orbCell->ActiveInHierarchy()) return nullptr;
    BoardUpgradeEffect* effect = nullptr;
    // A cell keeps one flourish node under this name, so a second upgrade during a run restarts it
    // instead of stacking another.
    if (Node* existing = orbCell->FindChild(ObjectName)) {
        effect = &existing->GetOrAddComponent<BoardUpgradeEffect>();
        existing->SetAsLastSibling();
    } else {
        // The anchors leave a tenth of the cell free on each side, so the flourish is laid out in
        // the middle 80 percent.
        Node& node = UI::UiFactory::Rect(ObjectName, *orbCell, {0.1f, 0.1f}, {0.9f, 0.9f});
        effect = &node.AddComponent<BoardUpgradeEffect>();
    }
    effect->SetRaycastTarget(false);
    effect->startedAt = effect->Now();
    effect->GetNode().SetActive(true);
    // Without this a reused node would show the faded pose its last run ended on until the next
    // Update.
    effect->Pose(0.0f);
    return effect;
}

void BoardUpgradeEffect::Update(float /*unscaledDeltaTime*/) {
    // The phase comes from the start stamp, not from summed deltas, so Play restarts a run by
    // overwriting startedAt. At 0.36 s into the 0.72 s run the phase is 0.5.
    const float phase = (Now() - startedAt) / Duration;
    if (phase >= 1.0f) {
        GetNode().SetActive(false);
        return;
    }
    Pose(phase);
}

void BoardUpgradeEffect::Pose(float phase) {
    auto& t = Transform();
    const Platform::Rect rect = t.GetRect();
    const float m = std::min(rect.width, rect.height);
    // Quadratic ease-out: phase 0.5 already gives 0.75. The offset below runs from -0.1 to 0.31 of
    // the shorter side and stands at about 0.21 at half time.
    const float rise = 1.0f - (1.0f - phase) * (1.0f - phase);
    t.SetAnchoredPosition(Up * (m * (0.41f * Clamp01(rise) - 0.1f)));
    const float e = SmoothStep(Clamp01(phase / 0.19f));
    // Grows from 0.7 to full size within the first 19 percent of the run, then holds.
    SetScale(GetNode(), e + 0.7f * (1.0f - e));
    // Starts at 0.46 so the flourish is visible on its first frame, and reaches 1 at phase 0.09.
    // The fade-out begins at 0.66, so the two ramps never overlap.
    const float fadeIn = std::clamp(0.46f + 0.54f * (phase / 0.09f), 0.46f, 1.0f);
    const float h = Clamp01((phase - 0.66f) / 0.34f);
    SetRendererAlpha(fadeIn * (1.0f - SmoothStep(h)));
}

// Builds the arrow as two mirrored arms, with i giving the side. All offsets are fractions of
// size: at size 100 an arm ends 33 units from the centre line and the tip sits 15 above the
// centre.
void BoardUpgradeEffect::Chevron(Vector2 center, float size, Color highlight, Color shade) {
    const float z = size;
    const Color white = Color::White();
    for (const float i : {-1.0f, 1.0f}) {
        const Vector2 T = center + Up * (0.15f * z);
        const Vector2 A{center.x + 0.33f * i * z, center.y - 0.045f * z};
        const Vector2 B{center.x + 0.29f * i * z, center.y - 0.163f * z};
        const Vector2 N = center - Up * (0.026f * z);
        // The ink pair covers the full arm and goes in first; the coloured triangles use inset
        // corners, which leaves the ink showing as an outline.
        Tri(T, A, B, Ink, Ink, Ink);
        Tri(T, B, N, Ink, Ink, Ink);
        const Vector2 T2 = T - Up * (0.026f * z);
        const Vector2 A2{A.x - 0.024f * i * z, A.y - 0.01f * z};
        const Vector2 B2{B.x - 0.01f * i * z, B.y + 0.03f * z};
        const Vector2 N2 = N + Up * (0.027f * z);
        // A point just short of halfway between inset tip and notch. It splits the arm into three
        // triangles, so the colours can change across it.
        const Vector2 O = T2 + (N2 - T2) * 0.49f;
        // Only the shared centre corner differs by side, highlight on the left and shade on the
        // right, which gives the arrow a lit and a dark half.
        Tri(T2, A2, O, white, highlight, i < 0.0f ? highlight : shade);
        Tri(O, A2, B2, highlight, shade, highlight);
        Tri(O, B2, N2, highlight, shade, shade);
    }
}

void BoardUpgradeEffect::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    // Measuring by the shorter side keeps the proportions when the rect is not square.
    const float s = std::min(rect.width, rect.height);
    Glow(c, 0.36f * s, Fade(Teal, 0.35f), Fade(Teal, 0.0f));
    for (const int i : {-1, 0, 1}) {
        const float fi = static_cast<float>(i);
        const float absI = std::abs(fi);
        const Vector2 base{c.x + 0.19f * fi * s, c.y - (0.12f + 0.06f * absI) * s};
        // The middle streak is wider and longer than its neighbours and starts higher. With s at
        // 100 it is 4.4 wide and 30 long, against 2.4 and 14 for the outer two.
        const float halfWidth = (i == 0 ? 0.022f : 0.012f) * s;
        const float length = (i == 0 ? 0.3f : 0.14f) * s;
        // The far corner points down and is transparent, so the streak trails off against the
        // direction of the rise.
        Tri({base.x - halfWidth, base.y}, {base.x + halfWidth, base.y}, base - Up * length, Ice, Teal,
            Fade(Teal, 0.0f));
    }
    Chevron(c - Up * (0.08f * s), 0.64f * s, Ice, Teal);
    Chevron(c + Up * (0.13f * s), s, Light, Amber);
    Gem(c + Up * (0.184f * s), 0.06f * s, Ice);
    Star({c.x - 0.34f * s, c.y + 0.15f * s}, 0.045f * s, Light);
    Star({c.x + 0.32f * s, c.y + 0.225f * s}, 0.03f * s, Ice);
}

// ----- the catalyst star burst -----

void CatalystStarEffect::Awake() { ReceiveUpdates(true, false); }

float CatalystStarEffect::Now() const { return GetScene().GetEngine().UnscaledTime(); }

CatalystStarEffect* CatalystStarEffect::Play(Node* cell, int32_t newRank) {
    if (!cell || !cell->ActiveInHierarchy()) return nullptr;
    Node* node = cell->FindChild(ObjectName);
    if (!node) node = &UI::UiFactory::Rect(ObjectName, *cell, {0, 0}, {1, 1});
    CatalystStarEffect& effect = node->GetOrAddComponent<CatalystStarEffect>();
    effect.SetRaycastTarget(false);
    effect.stars = newRank;
    effect.started = effect.Now();
    // Draw reads the rank to decide how many small stars to place, so the mesh has to be rebuilt
    // when a reused node gets a new one.
    effect.SetVerticesDirty();
    node->SetAsLastSibling();
    node->SetActive(true);
    effect.Pose(0.0f);
    return &effect;
}

// Deactivates the node but leaves it in the cell, where the next Play finds it by name.
void CatalystStarEffect::Stop(Node* cell) {
    if (!cell) return;
    if (Node* node = cell->FindChild(ObjectName)) node->SetActive(false);
}

void CatalystStarEffect::Update(float /*unscaledDeltaTime*/) {
    const float t = (Now() - started) / Duration;
    if (t >= 1.0f) {
        GetNode().SetActive(false);
        return;
    }
    Pose(t);
}

void CatalystStarEffect::Pose(float t) {
    const float c = 1.0f - (1.0f - t) * (1.0f - t);
    auto& transform = Transform();
    // The sine adds a pop during the first third. Scale starts at 0.73, is about 1.02 at t = 1/6,
    // drops back to 0.88 at t = 1/3 and then eases up to 1.
    SetScale(GetNode(), 0.73f + 0.27f * c + 0.21f * std::sin(std::numbers::pi_v<float> * Clamp01(3.0f * t)));
    transform.SetRotation(-17.0f * (1.0f - c));
    // Climbs from 0.025 of the rect's height below the anchor to 0.165 above it.
    transform.SetAnchoredPosition(Up * ((0.19f * c - 0.025f) * transform.GetRect().height));
    const float h = Clamp01((t - 0.57f) / 0.43f);
    // Brightens from 0.7 to 1 in the first ninth of the run and fades over the last 43 percent.
    SetRendererAlpha((0.7f + 0.3f * Clamp01(9.0f * t)) * (1.0f - SmoothStep(h)));
}

void CatalystStarEffect::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float s = std::min(rect.width, rect.height);
    const Vector2 S = c + Up * (0.28f * s);
    const Color white = Color::White();
    Glow(S, 0.22f * s, Fade(Lilac, 0.85f), Fade(Violet, 0.0f));
    // Five points 72 degrees apart, each made of two triangles that meet on the line from centre
    // to point; their different colours make the facets. Neighbours share an inner corner: 90 + 36
    // and 162 - 36 are both 126 degrees.
    for (int32_t k = 0; k < 5; ++k) {
        const float theta = Radians(90.0f + 72.0f * static_cast<float>(k));
        const Vector2 P = S + Axis(theta) * (0.175f * s);
        const Vector2 qPlus = S + Axis(theta + Radians(36.0f)) * (0.077f * s);
        const Vector2 qMinus = S + Axis(theta - Radians(36.0f)) * (0.077f * s);
        Tri(S, qPlus, P, white, Gold, Light);
        Tri(S, P, qMinus, Light, Gold, Violet);
    }
    // Taking at least 2 keeps the divisor at 1 or more, so rank 1 puts its single star at the
    // start of the arc. Rank 3 gives a span of 2 and stars at 158, 270 and 382 degrees.
    const float span = static_cast<float>(std::max(stars, 2) - 1);
    Vector2 previous;
    for (int32_t i = 0; i < stars; ++i) {
        const float d = Clamp01(static_cast<float>(i) / span);
        const Vector2 point = c + Axis(Radians(158.0f + 224.0f * d)) * (0.385f * s);
        if (i > 0) Line(previous, point, 0.016f * s, Fade(Lilac, 0.93f));
        // The larger violet star lies under the light one and remains visible as its rim.
        Star(point, 0.076f * s, Violet);
        Star(point, 0.054f * s, Light);
        previous = point;
    }
}

} // namespace Pelloran::Screens::Battle
