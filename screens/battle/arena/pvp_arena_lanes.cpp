// The arena's background, lanes with their board skins and effect bridges, header and round bar.

#include <algorithm>
#include <cmath>

#include "core/battle/battle_session.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/maps/battle_map_definition.h"
#include "core/match/match_session.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::PvpBossCatalog;
using Core::Maps::BoardViewRole;
using Core::Maps::ResolvedBoardSkin;
using Core::Records::MatchPhase;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;

// Colours the root itself as a plain backdrop, then lays the artwork over it. Raycasts are off on
// the backdrop so that it doesn't take pointer input. When the root has a safe-area fitter, the
// artwork is handed to it to cover the viewport instead of stopping at the fitted area.
void PvpDualLaneArenaController::BuildCosmicBackground() {
    Node& arenaRoot = *root;
    auto& backdrop = arenaRoot.GetOrAddComponent<Platform::Canvas::Image>();
    backdrop.SetColor(BackgroundColor);
    backdrop.SetRaycastTarget(false);
    auto& art = BattlePresentationArt::Create(arenaRoot, BackgroundArtwork, false);
    if (auto* fitter = arenaRoot.GetComponent<UI::SafeAreaFitter>()) fitter->CoverViewport(art.GetNode());
}

// Pairs each map lane with the player holding its slot, then creates the lanes. All pairs are
// settled before the first lane is created, so a bad mapping throws without leaving half an arena
// behind.
void PvpDualLaneArenaController::BuildLanes(const MatchSnapshot& initial) {
    struct Planned {
        const Core::Maps::BattleLaneInstance* Lane;
        const Core::Records::MatchPlayerDescriptor* Player;
        bool Local;
    };
    std::vector<Planned> planned;
    for (const auto& lane : authorityMap->Lanes()) {
        const Core::Records::MatchPlayerDescriptor* owner = nullptr;
        int32_t owners = 0;
        if (initial.Descriptor) {
            for (const auto& player : initial.Descriptor->Players) {
                if (player.PlayerSlotIndex != lane.PlayerSlotIndex()) continue;
                owner = &player;
                ++owners;
            }
        }
        // Zero owners and two owners are equally fatal. A snapshot without a descriptor ends here
        // as well, because no owner can be counted.
        if (owners != 1) throw Platform::InvalidOperationError("PvP UI lane has no authoritative player slot mapping.");
        planned.push_back({&lane, owner, owner->PlayerId == scene.LocalPlayerId});
    }
    // The opponent's lane first, so it sits at index 0.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const Planned& a, const Planned& b) { return !a.Local && b.Local; });
    for (const Planned& p : planned) {
        CreateLane(*p.Lane, p.Local ? LaneOrientation::Bottom : LaneOrientation::Top,
                   p.Local ? FallbackBottomRegion : FallbackTopRegion, p.Local, p.Player->PlayerId);
    }
}

// Builds one lane in a fixed order: skin, view, effect bridge, upgrade observation, then
// registration with the scene. Only the lane that accepts input gets a merge action; the
// opponent's stays empty.
void PvpDualLaneArenaController::CreateLane(const Core::Maps::BattleLaneInstance& lane,
                                            LaneOrientation presentationOrientation, Platform::Rect region,
                                            bool acceptsInput, const std::string& playerId) {
    auto skin = ResolveBoardSkin(presentationOrientation, acceptsInput ? BoardViewRole::Local : BoardViewRole::Opponent,
                                 playerId);
    BattleLaneView::MergeAction merge;
    if (acceptsInput) {
        // The controls arrive after the lanes; the board asks them at drop time.
        merge = [this](int32_t source, int32_t target) {
            if (scene.SubmitMerge) scene.SubmitMerge(source, target);
        };
    }
    auto view = std::make_unique<BattleLaneView>(
        root.Get(), &lane, presentationOrientation, std::move(skin), acceptsInput, root.Get(),
        [this](const std::string& id) { return scene.ResolveUnit(id); }, region,
        [this](const Core::Units::UnitDefinition& d) { return scene.ResolveVisual(&d); },
        [this](const std::string& id) { return scene.ResolveEnemySprite(id); },
        [this](const std::string& id) { return scene.ResolveEnemyColor(id); }, std::move(merge),
        [this](const std::string& id) { return scene.ResolveEnemyStride(id); });
    // Taken before the view moves into laneViews; the callbacks below and the scene's lists borrow
    // this pointer and don't own the view.
    BattleLaneView* raw = view.get();

    Core::Battle::BattleSession* battle = nullptr;
    Core::Combat::CombatRuntime* combat = nullptr;
    if (context.Session) {
        if (auto* runtime = context.Session->GetLane(playerId)) {
            battle = runtime->Battle.get();
            combat = runtime->Combat.get();
        }
    }
    // Without a session runtime for this player, only the local lane can fall back to the
    // context's combat. Its battle stays null in that case, and an opponent lane without combat
    // gets no effect bridge.
    if (!combat && acceptsInput) combat = context.LocalCombat;

    BattleLaneEffects* bridge = nullptr;
    if (combat) {
        auto made = std::make_unique<BattleLaneEffects>(
            *combat, scene.Particles, acceptsInput, [this] { return Blocked(); },
            [this, raw](int32_t id) { return scene.ResolveLaneEnemyVfxPosition(raw, id); },
            [this, raw](int32_t id, float progress) { return scene.RangerTarget(raw, id, progress); },
            [this, raw](int32_t slot) -> std::optional<BattleLaneEffects::SlotPoint> {
                Vector2 centre;
                float side = 0.0f;
                if (!raw->TryGetSlotImpactGeometry(slot, root.Get(), centre, side)) return std::nullopt;
                return BattleLaneEffects::SlotPoint{centre, side};
            },
            nullptr);
        // laneEffects owns the bridge, while the scene and the merge callback below hold bare
        // pointers. The bridge therefore has to outlive any use of them.
        bridge = made.get();
        laneEffects.push_back(std::move(made));
        scene.LaneEffects.push_back(bridge);
    }

    // The local lane's merges are presented from the player's own answered commands instead.
    std::function<void(const Core::Battle::MergeResolution&)> onMerge;
    if (!acceptsInput && bridge) onMerge = [bridge](const Core::Battle::MergeResolution& m) { bridge->Merge(m); };
    raw->ObserveUpgrades(
        battle, [this] { return Blocked(); }, std::move(onMerge));

    laneViews.push_back(std::move(view));
    scene.LaneViews.push_back(raw);
    // A lane with an empty player id is still shown but can't be found by player, which also means
    // the damage cursors can't be primed for it.
    if (!playerId.empty()) scene.LaneByPlayer[playerId] = raw;
}

// Tries the context's skins first, with the player's chosen skin and the map's default, and turns
// to the built-in skin only when that gives nothing. The result can still be null, and CreateLane
// passes it on to the view unchanged.
std::shared_ptr<const ResolvedBoardSkin>
PvpDualLaneArenaController::ResolveBoardSkin(LaneOrientation presentationOrientation, BoardViewRole role,
                                             std::string_view playerId) {
    // Before the first frame there is no snapshot to read, so the requested skin is an empty
    // string and the choice falls to the defaults.
    const auto* player = ReadCaptain(hasFrame ? &snapshot : nullptr, playerId);
    const std::string requested = player ? player->BattlefieldSkinId : std::string();
    const auto& definition = authorityMap->Definition();
    const std::string mapDefault = definition ? definition->DefaultSkinId() : std::string();
    const std::string& mapId = authorityMap->MapId();
    if (context.BoardSkins) {
        if (auto resolved = context.BoardSkins->Resolve(requested, mapDefault, mapId, role, presentationOrientation))
            return std::make_shared<const ResolvedBoardSkin>(std::move(*resolved));
    }
    const auto& fallback = EnsureRuntimeFallbackBoardSkin();
    // Built on first need and then kept. It knows just the one fallback skin, so that skin's id is
    // also passed below in the place of the map's default.
    if (!runtimeFallbackResolver) {
        runtimeFallbackResolver = std::make_unique<Core::Maps::BoardSkinResolver>(
            std::vector<std::shared_ptr<Core::Maps::BoardSkinDefinition>>{fallback}, fallback->SkinId());
    }
    auto resolved =
        runtimeFallbackResolver->Resolve(requested, fallback->SkinId(), mapId, role, presentationOrientation);
    if (!resolved) return nullptr;
    return std::make_shared<const ResolvedBoardSkin>(std::move(*resolved));
}

// Builds the fallback skin on the first call and returns the same object afterwards, so both lanes
// share it. The skin is tied to the id of the map in use at that first call.
const std::shared_ptr<Core::Maps::BoardSkinDefinition>& PvpDualLaneArenaController::EnsureRuntimeFallbackBoardSkin() {
    if (runtimeFallbackBoardSkin) return runtimeFallbackBoardSkin;
    namespace Maps = Core::Maps;
    runtimeFallbackBoardMetrics = std::make_shared<Maps::BoardRenderMetrics>();
    runtimeFallbackBoardMetrics->Configure(RuntimeFallbackMetricsId, {410.0f, 246.0f},
                                           Maps::BoardInsets(12.0f, 12.0f, 12.0f, 12.0f), {4.0f, 4.0f}, 4.0f, 0.91f);
    Maps::BoardFrameStyle frame;
    // The background fills the board with authored artwork; the frame and cell colours here are
    // set in code so the skin needs no skin catalogue.
    frame.Configure("", BattlefieldPresentationTheme::Navy, Gold, {0.56f, 0.87f, 1.0f, 0.25f}, 4.0f, 12.0f);
    Maps::BoardCellStyle cell;
    cell.Configure("", {0.025f, 0.09f, 0.19f, 0.96f}, {0.055f, 0.15f, 0.28f, 1.0f}, Cyan, {0.015f, 0.03f, 0.07f, 0.72f},
                   1.5f, 7.0f);
    Maps::BoardBackgroundStyle background;
    background.Configure(PvpDualLaneArenaView::RuntimeFallbackBoardArtworkKey, {0.012f, 0.035f, 0.1f, 1.0f},
                         {0.12f, 0.03f, 0.24f, 1.0f}, 0.94f, Maps::BoardBackgroundPresentationMode::AuthoredPlate,
                         BattlefieldPresentationTheme::BoardArtworkRect);
    runtimeFallbackBoardSkin = std::make_shared<Maps::BoardSkinDefinition>();
    runtimeFallbackBoardSkin->Configure(RuntimeFallbackSkinId, "Cosmic", runtimeFallbackBoardMetrics, frame, cell,
                                        background, {}, std::nullopt, std::nullopt,
                                        Maps::BoardOrientationRule::MirrorOpponent, Maps::BoardMirrorRule::Vertical,
                                        {authorityMap->MapId()});
    return runtimeFallbackBoardSkin;
}

void PvpDualLaneArenaController::BuildHeader() {
    auto& header =
        UI::UiFactory::FramedPanel("PvpHeader", *root, BattlefieldPresentationTheme::Navy, Cyan, {0.02f, 0.925f},
                                   {0.98f, 0.985f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    // The title spans 0.22 to 0.78 of the header's width, which keeps it clear of the exit button
    // ending at 0.19.
    title = &UI::UiFactory::DisplayText("Title", header.GetNode(), TitleText, 40, Color::White(),
                                        TextAnchor::MiddleCenter, {0.22f, 0.0f}, {0.78f, 1.0f});
    // Exit takes the same road as the surrender button in the round bar: it asks for a surrender
    // and does not leave the arena directly.
    UI::UiFactory::FlatButton(
        "PvpExit", header.GetNode(), ExitText, BattlefieldPresentationTheme::Inset, Cyan,
        [this] { RequestSurrender(); }, {0.025f, 0.15f}, {0.19f, 0.85f}, {}, {}, 26,
        UI::UiSurfaceStyle::CommercialRounded);
}

// Creates the bar with starting values, round 1 and 01:30, which stand until BindRound writes the
// first frame's values. The labels are kept as members because BindRound updates them in place.
void PvpDualLaneArenaController::BuildCenterRoundBar() {
    auto& bar = UI::UiFactory::FramedPanel("PvpRoundBar", *root, RoundBarFill, RoundBarBorder, {0.02f, 0.554f},
                                           {0.98f, 0.598f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    auto& round = UI::VexmoorText::Literal(
        UI::UiFactory::DisplayText("Round", bar.GetNode(), UI::GameLanguage::Format(RoundText, 1), 25,
                                   UI::CrystalUi::Ink(), TextAnchor::MiddleCenter, {0.035f, 0.06f}, {0.59f, 0.94f}));
    // Lets a long round text, such as one with a boss name, shrink from 25 down to 15 to stay
    // inside its box.
    round.SetBestFit(true, 15, 25);
    roundLabel = &round;
    timerLabel = &UI::VexmoorText::Literal(UI::UiFactory::DisplayText(
        "Timer", bar.GetNode(), "01:30", 25, Cyan, TextAnchor::MiddleCenter, {0.58f, 0.06f}, {0.775f, 0.94f}));
    // The clock shows a new digit every few seconds: all of them are in the atlas before the first.
    timerLabel->PrepareGlyphs("0123456789:");
    auto& surrender = UI::UiFactory::FlatButton(
        "Surrender", bar.GetNode(), SurrenderText, SurrenderFill, SurrenderBorder, [this] { RequestSurrender(); },
        {0.79f, 0.12f}, {0.975f, 0.88f}, {}, {}, 17, UI::UiSurfaceStyle::CommercialRounded);
    // Keeps directional focus navigation from landing on the surrender button.
    surrender.SetNavigation(Platform::Canvas::Selectable::Navigation::None);
}

// Creates the round banner once, empty and fully transparent; BindRound later fills it and makes
// it visible.
void PvpDualLaneArenaController::BuildRoundTransition() {
    auto& banner = UI::VexmoorText::Literal(UI::UiFactory::DisplayText(
        "RoundTransition", *root, "", 58, Color::White(), TextAnchor::MiddleCenter, {0.1f, 0.43f}, {0.9f, 0.61f}));
    // The banner lies across the middle of the arena, so it must not catch input meant for what is
    // under it.
    banner.SetRaycastTarget(false);
    auto& group = banner.GetNode().AddComponent<Platform::Canvas::CanvasGroup>();
    group.SetAlpha(0.0f);
    // Puts the banner above the siblings that exist at this moment; anything added to the root
    // later would be drawn over it.
    banner.GetNode().SetAsLastSibling();
    roundTransitionLabel = &banner;
    roundTransitionGroup = &group;
}

// Brings the round label, clock and banner in line with a frame. Text is rewritten only when its
// value has changed, so binding an unchanged frame again does no text work and doesn't restart the
// banner.
void PvpDualLaneArenaController::BindRound(const MatchSnapshot& value) {
    const int32_t round = std::max(1, value.RoundIndex);
    const int32_t phase = static_cast<int32_t>(value.Phase);
    const bool bossPhase = value.Phase == MatchPhase::Boss;
    // Compares with the last round and phase but leaves them alone, because the banner step below
    // needs the same old values to notice the change.
    if ((round != lastRound || phase != lastPhase) && roundLabel) {
        const int32_t skill = PvpBossCatalog::SkillFor(value.RoundBossId);
        std::string text;
        // A known boss is named as soon as the frame carries its id, even outside the boss phase.
        // A boss phase without a known boss gets the general word, and other phases show just the
        // round number.
        if (skill >= 1)
            text = UI::GameLanguage::Format(RoundNamedText, round,
                                            UI::GameLanguage::Translate(PvpBossCatalog::NameFor(skill)));
        else if (bossPhase)
            text = UI::GameLanguage::Format(RoundNamedText, round, UI::GameLanguage::Translate(BossWord));
        else
            text = UI::GameLanguage::Format(RoundText, round);
        roundLabel->SetText(text);
    }

    // Rounding up keeps the clock from reading 00:00 while time remains: 0.2 seconds shows as
    // 00:01 and 89.3 as 01:30. Negative time is held at zero.
    const int32_t seconds = std::max(0, static_cast<int32_t>(std::ceil(value.RoundSecondsRemaining)));
    if (seconds != lastTimerSeconds && timerLabel) {
        lastTimerSeconds = seconds;
        timerLabel->SetText(Platform::NumberFormat::Format(seconds / 60, "00") + ":" +
                            Platform::NumberFormat::Format(seconds % 60, "00"));
        // The warning colour starts at the threshold itself, not one second below it.
        timerLabel->SetColor(seconds > TimerWarningSeconds ? UI::CrystalUi::Ink() : TimerWarning);
    }

    std::string banner;
    // A new round takes precedence over a phase change. Storing both values together means that a
    // round opening in the boss phase announces BOSS once, not again on the next frame.
    if (round != lastRound) {
        lastRound = round;
        lastPhase = phase;
        banner = bossPhase ? UI::GameLanguage::Translate("BOSS") : UI::GameLanguage::Format(RoundText, round);
    } else if (phase != lastPhase) {
        // Stored for every phase change, though only the boss phase raises a banner here;
        // otherwise a later return to the boss phase would go unnoticed.
        lastPhase = phase;
        if (bossPhase) banner = UI::GameLanguage::Translate("BOSS");
    }
    // The boss draw announces rounds itself.
    if (banner.empty() || HasBossDraw()) return;
    // A new banner restarts the countdown even if an earlier one is still showing. Until it runs
    // out, TryGetPvpEvidenceTransientUiSettled answers false.
    roundTransitionSeconds = RoundTransitionDuration;
    if (auto* label = roundTransitionLabel.Get()) {
        label->SetText(banner);
        // Each banner starts at 0.82 of full size, whatever scale the previous one ended with.
        label->GetNode().Transform().SetLocalScale({0.82f, 0.82f, 0.82f});
    }
    if (auto* group = roundTransitionGroup.Get()) group->SetAlpha(1.0f);
}

} // namespace Pelloran::Screens::Battle
