// The capture mode's route table: each screen that exists adds its routes here.
#include "shell/preview/capture_mode.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gacha/gacha_service.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/online/harbor_wardrobe.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_definition.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/unit_definition.h"
#include "platform/base/log.h"
#include "platform/canvas/scene.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/road/battle_capture_routes.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/heroes/move_gallery.h"
#include "screens/heroes/sky_wardrobe_view.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "screens/online/match_connection_overlay_view.h"
#include "screens/opening/startup_sequence.h"
#include "screens/signin/login_screen_view.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "screens/voyage/growth_journey_view.h"
#include "shell/context/area_context.h"
#include "shell/preview/layout_audit.h"
#include "shell/preview/preview_capture.h"
#include "shell/preview/preview_command_line.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell::Preview {

namespace {

struct RouteEntry {
    std::string_view Name;
    double Delay;
};

// "lobby" opens nothing: the lobby shown at start is captured.
constexpr std::array<RouteEntry, 49> Routes = {{{"lobby", 0.9},
                                                {"opening", 1.5},
                                                {"login", 0.9},
                                                {"commander-setup", 0.9},
                                                {"connection", 0.9},
                                                {"match-history", 0.9},
                                                {"settings", 0.9},
                                                {"collection", 0.9},
                                                {"recommended", 0.9},
                                                {"team-upgrade", 0.9},
                                                {"backpack", 0.9},
                                                {"backpack-stocked", 0.9},
                                                {"personalization", 0.9},
                                                {"showcase", 1.2},
                                                {"showcase-taiji", 1.2},
                                                {"wardrobe", 0.9},
                                                {"wardrobe-fund", 0.9},
                                                {"store", 0.9},
                                                {"gold", 0.9},
                                                {"diamonds", 0.9},
                                                {"monthly", 0.9},
                                                {"pass", 0.9},
                                                {"trophies", 0.9},
                                                {"gacha", 0.9},
                                                {"gacha-reveal", 2.8},
                                                {"gacha-result", 1.2},
                                                {"reward-result", 0.9},
                                                {"modules", 0.9},
                                                {"modules-stocked", 0.9},
                                                {"growth", 0.9},
                                                {"shards", 0.9},
                                                {"legendary-choice", 0.9},
                                                {"trial", 0.9},
                                                {"periodic", 0.9},
                                                {"missions", 0.9},
                                                {"new-missions", 0.9},
                                                {"reward-events", 0.9},
                                                {"harbor", 0.9},
                                                {"wish-voyage", 0.9},
                                                {"social", 0.9},
                                                {"draft-training", 0.9},
                                                {"combat-vfx", 12.8},
                                                {"merge-drag", 12.8},
                                                {"projectile-cancel", 0.05},
                                                {"moonfan-constellation-art", 12.8},
                                                {"moonfan-constellation-art-c1", 12.8},
                                                {"moonfan-constellation-art-locked", 12.8},
                                                {"moonfan-constellation-art-interaction", 12.8}}};
constexpr double DefaultDelay = 0.9;

// The battle road's routes, named once the host has registered them.
std::vector<std::string>& BattleRouteNames() {
    static std::vector<std::string> names;
    return names;
}

// Steps the route's script once per frame on unscaled time, then takes the capture after its delay.
Platform::Routine RunBattleRoute(Platform::Engine& engine, Screens::Battle::BattleCaptureRoute route,
                                 std::shared_ptr<PreviewCaptureHost> host, std::string path) {
    if (route.Script) {
        co_await Platform::NextFrame();
        while (route.Script(engine.UnscaledDeltaTime())) co_await Platform::NextFrame();
    }
    engine.StartRoutine(PreviewCapture::CapturePreview(std::move(host), std::move(path), route.CaptureDelaySeconds));
}

// Runs the cancellation fixture to its end, then captures the board right after it.
Platform::Routine CaptureCancellationPreview(Platform::Engine& engine, Platform::Routine fixture,
                                             std::shared_ptr<PreviewCaptureHost> host, std::string path, double delay) {
    const Platform::RoutineHandle running = engine.StartRoutine(std::move(fixture));
    while (running && engine.Routines().IsRunning(running)) co_await Platform::NextFrame();
    engine.StartRoutine(PreviewCapture::CapturePreview(std::move(host), std::move(path), delay));
}

bool ConstellationArtRoute(std::string_view route) {
    return route == "moonfan-constellation-art" || route == "moonfan-constellation-art-c1" ||
           route == "moonfan-constellation-art-locked" || route == "moonfan-constellation-art-interaction";
}

// A backpack with something of each kind to use.
void StockPreviewBackpack(Core::Profile::PlayerProfile& profile) {
    profile.InventoryFor("gacha_ticket").Amount = 12;
    profile.InventoryFor("unit_shard_choice").Amount = 110;
    for (const char* hero : {"tempo", "stone", "prism", "mint", "arc", "ascender", "bloom"})
        profile.InventoryFor(std::string("unit_shard:") + hero).Amount = 35;
}

// Opens the showcase route's overlay on a bare hero detail screen.
void ShowShowcase(IAreaContext& app, std::string_view route) {
    const auto& units = app.Definitions().unitsById;
    const Core::Profile::PlayerProfile* profile =
        app.Runtime() && app.Runtime()->playerService ? &app.Runtime()->playerService->Profile() : nullptr;
    std::string id = route == "showcase-taiji" ? "taiji" : profile ? profile->AvatarUnitId : "flare";
    auto found = units.find(id);
    const bool shot = found != units.end() && found->second && found->second->AttackRate() > 0 &&
                      found->second->CombatStyle() != Core::Units::UnitCombatStyle::Support &&
                      !Core::Units::HeroCombatTraits::For(id).ChargesInsteadOfFiring;
    if (route == "showcase" && !shot) found = units.find("flare");
    if (found == units.end() || !found->second || !app.Runtime() || !app.Runtime()->unitDetails) {
        Platform::Log::Warning("The showcase route has no hero \"" + id + "\" to show.");
        return;
    }
    const Screens::Heroes::UnitDetailTabsContext context =
        app.Areas().HeroDetail().BuildUnitDetailTabs(app.Runtime()->unitDetails->Build(found->second), "constellation");
    Platform::Canvas::Node& screen = app.BeginScreen("UnitDetailScreen");
    Platform::Canvas::Node& page = UI::StarCourtArt::Box(screen, "ConstellationArtCanvas", 0, 0, 1, 1);
    Screens::Heroes::MoveGallery::Open(page, context, 1);
}

// The wardrobe as a player part-way through the fund might keep it: a few owned items, a worn orb, the
// first free tier taken and the next one waiting.
Core::Online::HarborWardrobe PreviewWardrobe() {
    using Core::Online::HarborWardrobe;
    HarborWardrobe wardrobe;
    wardrobe.Owned.assign(HarborWardrobe::SlotCount, 0);
    wardrobe.Grant(HarborWardrobe::Orb, 1);
    wardrobe.Grant(HarborWardrobe::Orb, 2);
    wardrobe.Grant(HarborWardrobe::Card, 1);
    wardrobe.Grant(HarborWardrobe::Title, 1);
    wardrobe.Code = HarborWardrobe::Set(HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), HarborWardrobe::Card, 1);
    wardrobe.Sails = 7;
    wardrobe.Free = 1;
    wardrobe.Seals = 1;
    return wardrobe;
}

// The wardrobe over the fixture above, offline, with the profile's name and heroes; its requests go
// nowhere, since no flow stands behind it in a capture.
void ShowWardrobePreview(Platform::Canvas::Node& screen, const Core::Profile::PlayerProfile& profile,
                         const Core::Profile::UnitDefinitionList& heroes, bool fund) {
    screen.AddComponent<Screens::Heroes::SkyWardrobeView>().Show(
        PreviewWardrobe(), profile.DisplayName, profile.AvatarUnitId, heroes,
        [](const Core::Units::UnitDefinition&) { return std::string(); }, [](const Core::Online::TailorRequest&) {},
        [](std::string_view) {}, [] {}, false, fund);
}

// A ten-pull of the first heroes, in every rarity, new ones among duplicates turned into shards; shown
// at once, as a repeated request shows it, so the capture finds the whole grid.
void ShowSummonResultPreview(IAreaContext& app) {
    Platform::Canvas::Node* canvas = app.Screens().Canvas();
    if (!canvas) return;
    Core::Gacha::GachaPullResult result;
    result.Success = true;
    result.DuplicateRequest = true;
    for (const auto& unit : app.Definitions().allUnits) {
        if (!unit || result.Items.size() >= 10) continue;
        Core::Gacha::GachaPullItem item;
        item.UnitId = unit->Id();
        item.Rarity = static_cast<Core::Gacha::GachaRarity>(3 - static_cast<int>(result.Items.size() % 4));
        item.IsNew = result.Items.size() % 3 == 0;
        if (!item.IsNew)
            item.DuplicateReward =
                Core::Rewards::RewardDefinition(Core::Rewards::RewardType::UnitShard, 20, unit->Id());
        result.Items.push_back(std::move(item));
    }
    auto& reveal =
        canvas->CreateChild("SummonResultPreview").AddComponent<Screens::Summons::GachaPresentationController>();
    reveal.Present(canvas, &result, nullptr, &app.Definitions().allUnits, [] {});
}

// A claim's reward result over the lobby, one reward of each kind a claim commonly grants. Nothing is
// granted: the tray only shows the list.
void ShowRewardResultPreview(IAreaContext& app) {
    using Core::Rewards::RewardDefinition;
    using Core::Rewards::RewardType;
    const std::vector<RewardDefinition> rewards{
        RewardDefinition(RewardType::Gold, 2000), RewardDefinition(RewardType::Diamond, 150),
        RewardDefinition(RewardType::GachaTicket, 3), RewardDefinition(RewardType::UnitShard, 20, "flare")};
    app.Screens().PresentPrizeTray(true, "領取成功", "", "", nullptr, &rewards, nullptr);
}

} // namespace

bool CaptureMode::InPreviewRouteTable(std::string_view route) {
    for (const RouteEntry& r : Routes)
        if (r.Name == route) return true;
    const std::vector<std::string>& battle = BattleRouteNames();
    return std::find(battle.begin(), battle.end(), route) != battle.end();
}

CaptureMode::CaptureMode(ICaptureHost& host, IAreaContext& context)
    : host_(host), context_(context), pvp_(host, context),
      fixtures_(host, context, [this] { StartEvidenceRecorder(); }) {}

CaptureMode::~CaptureMode() = default;

CaptureModeFactory CaptureMode::Factory() {
    return [](ICaptureHost& host, IAreaContext& context) { return std::make_unique<CaptureMode>(host, context); };
}

void CaptureMode::StartEvidenceRecorder() {
    evidenceRecorder_.Engine = context_.EngineOf();
    evidenceRecorder_.Args = context_.Args();
    evidenceRecorder_.RequestScreenshot = host_.Screenshots();
    CombatVfxEvidenceRecorder::TryStartFromCommandLine(&evidenceRecorder_);
}

void CaptureMode::AuditLayout(PreviewCaptureHost& host, std::string route, std::string language) {
    auto texts = std::make_shared<std::vector<AuditedText>>();
    auto screen = std::make_shared<Platform::Vector2>();
    auto unsettled = std::make_shared<std::vector<LayoutFinding>>();
    host.Shooting = [this, texts, screen, unsettled] {
        Platform::Canvas::Node* canvas = host_.Canvas();
        if (!canvas) return;
        Platform::Canvas::Scene& scene = canvas->GetScene();
        *screen = scene.ScreenSize();
        *texts = LayoutAudit::Collect(scene.GetDrawList(), *screen, LayoutAudit::SdfGlyphMarginEm());
        // An entrance or a close still playing when the picture is taken: the capture gave up waiting.
        std::vector<UI::UiTransition*> transitions;
        canvas->GetComponentsInChildren(transitions, false);
        for (const UI::UiTransition* t : transitions)
            if (t->Entering() || t->Closing())
                unsettled->push_back({"unsettled", t->GetNode().Path(),
                                      std::string(t->Entering() ? "its entrance" : "its close") +
                                          " still plays as the picture is taken"});
    };
    if (language.empty()) language = "default";
    host.Captured = [texts, screen, unsettled, route = std::move(route),
                     language = std::move(language)](const std::string& path) {
        std::string error;
        if (!LayoutAudit::WriteReport(*texts, *screen, path, route, language, error, *unsettled))
            Platform::Log::Error("The layout report was not written: " + error);
    };
}

void CaptureMode::Start() {
    const std::vector<std::string>& args = context_.Args();
    const PreviewCommandLine line(args);
    if (!line.CaptureRequested()) return;
    Platform::Engine& engine = *context_.EngineOf();
    Screens::Battle::BattleRoadController& road = context_.Road();
    std::vector<Screens::Battle::BattleCaptureRoute> battleRoutes =
        Screens::Battle::BattleCaptureRoutes(road, context_.RoadHost());
    BattleRouteNames().clear();
    for (const Screens::Battle::BattleCaptureRoute& r : battleRoutes) BattleRouteNames().push_back(r.Name);
    const PreviewRoute route = PreviewRoute::Resolve(args, &InPreviewRouteTable);
    if (PreviewCommandLine::Has(args, PreviewCommandLine::RouteTableSwitch)) {
        // The whole table, for whoever must visit every route (the layout checks).
        std::string names;
        for (const RouteEntry& r : Routes) names += std::string(names.empty() ? "" : " ") + std::string(r.Name);
        for (const std::string& name : BattleRouteNames()) names += " " + name;
        Platform::Log::Info(std::string(PreviewCommandLine::RouteTableLine) + names);
        engine.Quit(0);
        return;
    }

    auto host = std::make_shared<PreviewCaptureHost>();
    host->RequestScreenshot = host_.Screenshots();
    host->KeepOpen = line.KeepOpen();
    host->Quit = [&engine](int32_t code) { engine.Quit(code); };
    host->Settling = [this] {
        Platform::Canvas::Node* canvas = host_.Canvas();
        if (!canvas) return false;
        std::vector<UI::UiTransition*> transitions;
        canvas->GetComponentsInChildren(transitions, false);
        if (std::any_of(transitions.begin(), transitions.end(),
                        [](const UI::UiTransition* t) { return t->Entering() || t->Closing(); }))
            return true;
        // The constellation chart's own reveal: its stations bloom before their names light.
        std::vector<Screens::Heroes::UnitConstellationArtView*> charts;
        canvas->GetComponentsInChildren(charts, false);
        return std::any_of(charts.begin(), charts.end(),
                           [](const Screens::Heroes::UnitConstellationArtView* c) { return !c->Revealed(); });
    };

    if (PreviewCommandLine::Has(args, LayoutAudit::ReportSwitch)) AuditLayout(*host, route.Name, line.Language());

    if (route.RouteKind == PreviewRoute::Kind::Pvp) {
        pvp_.StartPvpEvidenceCapture(std::move(host), line.CapturePath());
        return;
    }
    double delay = DefaultDelay;
    if (route.RouteKind == PreviewRoute::Kind::Named) {
        for (Screens::Battle::BattleCaptureRoute& r : battleRoutes)
            if (r.Name == route.Name) {
                if (r.Open) r.Open();
                if (r.Name == "pvp-boss-draw" || r.Name == "pvp-boss-arrival") StartEvidenceRecorder();
                engine.StartRoutine(RunBattleRoute(engine, std::move(r), host, line.CapturePath()));
                return;
            }
        for (const RouteEntry& r : Routes)
            if (r.Name == route.Name) delay = r.Delay;
        // The constellation chart of the moon-fan hero on its throw-away profile; a profile that is
        // not the capture's own refuses the route: nothing opens and nothing is captured.
        if (ConstellationArtRoute(route.Name)) {
            if (!fixtures_.ConfigureConstellationArtPreview(route.Name)) return;
            context_.Areas().HeroDetail().OpenStarFolio("moonfan", "constellation", 0);
            StartEvidenceRecorder();
            engine.StartRoutine(fixtures_.PreviewConstellationArt(route.Name));
        }
        // The fixed premium team on the last periodic trial stage, its boards filled for the effects.
        if (route.Name == "combat-vfx" || route.Name == "merge-drag" || route.Name == "projectile-cancel") {
            road.PreviewPremiumCombat = true;
            road.Selection().PeriodicTrialSelected = true;
            road.Selection().PeriodicTrialStage = 6;
            road.BuildMatch(Core::Records::MatchMode::Challenge);
            if (route.Name == "projectile-cancel") {
                engine.StartRoutine(CaptureCancellationPreview(engine, fixtures_.PreviewProjectileCancellation(), host,
                                                               line.CapturePath(), delay));
                return;
            }
            fixtures_.PopulatePremiumCombatCaptureFixture();
            StartEvidenceRecorder();
            if (route.Name == "merge-drag") engine.StartRoutine(fixtures_.PreviewWholeBallDrag());
        }
        if (route.Name == "opening") {
            host_.ShowLogin();
            Screens::Opening::StartupSequence::Play(host_.Canvas());
        }
        if (route.Name == "commander-setup") host_.ShowCommanderSetup();
        if (route.Name == "connection" && host_.Canvas()) {
            // The modal as a co-op connection first shows it, over the lobby.
            connectionOverlay_ = Screens::Online::MatchConnectionOverlayView::Build(
                *host_.Canvas(), Core::Online::OnlineConnectionStage::Health, [] {}, 0, false, nullptr, false, "", 0);
        }
        if (route.Name == "match-history") context_.Areas().Guild().ShowMatchHistoryPreview();
        if (route.Name == "settings") host_.ShowSettingsOverlay();
        // The hero hub on the collection page, on the tab the route names.
        if (route.Name == "collection") context_.Areas().Formation().ShowCollection();
        if (route.Name == "recommended")
            context_.Areas().Formation().ShowFormationPage(Screens::Lobby::LobbyPage::Collection, "recommended");
        if (route.Name == "team-upgrade") context_.Areas().Formation().ShowTeamUpgrade();
        // The stocked backpack shows a copy of the profile: the live one is never changed, so nothing
        // stocked can be saved or uploaded.
        PlayerRuntime* runtime = context_.Runtime();
        if (route.Name == "backpack-stocked" && runtime && runtime->playerService) {
            auto stocked = std::make_shared<Core::Profile::PlayerProfile>(runtime->playerService->Profile());
            StockPreviewBackpack(*stocked);
            context_.Areas().Formation().UseStockedBackpack(std::move(stocked));
        }
        if (route.Name == "backpack" || route.Name == "personalization" || route.Name == "backpack-stocked")
            context_.Areas().Formation().ShowFormationPage(Screens::Lobby::LobbyPage::Collection, "backpack");
        // The skill showcase as the constellation chart opens it: on the trait, over the chart's page;
        // for the profile's avatar hero (a hero with a shot) or the taiji hero with its formations.
        if (route.Name == "showcase" || route.Name == "showcase-taiji") ShowShowcase(context_, route.Name);
        if ((route.Name == "wardrobe" || route.Name == "wardrobe-fund") && runtime && runtime->playerService)
            ShowWardrobePreview(context_.BeginScreen("WardrobeScreen"), runtime->playerService->Profile(),
                                context_.Definitions().allUnits, route.Name == "wardrobe-fund");
        // The store page and the two commerce screens the lobby's gold and diamond chips open.
        if (route.Name == "store") context_.Areas().Store().ShowStore();
        if (route.Name == "gold") context_.Areas().Store().ShowGoldExchange();
        if (route.Name == "diamonds") context_.Areas().Store().ShowDiamondStore();
        // The monthly agreements the store's link opens.
        if (route.Name == "monthly") context_.Areas().Store().ShowMonthlyAgreement();
        // The battle pass and the trophy road, as the lobby's cards open them.
        if (route.Name == "pass") context_.Areas().Pass().ShowBattlePass();
        if (route.Name == "trophies") context_.Areas().Pass().ShowTrophyRoad();
        // The summon hub, and its pull confirmation over it.
        if (route.Name == "gacha" || route.Name == "gacha-reveal") context_.Areas().Summons().ShowGacha();
        if (route.Name == "gacha-reveal")
            context_.Areas().Summons().PullGacha(1, [this] { context_.Areas().Summons().ShowGacha(); });
        // The summon result grid and a claim's reward result, over the lobby.
        if (route.Name == "gacha-result") ShowSummonResultPreview(context_);
        if (route.Name == "reward-result") ShowRewardResultPreview(context_);
        if (route.Name == "modules") context_.Areas().Modules().ShowOwnedModules();
        // The stocked modules page shows a stocked copy of the record: the live profile is never
        // changed, so nothing stocked can be saved or uploaded.
        if (route.Name == "modules-stocked") context_.Areas().Modules().PreviewOwnedModules();
        // The growth journey as the lobby opens it, and on its two choice tabs.
        if (route.Name == "growth" || route.Name == "shards" || route.Name == "legendary-choice")
            context_.Areas().Growth().ShowGrowthJourney();
        if (route.Name != "growth" && context_.Areas().Growth().GrowthJourneyShown()) {
            if (route.Name == "shards") context_.Areas().Growth().GrowthJourneyShown()->SelectTab("shards");
            if (route.Name == "legendary-choice")
                context_.Areas().Growth().GrowthJourneyShown()->SelectTab("legendary");
        }
        // The trial landing on the tower or on the periodic trial.
        if (route.Name == "trial" || route.Name == "periodic") {
            road.Selection().PeriodicTrialSelected = route.Name == "periodic";
            context_.Areas().Growth().ShowChallengeLanding();
        }
        // The missions overlay over the lobby, on each of its lists.
        if (route.Name == "missions") context_.Areas().Missions().ShowDailyMissions();
        if (route.Name == "new-missions") context_.Areas().Missions().ShowNewPlayerMissions();
        // The timed missions as the lobby's entry opens them.
        if (route.Name == "reward-events") context_.Areas().Events().ShowTimedMissions();
        if (route.Name == "harbor") context_.Areas().Festival().OpenHarbor(false, 0, -1);
        if (route.Name == "wish-voyage") context_.Areas().Festival().OpenWishVoyage(false);
        if (route.Name == "social") context_.Areas().Community().ShowSocialLanding();
        if (route.Name == "draft-training") context_.MatchStarts().ShowDraftTraining(true);
        if (route.Name == "login") {
            // The provider card as a player first meets it: Google ready, Apple not offered.
            Screens::SignIn::LoginScreenContext context;
            context.GoogleAvailability = Core::Accounts::PlatformIdentityAvailability::Ready;
            context.AppleAvailability = Core::Accounts::PlatformIdentityAvailability::NotSupported;
            Screens::SignIn::LoginScreenView::Build(context_.BeginScreen("LoginScreenHost"), context);
        }
    } else if (route.RouteKind == PreviewRoute::Kind::Unit) {
        // The hero detail screen of the route's hero, on the page its prefix names.
        const std::string_view tab = route.Prefix == "unit:"            ? "details"
                                     : route.Prefix == "constellation:" ? "constellation"
                                     : route.Prefix == "upgrade:"       ? "upgrade"
                                                                        : "cosmetics";
        context_.Areas().HeroDetail().OpenStarFolio(route.UnitId, tab, 0);
    }
    engine.StartRoutine(PreviewCapture::CapturePreview(host, line.CapturePath(), delay));
}

} // namespace Pelloran::Shell::Preview
