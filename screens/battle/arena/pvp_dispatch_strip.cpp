/*
 * Flashes two short signals, one for enemies sent to the opponent and one for those coming in.
 * Snapshots carry running totals, so Bind keeps the previous ones and pushes the differences.
 * Advance must run every frame to move the orbs and fade the signals out.
 */
#include "screens/battle/arena/pvp_dispatch_strip.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Clamp01;

} // namespace

// The signal is hidden by zero alpha and its node stays active. Push and Advance use group, label
// and orb without a check, so all three must be set here.
PvpDispatchStrip::Signal::Signal(Node& root, bool isUp) : up(isUp) {
    const float centre = up ? 0.614f : 0.538f;
    Node& rect = UI::UiFactory::Rect(up ? "OutgoingPressure" : "IncomingPressure", root, {0.26f, centre - 0.015f},
                                     {0.74f, centre + 0.015f});
    UI::CombatVisualLayers::Apply(&rect, SortingOrder);
    group = &rect.GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);

    Image& back = UI::UiFactory::Panel("PressureBack", rect, BackColor, {0.16f, 0.035f}, {0.84f, 0.965f});
    back.SetRaycastTarget(false);

    const Platform::Color ink = up ? OutgoingColor : IncomingColor;
    Text& count = UI::VexmoorText::Literal(
        UI::UiFactory::Text("Count", rect, "", 25, ink, TextAnchor::MiddleCenter, {0.23f, 0}, {0.82f, 1}));
    UI::GameLanguage::FitLine(count, 14);
    count.SetRaycastTarget(false);
    UI::UiFactory::AddOutline(count, CountOutline, {1.5f, 1.5f});
    label = &count;

    Node& star = UI::UiFactory::Rect("Star", rect, {0.205f, 0.5f}, {0.205f, 0.5f});
    star.Transform().SetSizeDelta({20, 20});
    Image& ring = star.AddComponent<Image>();
    ring.SetSprite(BoardUnitSpawnVfx::GetShockwaveRingSprite());
    ring.SetColor(ink);
    ring.SetRaycastTarget(false);
    orb = &star;
}

// Pushes that arrive while the signal is showing add up, 2 then 3 reading as 5, but do not extend
// its time. Once life is down to FadedSeconds, a push starts again from zero with a full
// ShowSeconds.
void PvpDispatchStrip::Signal::Push(int32_t count, int32_t special) {
    if (count < 1 && special < 1) return;
    if (life <= FadedSeconds) {
        autoCount = 0;
        specialCount = 0;
        life = ShowSeconds;
    }
    // One count may be negative while the other is positive; it then adds nothing instead of
    // lowering the sum.
    autoCount += std::max(count, 0);
    specialCount += std::max(special, 0);
    std::string text;
    if (autoCount >= 1) text = UI::GameLanguage::Format(up ? "送出 {0}" : "來襲 {0}", autoCount);
    if (specialCount >= 1) {
        if (!text.empty()) text += "  ·  ";
        text += UI::GameLanguage::Format(up ? "派遣 {0}" : "強襲 {0}", specialCount);
    }
    if (label->GetText() != text) label->SetText(text);
    group->SetAlpha(1);
}

void PvpDispatchStrip::Signal::Advance(float dt) {
    if (life <= 0) return;
    life -= dt;
    // Full alpha holds until 0.2 seconds are left, then falls evenly to 0.
    group->SetAlpha(Clamp01(5 * life));
    const float p = Clamp01(3.2f * (ShowSeconds - life));
    // The orb travels from -45 to 12 in about 0.31 seconds and then rests. The incoming signal
    // mirrors this, from 45 down to -12.
    const float rise = -45 + 57 * p;
    orb->Transform().SetAnchoredPosition({0, up ? rise : -rise});
    if (life <= 0) {
        autoCount = 0;
        specialCount = 0;
    }
}

PvpDispatchStrip::PvpDispatchStrip(Node& root) : outgoing(root, true), incoming(root, false) {}

// The first call only records the totals, so counts built up before the strip was bound do not
// flash as new. One set of totals is kept, which relies on there being a single other lane.
void PvpDispatchStrip::Bind(const Core::Records::MatchSnapshot& match, const Core::Records::LaneSnapshot* local) {
    if (local == nullptr) return;
    for (const auto& opponent : match.Lanes) {
        if (opponent.PlayerId == local->PlayerId) continue;
        if (primed) {
            // What we sent is read from the opponent's lane: its transferred total going from 4 to
            // 6 pushes 2. Shop dispatches are counted on the sender's lane, hence the crossed
            // sources.
            outgoing.Push(opponent.TransferredEnemyCount - sent, local->ShopDispatchCount - ourShop);
            incoming.Push(local->TransferredEnemyCount - received, opponent.ShopDispatchCount - theirShop);
        }
        // Stored after the pushes, which need the old totals. If a total drops, Push ignores the
        // negative difference and counting resumes from the lower value.
        received = local->TransferredEnemyCount;
        sent = opponent.TransferredEnemyCount;
        theirShop = opponent.ShopDispatchCount;
        ourShop = local->ShopDispatchCount;
        primed = true;
    }
}

void PvpDispatchStrip::Advance(float delta) {
    outgoing.Advance(delta);
    incoming.Advance(delta);
}

} // namespace Pelloran::Screens::Battle
