/*
 * Runs the tactic picker on the commander's portrait and shows the state of both players' tactics.
 * A click on the portrait toggles a sheet of cards; choosing one locks the toggle through pending
 * and reports the id to the cast callback. The lock lasts until Bind finds a tactic id in the
 * player's own lane or Reject is called. Bind rewrites texts only when the whole second or the id
 * changes, so paths that leave the badge outdated set localSeconds to Unshown to force a rewrite.
 */
#include "screens/battle/hud/duel_tactics_view.h"

#include <algorithm>
#include <cmath>

#include "core/combat/duel_tactic_rules.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/kit_icons.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Combat::DuelTacticRules;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Clamp01;

int32_t WholeSeconds(float remaining) {
    // Written as a negated test so that NaN also yields 0 instead of reaching the integer cast.
    // Rounding up keeps a running tactic at 1 or more: 0.2 gives 1, and 3.0 gives 3.
    if (!(remaining > 0.0f)) return 0;
    return static_cast<int32_t>(std::ceil(remaining));
}

void Write(Text& text, std::string_view value) {
    if (text.GetText() != value) text.SetText(value);
}

// The atlas is shared by every picker of one kit generation; the seals are painted in code when the
// authored file does not ship.
std::shared_ptr<Platform::Render::Texture2D> ModuleAtlas() {
    return UI::KitTextures::Texture(DuelTacticsView::AtlasResource,
                                    UI::KitIcons::TacticCell * UI::KitIcons::TacticColumns,
                                    UI::KitIcons::TacticCell * UI::KitIcons::TacticRows, UI::KitIcons::PaintModules);
}

void ShowCell(RawImage& image, const std::shared_ptr<Platform::Render::Texture2D>& atlas, int32_t cell) {
    if (atlas) image.SetTexture(atlas->Handle());
    image.SetUvRect(DuelTacticsView::IconRect(cell));
}

} // namespace

// Built once on first use, so pointers into the table stay valid. Percentages come from the combat
// rules, so card text follows a balance change; a multiplier of 1.5 would show as 50. lround keeps
// a product just below a whole number from being cut down by the cast. A percentage of 0 marks a
// description without a placeholder.
const std::array<DuelTacticsView::Tactic, 4>& DuelTacticsView::Tactics() {
    static const std::array<Tactic, 4> tactics{{
        {DuelTacticRules::Nova, "星火超頻", "攻速 +{0}%",
         static_cast<int32_t>(std::lround(DuelTacticRules::NovaRateBonus * 100)), 0},
        {DuelTacticRules::Stasis, "凝時星環", "敵速 −{0}%",
         static_cast<int32_t>(std::lround(DuelTacticRules::StasisSlow * 100)), 6},
        {DuelTacticRules::Pulse, "星核爆發", "普攻 +{0}%",
         static_cast<int32_t>(std::lround((DuelTacticRules::PulseMultiplier - 1) * 100)), 4},
        {DuelTacticRules::Aegis, "星幕結界", "擋自動送怪", 0, 15},
    }};
    return tactics;
}

// Returns null for an unknown id, which Name and Icon turn into their fallbacks.
const DuelTacticsView::Tactic* DuelTacticsView::Find(std::string_view id) {
    for (const Tactic& t : Tactics())
        if (t.Id == id) return &t;
    return nullptr;
}

std::string_view DuelTacticsView::Name(std::string_view id) {
    const Tactic* tactic = Find(id);
    return tactic ? tactic->Name : FallbackName;
}

int32_t DuelTacticsView::Icon(std::string_view id) {
    const Tactic* tactic = Find(id);
    return tactic ? tactic->IconCell : FallbackIcon;
}

// Cells count from the top row while the rect's y counts from the bottom, hence the subtraction.
// In a 4 by 4 atlas, cell 6 would be column 2, row 1, giving x = 0.5 and y = 1 - 2/4 = 0.5. The
// cell must be non-negative and below columns times rows to stay inside the atlas.
Platform::Rect DuelTacticsView::IconRect(int32_t cell) {
    const float columns = static_cast<float>(AtlasColumns);
    const float rows = static_cast<float>(AtlasRows);
    return {static_cast<float>(cell % AtlasColumns) / columns,
            1.0f - static_cast<float>(cell / AtlasColumns + 1) / rows, 1.0f / columns, 1.0f / rows};
}

Text& DuelTacticsView::Label(Node& parent, std::string_view value, float size, Color color, Vector2 min, Vector2 max) {
    Text& text = UI::VexmoorText::Literal(
        UI::UiFactory::Text("TacticLabel", parent, "", size, color, TextAnchor::MiddleCenter, min, max));
    text.SetRaycastTarget(false);
    // Best fit works between 16 and size, so size should not be below 16.
    text.SetBestFit(true, 16, static_cast<int32_t>(size));
    text.SetText(value.empty() ? std::string() : UI::GameLanguage::Translate(value));
    return text;
}

DuelTacticsView::DuelTacticsView(Node& root, Node& controlsArea, std::function<void(std::string_view)> onCast)
    : controls(&controlsArea), cast(std::move(onCast)), atlas(ModuleAtlas()) {
    Node* portrait = controlsArea.FindDescendant("CommanderPortrait");
    // Checked before any node is created, so a failure leaves no half-built picker in the tree.
    if (portrait == nullptr) throw Platform::InvalidOperationError("The tactic picker needs a commander portrait.");

    // Alpha 0 keeps the portrait visible while the panel still serves as the button's click area.
    Image& open = UI::UiFactory::Panel("OpenTactics", *portrait, {1, 1, 1, 0}, {0, 0}, {1, 1});
    toggle = &open.GetNode().AddComponent<Button>();
    toggle->SetTargetGraphic(&open);
    // The listener captures this, so the view must stay at the same address for as long as the
    // button can fire.
    toggle->AddClickListener([this] { Toggle(); });

    Node& sealNode = UI::UiFactory::Rect("ActiveSeal", open.GetNode(), {0.065f, 0.18f}, {0.935f, 1});
    activeSeal = &sealNode.AddComponent<RawImage>();
    activeSeal->SetRaycastTarget(false);
    ShowCell(*activeSeal, atlas, FallbackIcon);
    sealNode.SetActive(false);

    Image& ribbon =
        UI::UiFactory::Panel("TacticRibbon", open.GetNode(), RibbonColor, {0.095f, 0.045f}, {0.905f, 0.415f});
    ribbon.SetRaycastTarget(false);
    badge = &Label(ribbon.GetNode(), "戰術", 25, BadgeColor, {0, 0}, {1, 1});
    // A thin strip along the ribbon's top edge; Bind shortens it by moving the right anchor.
    durationBar = &UI::UiFactory::Panel("TimeLeft", ribbon.GetNode(), BarColor, {0, 0.93f}, {1, 1});
    durationBar->SetRaycastTarget(false);
    durationBar->GetNode().SetActive(false);

    rivalBadge = &Label(root, "", 26, RivalColor, {0.12f, 0.867f}, {0.78f, 0.912f});
    UI::UiFactory::AddOutline(*rivalBadge, {0, 0, 0, 1}, {1.5f, 1.5f});
}

bool DuelTacticsView::SheetOpen() const { return panel != nullptr && panel->ActiveSelf(); }

void DuelTacticsView::SetBadge(std::string_view text) { Write(*badge, UI::GameLanguage::Translate(text)); }

void DuelTacticsView::BuildPicker() {
    Image& sheet = UI::UiFactory::Panel("TacticPicker", *controls, SheetColor, {0.015f, 0.003f}, {0.985f, 0.569f});
    panel = &sheet.GetNode();
    Label(*panel, "每場限用一次　·　點選立即施放", 23, TitleColor, {0, 0.778f}, {1, 1});
    const auto& tactics = Tactics();
    for (size_t slot = 0; slot < tactics.size(); ++slot) {
        const Tactic& tactic = tactics[slot];
        // Slots are 0.248 apart and cards 0.242 wide, which leaves gaps of 0.006. The last card
        // spans 0.751 to 0.993, matching the first one's margin of 0.007.
        const float x0 = 0.248f * static_cast<float>(slot) + 0.007f;
        Button& card = UI::CrystalUi::Button(
            "Tactic_" + std::string(tactic.Id), *panel, "", {x0, 0.015f}, {x0 + 0.242f, 0.76f},
            [this, id = std::string(tactic.Id)] { Choose(id); }, 0, 24);
        Text& text = UI::VexmoorText::Literal(UI::CrystalUi::Label(card));
        text.GetNode().Transform().Place({0.04f, 0.065f}, {0.96f, 0.593f});
        text.SetLineSpacing(0.89f);
        const std::string description = tactic.Percent > 0
                                            ? UI::GameLanguage::Format(tactic.Description, tactic.Percent)
                                            : UI::GameLanguage::Translate(tactic.Description);
        const int32_t seconds = static_cast<int32_t>(std::lround(DuelTacticRules::Duration(tactic.Id)));
        text.SetText(UI::GameLanguage::Translate(tactic.Name) + "\n" + description + "\n" +
                     UI::GameLanguage::Format("{0} 秒", seconds));

        Node& insignia = UI::UiFactory::Rect("Insignia", card.GetNode(), {0.27f, 0.585f}, {0.73f, 0.94f});
        Node& runeNode = UI::UiFactory::Rect("Rune", insignia, {0, 0}, {1, 1});
        auto& fitter = runeNode.AddComponent<AspectRatioFitter>();
        fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
        fitter.SetAspectRatio(1);
        RawImage& rune = runeNode.AddComponent<RawImage>();
        rune.SetRaycastTarget(false);
        ShowCell(rune, atlas, tactic.IconCell);
    }
    // Toggle flips the active state right after building, so the sheet must start inactive or the
    // first click would close it.
    panel->SetActive(false);
}

void DuelTacticsView::Toggle() {
    if (!toggle->Interactable() || pending) return;
    if (panel == nullptr) BuildPicker();
    const bool open = !panel->ActiveSelf();
    panel->SetActive(open);
    SetBadge(open ? "收起" : "戰術");
}

void DuelTacticsView::Choose(std::string_view id) {
    // A second tap during a cast, or one on a closed or locked picker, must not cast again.
    if (pending || !SheetOpen() || !toggle->Interactable()) return;
    panel->SetActive(false);
    pending = true;
    toggle->SetInteractable(false);
    SetBadge("施放中");
    // Called last, so a callback that answers at once through Reject can undo the lock. Setting
    // pending after the call would lock the picker again.
    if (cast) cast(id);
}

void DuelTacticsView::Reject() {
    pending = false;
    // Makes the next Bind refresh the bar, seal and badge even if the snapshot has not changed.
    localSeconds = Unshown;
    SetBadge("戰術");
    toggle->SetInteractable(true);
}

void DuelTacticsView::Bind(const Core::Records::MatchSnapshot& state, const Core::Records::LaneSnapshot* mine) {
    if (mine == nullptr) return;
    const std::string& tacticId = mine->DuelTacticId;
    bool usable = false;
    // An empty id means no tactic is recorded for this lane yet, so pending survives snapshots
    // that predate the cast. A recorded id settles the request and keeps the toggle locked, even
    // after the time runs out.
    if (tacticId.empty()) {
        usable = !pending && state.Outcome == Core::Records::MatchOutcome::Playing && !state.OverclockSelectionPending;
    } else {
        pending = false;
    }
    toggle->SetInteractable(usable);
    if (!usable && SheetOpen()) {
        panel->SetActive(false);
        // The badge still says "collapse": have the lines below write it again.
        localSeconds = Unshown;
    }

    const float remaining = mine->DuelTacticRemaining;
    const int32_t seconds = WholeSeconds(remaining);
    if (seconds >= 1) {
        const float duration = DuelTacticRules::Duration(tacticId);
        // With 3 of 12 seconds left the bar fills 0.25. A duration of 0 gives a full bar instead
        // of a division by zero.
        const float fill = duration > 0.0f ? Clamp01(remaining / duration) : 1.0f;
        RectTransform& bar = durationBar->GetNode().Transform();
        // Outside the whole-second check below, so the bar can move on every Bind and not just
        // once a second.
        if (bar.AnchorMax().x != fill) bar.SetAnchorMax({fill, bar.AnchorMax().y});
    }
    // Both 4.9 and 4.2 round up to 5, so the badge is left alone between them. The id is compared
    // too, because a new tactic can start on the same number.
    if (seconds != localSeconds || tacticId != lastLocal) {
        localSeconds = seconds;
        lastLocal = tacticId;
        const bool running = seconds >= 1;
        durationBar->GetNode().SetActive(running);
        activeSeal->GetNode().SetActive(running);
        if (running) ShowCell(*activeSeal, atlas, Icon(tacticId));
        // Keeps the casting notice while the request is open. The recorded id later differs from
        // lastLocal, so the badge is then written without a reset.
        if (!pending) {
            if (tacticId.empty())
                SetBadge("戰術");
            else if (!running)
                SetBadge("已使用");
            else
                Write(*badge, UI::GameLanguage::Format("{0} 秒", seconds));
        }
    }

    // The other lanes share one badge and one cache, which suits a match with a single opponent.
    for (const auto& lane : state.Lanes) {
        if (lane.PlayerId == mine->PlayerId) continue;
        // Under one second left the opponent's line is already gone.
        const int32_t rivalSeconds = lane.DuelTacticRemaining >= 1.0f ? WholeSeconds(lane.DuelTacticRemaining) : 0;
        // At 0.8 seconds left the rival value is already 0, while the player's own badge would
        // still read 1.
        if (rivalSeconds == otherSeconds && lane.DuelTacticId == lastRival) continue;
        otherSeconds = rivalSeconds;
        lastRival = lane.DuelTacticId;
        Write(*rivalBadge, rivalSeconds >= 1 ? UI::GameLanguage::Format(
                                                   "對手 · {0}　{1} 秒",
                                                   UI::GameLanguage::Translate(Name(lane.DuelTacticId)), rivalSeconds)
                                             : std::string());
    }
}

} // namespace Pelloran::Screens::Battle
