/*
 * Shows a countdown on a cell as a dark ring, a bright arc filling clockwise from the top and a
 * small marker at the arc's leading end. Create builds it hidden, and Bind hands over a unit's
 * remaining time and shows it. Between binds, Update carries the countdown on from the clock, so
 * the ring moves smoothly even if new values come rarely.
 */
#include "screens/battle/effects/hunter_mark_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Canvas::Image;
using Platform::Canvas::Node;

void HunterMarkRing::Awake() { ReceiveUpdates(true, false); }

float HunterMarkRing::Now() const { return GetScene().GetEngine().UnscaledTime(); }

HunterMarkRing& HunterMarkRing::Create(Node& cell) {
    Node& root = UI::UiFactory::Rect("HunterMarkCountdown", cell, {0, 0}, {1, 1});
    // Keeps the root square in a cell of any shape, so the fractions used in PlaceTip trace a
    // circle.
    auto& fitter = root.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectRatio(1.0f);
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    HunterMarkRing& ring = root.AddComponent<HunterMarkRing>();
    auto layer = [&](const char* name, Color color) -> Image& {
        Node& node = UI::UiFactory::Rect(name, root, {-0.025f, -0.025f}, {1.025f, 1.025f});
        Image& image = node.AddComponent<Image>();
        image.SetSprite(BoardUnitSpawnVfx::GetShockwaveRingSprite());
        image.SetColor(color);
        image.SetRaycastTarget(false);
        return image;
    };
    // The track is made before the arc, which then covers it as it fills.
    layer("MarkTrack", Color::FromBytes(46, 12, 66));
    Image& arc = layer("MarkArc", Color::FromBytes(255, 202, 58));
    arc.SetType(Platform::Canvas::ImageType::Filled);
    arc.SetFillMethod(Platform::Canvas::FillMethod::Radial360);
    arc.SetFillOrigin(static_cast<int>(Platform::Canvas::FillOrigin::Top));
    arc.SetFillClockwise(true);
    arc.SetFillAmount(0.0f);
    ring.arc = &arc;
    // Centred at (0.5, 0.962), the same spot PlaceTip computes for progress 0.
    Node& head = UI::UiFactory::Rect("MarkHead", root, {0.467f, 0.929f}, {0.533f, 0.995f});
    Image& headImage = head.AddComponent<Image>();
    headImage.SetColor(Color::FromBytes(255, 248, 201));
    headImage.SetRaycastTarget(false);
    UI::UiFactory::AddOutline(headImage, Color::FromBytes(102, 43, 24), {1, -1});
    ring.tip = &head;
    ring.PlaceTip();
    // Shown only by a bind, so an unmarked cell never shows an empty track.
    root.SetActive(false);
    return ring;
}

void HunterMarkRing::Bind(int32_t runtimeId, float remaining) {
    Node& node = GetNode();
    // Binding the same values again must not renew receivedAt: a caller repeating a remaining time
    // of 3 would keep setting the ring back to 3. A hidden ring always goes on, since it has to be
    // shown.
    if (node.ActiveSelf() && targetId == runtimeId && receivedRemaining == remaining) return;
    receivedAt = Now();
    receivedRemaining = remaining;
    targetId = runtimeId;
    node.SetActive(true);
    node.SetAsLastSibling();
    Refresh();
}

void HunterMarkRing::Update(float /*unscaledDeltaTime*/) { Refresh(); }

// Takes the time since the bind off the remaining time. If CountdownSeconds were 4, a bind of 3
// would give 0.25, and 0.5 one second later.
void HunterMarkRing::Refresh() { SetProgress(1.0f - (receivedRemaining - (Now() - receivedAt)) / CountdownSeconds); }

void HunterMarkRing::SetProgress(float value) {
    // A remaining time above the full countdown shows an empty arc, and one that has run out stays
    // full until the next bind.
    progress = std::clamp(value, 0.0f, 1.0f);
    if (Image* image = arc.Get()) image->SetFillAmount(progress);
    PlaceTip();
}

void HunterMarkRing::PlaceTip() {
    Node* head = tip.Get();
    if (!head) return;
    const float theta = 2.0f * std::numbers::pi_v<float> * progress;
    // Sine for x and cosine for y start at the top and go clockwise: progress 0.25 gives (0.962,
    // 0.5), the right-hand side.
    const Platform::Vector2 centre{0.5f + 0.462f * std::sin(theta), 0.5f + 0.462f * std::cos(theta)};
    auto& t = head->Transform();
    // Moving the anchors instead of an offset lets the marker scale with the cell.
    t.SetAnchors(centre - Platform::Vector2{0.033f, 0.033f}, centre + Platform::Vector2{0.033f, 0.033f});
    // The 45 degrees stand the square on its corner; the rest turns it along with the arc.
    t.SetRotation(45.0f - 360.0f * progress);
}

} // namespace Pelloran::Screens::Battle
