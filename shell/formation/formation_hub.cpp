// The formation area's side of the hero hub on the collection page: the openers, the contexts of its
// recommended teams and personalization panes, and the handlers of their copy and equip answers.
#include <memory>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_music_context.h"
#include "core/overclock/overclock_catalog.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/canvas/scene.h"
#include "screens/collection/backpack_view.h"
#include "screens/collection/charted_crew_view.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "screens/collection/team_formation_screen_view.h"

#include "core/missions/game_event.h"
#include "core/profile/transaction_service.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/social/player_top_bar_view.h"
#include "shell/formation/formation_controller.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/battlefield_visual_definition.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Screens::Collection::BackpackView;
using Screens::Collection::ChartedCrewView;
using Screens::Collection::PersonalizationContext;
using Screens::Collection::PersonalizationView;
using Screens::Collection::RecommendedTargetPreset;
using Screens::Collection::RecommendedTeamsContext;
using Screens::Collection::RecommendedTeamsView;
using Screens::Collection::TeamFormationBuildSteps;
using Screens::Collection::TeamFormationScreenContext;
using Screens::Collection::TeamFormationScreenView;
using Screens::Collection::UnitManagementHubContext;
using Screens::Collection::UnitManagementHubView;
using Screens::Collection::UnitManagementTabDefinition;
using Screens::Lobby::LobbyPage;

// Opens the hero hub as a screen and fills the contexts its panes are built from. The openers all
// end in ShowFormationPage, which records the page to come back to, begins the screen, then either
// selects a tab on a resumed hub or builds a new one. Panes get their data from contexts holding
// borrowed runtime pointers and callbacks into this controller, so the controller has to outlive
// the views. Dialogue answers lead back through ShowFormationPage with formationReturnPage_,
// landing on the tab the question came from.
void FormationController::ShowCollection() { ShowFormationPage(LobbyPage::Collection, "units"); }

void FormationController::ShowTeamUpgrade() { ShowFormationPage(LobbyPage::Team, "units"); }

// Opens the hub under one of two names. The target page is remembered first, because every later
// dialogue on these panes reopens the hub from formationReturnPage_ and not from an argument.
void FormationController::ShowFormationPage(LobbyPage page, std::string_view initialTabId,
                                            std::string_view unitCosmeticId) {
    // Set before anything is built, since the personalization context and the cosmetic previews
    // read the selected hero from there. The default empty id therefore drops the hero of an
    // earlier opening.
    context_.Areas().HeroDetail().SetSelectedDetailUnitId(unitCosmeticId);
    // Any page other than Team is stored as Collection, so the return page has just these two
    // values here.
    formationReturnPage_ = page == LobbyPage::Team ? LobbyPage::Team : LobbyPage::Collection;
    // Both are dressed as the collection page; the team page keeps a name of its own.
    Ui::Node& root = context_.BeginScreen(page == LobbyPage::Team ? std::string_view(TeamUpgradeScreenName)
                                                                  : ScreenModel::LobbyRootName(LobbyPage::Collection));
    // Read after BeginScreen: a resumed page already holds its hub, and building again would put a
    // second one under the same root. Only the tab is changed then, and a resumed page without a
    // hub is left as it is.
    if (context_.State().resumedLobbyPage) {
        std::vector<UnitManagementHubView*> hubs;
        root.GetComponentsInChildren(hubs, true);
        if (!hubs.empty()) hubs.front()->SelectTab(initialTabId);
    } else {
        // The collection page's frame is the hub whole, here opened on the asked tab.
        BuildFormationHub(root, initialTabId);
    }
    // Collection is passed for the team page too, matching the shared dress; only the root's name
    // tells the two apart.
    context_.ConfigureLobbyPage(LobbyPage::Collection);
}

// Builds the hub under root and returns the steps still to run, if any. The result holds a value
// only when stepByStep is set and the units pane was built during this call. Opening step by step
// on "backpack", for example, leaves it empty, and so does every call with stepByStep false.
std::optional<TeamFormationBuildSteps>
FormationController::BuildFormationHub(Ui::Node& root, std::string_view initialTabId, bool stepByStep) {
    // Without a runtime nothing is added to root, and the empty result looks the same as a hub
    // that was built whole.
    if (!context_.Runtime()) return std::nullopt;
    // Only a units pane built inside this call is stepped: a later first tap on the tab builds it whole.
    auto steps = std::make_shared<std::optional<TeamFormationBuildSteps>>();
    // Shared with the units builder, which can run after this function has returned. It is cleared
    // once the hub is built, so a later tap sees false and does not write steps that nobody would
    // collect.
    auto building = std::make_shared<bool>(stepByStep);
    // The tab builders below capture this controller and shared records, never this local context,
    // so they can still be called after it is gone.
    UnitManagementHubContext hub;
    hub.InitialTabId = std::string(initialTabId);
    hub.Theme = &UI::UiFactory::SharedTheme();
    // A hub stepped in behind a lobby slide builds no bar: the lobby's own stands over its pages.
    if (!stepByStep)
        hub.BuildPlayerTopBar = [bar = HubTopBar()](Ui::Node& region) {
            Screens::Social::PlayerTopBarView::Build(region, *bar);
        };
    // The three builders are for the units, recommended and backpack panes, in that order.
    hub.Tabs = UnitManagementHubContext::CreateDefaultTabs(
        [this, steps, building](Ui::Node& pane) {
            // Checked again because a pane may be built long after the hub, when the player's
            // runtime could be gone; FormationContext dereferences it without asking.
            if (!context_.Runtime()) return;
            // Filled at the moment the pane is built, so it points at the services of the runtime
            // that is current then.
            TeamFormationScreenContext context = FormationContext();
            if (*building)
                steps->emplace(TeamFormationScreenView::BuildProgressively(pane, std::move(context)));
            else
                TeamFormationScreenView::Build(pane, context);
        },
        [this](Ui::Node& pane) {
            // The same late check as for the units pane: RecommendedContext also needs a runtime.
            if (!context_.Runtime()) return;
            const RecommendedTeamsContext context = RecommendedContext();
            RecommendedTeamsView::Build(&pane, &context);
        },
        [this](Ui::Node& pane) {
            // A hub outliving its runtime gets an empty backpack pane, even when a preview profile
            // is set.
            if (!context_.Runtime()) return;
            BackpackView::Build(
                &pane,
                [this]() -> const Core::Profile::PlayerProfile* {
                    // The view gets a function instead of a profile, so each call finds the
                    // current one. A preview copy wins over the live profile for as long as it is
                    // set; with neither, the answer is null.
                    if (previewBackpackProfile_) return previewBackpackProfile_.get();
                    const PlayerRuntime* runtime = context_.Runtime();
                    return runtime && runtime->playerService ? &runtime->playerService->Profile() : nullptr;
                },
                context_.Definitions().unitsById, [this](const std::string& route) { OpenBackpackItem(route); });
        });
    // The opening tab's builder runs inside this call, which is why the building flag may only be
    // cleared after it.
    UnitManagementHubView::Build(&root, hub);
    *building = false;
    // Moved out of the shared holder, which the units builder keeps a reference to; the caller
    // becomes the owner of the steps.
    return std::move(*steps);
}

// Makes a new record on each call. Callers capture the shared pointer in their bar builder, which
// keeps the record alive for as long as that builder may be called.
std::shared_ptr<const Screens::Social::PlayerTopBarContext> FormationController::HubTopBar() {
    auto bar = std::make_shared<Screens::Social::PlayerTopBarContext>();
    bar->HideCommander = true;
    // The profile pointer is borrowed from the player service. Without a runtime or a service it
    // is simply not set, and the bar's buttons are still wired.
    if (PlayerRuntime* runtime = context_.Runtime(); runtime && runtime->playerService)
        bar->Profile = &runtime->playerService->Profile();
    bar->OpenProfile = [this] { context_.Areas().Community().ShowPlayerProfile(); };
    bar->OpenGold = [this] { context_.Areas().Store().ShowGoldExchange(); };
    bar->OpenDiamonds = [this] { context_.Areas().Store().ShowDiamondStore(); };
    bar->OpenSettings = [this] { context_.ShowSettingsOverlay(); };
    return bar;
}

// Requires a runtime with a player service, since both are dereferenced unchecked; callers test
// the runtime first. Profile, teams and collection are borrowed pointers, so the context must not
// be used past the runtime it was filled from.
TeamFormationScreenContext FormationController::FormationContext() {
    PlayerRuntime& runtime = *context_.Runtime();
    TeamFormationScreenContext context;
    context.BuildTopBar = [bar = HubTopBar()](Ui::Node& root) { Screens::Social::PlayerTopBarView::Build(root, *bar); };
    context.Profile = &runtime.playerService->Profile();
    context.Teams = runtime.teamPresets.get();
    context.Collection = runtime.collectionPresenter.get();
    context.Units = context_.Definitions().allUnits;
    // Tapping a hero leaves the hub for that hero's detail, on the "details" tab.
    context.OpenUnitDetail = [this](std::string_view unitId) {
        context_.Areas().HeroDetail().ShowUnitDetail(unitId, "details");
    };
    // Goes through the same notice as the crew chart and a copied recommendation, so listeners see
    // one kind of event for all three.
    context.TeamChanged = [this] { PublishTeamChanged(); };
    context.ResolveVisual = [this](const Core::Units::UnitDefinition& unit) {
        return context_.Road().ResolveUnitVisual(&unit);
    };
    // A function rather than a fixed id, so that each copy request can carry an id of its own.
    context.CreateRequestId = [] { return Core::Profile::TransactionService::NewId("team-preset-copy"); };
    context.ConfirmCopy = [this](std::string_view source, std::string_view target, std::function<void()> confirm,
                                 std::function<void()> cancel) {
        // Preset names may be the player's own: filled in as they are.
        context_.Screens().ShowConfirmation("複製隊伍",
                                            UI::GameLanguage::Format("確定用「{0}」覆蓋「{1}」？", source, target),
                                            std::move(confirm), std::move(cancel));
    };
    // The answer comes back to this controller, because showing it replaces the hub with a message
    // and then reopens it.
    context.CopyCompleted = [this](const Core::Profile::TransactionResult& result) {
        HandlePresetCopyCompleted(result);
    };
    context.Embedded = true;
    return context;
}

// Success and failure differ only in the title; the text is the service's own. Closing either one
// opens the units tab again, on the page the hub was opened as.
void FormationController::HandlePresetCopyCompleted(const Core::Profile::TransactionResult& result) {
    context_.Screens().ShowMessage(result.Success ? "隊伍已複製" : "無法複製隊伍", result.Message,
                                   [this] { ShowFormationPage(formationReturnPage_, "units"); });
}

// Turns a route string into a screen or a question. Fixed routes are compared whole, while the two
// prefixed ones carry an id after the colon: "unit_shard:dawnwarden" opens the star folio of
// "dawnwarden". A route that matches nothing does nothing.
void FormationController::OpenBackpackItem(std::string_view route) {
    // While match navigation is locked, using an item must not replace the screen.
    if (context_.State().lobbyMatchNavigationLocked) return;
    constexpr std::string_view Amplifier = "choose-chest-amp:";
    constexpr std::string_view Shard = "unit_shard:";
    if (route.starts_with(Amplifier)) {
        // Copied into a string because route is only a view, while the confirm callback below runs
        // after this call has ended.
        const std::string moduleId(route.substr(Amplifier.size()));
        // Tested before the question is shown, so the player is never asked to spend a ticket on a
        // module that cannot be chosen.
        if (!Core::Rewards::AncientChestRules::IsSelectable(moduleId)) return;
        const auto* module = Core::Overclock::OverclockCatalog::Find(moduleId);
        // A module the catalogue does not know is named by its id, so the question always has
        // something to show.
        const std::string prize = module ? module->Name : moduleId;
        context_.Screens().ShowConfirmation(
            "選擇 S 級超級增幅",
            UI::GameLanguage::Format("使用 1 張自選券兌換「{0}」？", UI::GameLanguage::Translate(prize)),
            [this, moduleId] { context_.Areas().Missions().CompleteAncientChest(0, moduleId); },
            [this] { ShowFormationPage(formationReturnPage_, "backpack"); });
    } else if (route == "gacha") {
        // The summon page opens on the hero summon, whichever pool was shown last.
        context_.Areas().Summons().SelectPool(0);
        // Shown after the pool is selected, so the page already opens on that pool.
        context_.Areas().Summons().ShowGacha();
    } else if (route == "legendary" || route == "shards") {
        // These two routes are spelled like the journey's tab ids, so the route itself is passed
        // on as the tab.
        context_.Areas().Growth().ShowGrowthJourneyAt(route);
    } else if (route == "units") {
        ShowFormationPage(formationReturnPage_, "units");
    } else if (route.starts_with(Shard)) {
        context_.Areas().HeroDetail().OpenStarFolio(route.substr(Shard.size()), "constellation", 0);
    }
}

// Opens the crew plan as a screen of its own. All conditions are tested before BeginScreen, so a
// refused call leaves the present screen untouched.
void FormationController::ShowCrewChart(Core::Records::MatchMode mode) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.State().lobbyMatchNavigationLocked) return;
    Ui::Node& root = context_.BeginScreen("CrewChart");
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // Held as a Ref, which reads as empty once the node is destroyed; a plain pointer kept by the
    // callback below could not be tested that way.
    Ui::Ref<Ui::Node> shown = &root;
    // Kept to recognise the player the chart was opened for; below it is only compared, never
    // followed.
    Core::Profile::PlayerService* players = runtime->playerService.get();
    ChartedCrewView::Open(
        root, mode, &players->Profile(), runtime->teamPresets.get(), context_.Definitions().allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); },
        [this, shown, players] {
            // Tells the chart whether it may still act: its root must exist and be the current
            // screen, the same player service must be in place, and navigation must be unlocked.
            // Changing player while the chart is open makes this false, even if the node is still
            // there.
            return shown && context_.Screens().Screen() == shown.Get() && context_.Runtime() &&
                   context_.Runtime()->playerService.get() == players && !context_.State().lobbyMatchNavigationLocked;
        },
        [this] { PublishTeamChanged(); }, [this] { ShowFormationPage(formationReturnPage_, "recommended"); });
}

// Needs a runtime with a player service and team presets, all dereferenced here without a test.
// The service and theme are borrowed.
RecommendedTeamsContext FormationController::RecommendedContext() {
    PlayerRuntime& runtime = *context_.Runtime();
    RecommendedTeamsContext context;
    context.Service = runtime.recommendationService.get();
    context.Units = context_.Definitions().allUnits;
    context.OwnedUnitIds = runtime.playerService->Profile().UnlockedUnits;
    // Presets are offered in the order the service holds them, by id for the copy and by display
    // name for the player.
    for (const Core::Profile::TeamPreset& preset : runtime.teamPresets->Presets())
        context.TargetPresets.emplace_back(preset.PresetId, preset.DisplayName);
    // The active preset is the copy target proposed first. With no active preset the field keeps
    // its default.
    if (const Core::Profile::TeamPreset* active = runtime.teamPresets->ActivePreset())
        context.InitialTargetPresetId = active->PresetId;
    context.Theme = &UI::UiFactory::SharedTheme();
    context.OpenJourney = [this](const std::string& unitId) {
        context_.Areas().Festival().OpenHeroRoutes(unitId, true);
    };
    // The chart opened from this pane is always the Challenge one, and closing it comes back to
    // the "recommended" tab.
    context.OpenChart = [this] { ShowCrewChart(Core::Records::MatchMode::Challenge); };
    context.CreateRequestId = [] { return Core::Profile::TransactionService::NewId("recommendation-copy"); };
    context.ConfirmCopy = [this](const Core::Recommendations::RecommendationCopyPreview& preview,
                                 std::function<void()> commit) {
        // The target's name is looked up when the question is asked, from the runtime of that
        // moment, so a preset renamed since the pane was built shows its new name. If the preset
        // or the runtime is gone, the name stays empty.
        std::string target;
        if (const PlayerRuntime* runtime = context_.Runtime())
            for (const Core::Profile::TeamPreset& preset : runtime->teamPresets->Presets())
                if (preset.PresetId == preview.TargetPresetId()) target = preset.DisplayName;
        // The team's name is translated before it is filled in, while the preset's name goes
        // through the view's own Team wording.
        const std::string message =
            UI::GameLanguage::Format("確定將「{0}」複製到 {1}？", UI::GameLanguage::Translate(preview.TeamName()),
                                     RecommendedTeamsView::Team(target));
        // Confirming only runs the commit; its outcome arrives later through CopyCompleted.
        // Cancelling rebuilds the hub on the same tab.
        context_.Screens().ShowConfirmation("複製推薦編隊", message, std::move(commit),
                                            [this] { ShowFormationPage(formationReturnPage_, "recommended"); });
    };
    context.CopyCompleted = [this](const Core::Recommendations::RecommendationCopyCommitResult& result) {
        HandleRecommendationCopyCompleted(result);
    };
    return context;
}

// Needs a runtime, which is dereferenced unchecked. The look of both previews comes from one
// function, and only the animated flag tells the large one from the card icon.
PersonalizationContext FormationController::BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType) {
    PersonalizationContext context;
    context.Service = context_.Runtime()->cosmeticService.get();
    context.Theme = &UI::UiFactory::SharedTheme();
    // The hero chosen by the last opening of the hub or by the detail page; empty when the hub was
    // opened for no hero.
    context.ApplicableUnitId = context_.Areas().HeroDetail().SelectedDetailUnitId();
    context.InitialType = initialType;
    context.CreateRequestId = [] { return Core::Profile::TransactionService::NewId("cosmetic-equip"); };
    context.RenderLargePreview = [this](Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
        RenderCosmeticPreview(&root, &cosmetic, true);
    };
    context.RenderCardIcon = [this](Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
        RenderCosmeticPreview(&root, &cosmetic, false);
    };
    // The composed ball looks stay cached: they are keyed by the cosmetics they are made of, so an equip
    // is seen by the next resolution, and dropping them would pull looks from under the balls on screen.
    context.EquipCompleted = [this](const Core::Cosmetics::CosmeticTransactionResult& result) {
        // A refused equip changed nothing, so the fields on the road are refreshed only on
        // success.
        if (result.Success) context_.Road().RefreshEquippedBattlefields();
    };
    return context;
}

void FormationController::RenderCosmeticPreview(Ui::Node* root, const Core::Cosmetics::CosmeticDefinition* cosmetic,
                                                bool animated) {
    using Core::Cosmetics::CosmeticType;
    if (!root || !cosmetic) return;
    const auto mode = animated ? Visuals::BallVisualPresentationMode::AnimatedHero
                               : Visuals::BallVisualPresentationMode::StaticThumbnail;
    // Reports whether something was drawn, which lets each branch below return on success and
    // otherwise fall through to the common fallback.
    const auto ball = [&](const Core::Units::BallVisualDefinition* visual) {
        if (!visual) return false;
        Visuals::BallVisualView::Create(*root, visual, mode);
        return true;
    };
    // Matched by id ahead of the type tests, because this entry shows a hero's default look and
    // not one found through its asset reference.
    if (cosmetic->CosmeticId == "UnitFrame_NativeArtwork") {
        // No frame: the hero as it comes.
        const auto& units = context_.Definitions().unitsById;
        auto it = units.find(context_.Areas().HeroDetail().SelectedDetailUnitId());
        // With no hero selected, or one missing from the catalogue, "dawnwarden" stands in. The
        // result is tested again below, as that entry may be absent too.
        if (it == units.end() || !it->second) it = units.find("dawnwarden");
        if (it != units.end() && it->second && ball(it->second->DefaultVisual())) return;
    } else if (cosmetic->Type == CosmeticType::UnitFrame || cosmetic->Type == CosmeticType::UnitAppearance ||
               cosmetic->Type == CosmeticType::ChromaticEffect) {
        // An asset that resolves to no ball falls through to the fallback at the end.
        if (ball(context_.Road().ResolveBallVisual(cosmetic->AssetReference))) return;
    } else if (cosmetic->Type == CosmeticType::BattlefieldSkin || cosmetic->Type == CosmeticType::BattleIntro ||
               cosmetic->AssetReference == Visuals::BattlefieldVisualDefinition::DefaultPath) {
        auto& road = context_.Road();
        // Skins and intros resolve their own asset. A cosmetic of another type gets here only by
        // carrying the default battlefield path, and is shown as the field resolved for the
        // BattlefieldSkin type.
        const Visuals::BattlefieldVisualDefinition* field =
            cosmetic->Type == CosmeticType::BattlefieldSkin || cosmetic->Type == CosmeticType::BattleIntro
                ? road.ResolveBattlefieldVisual(cosmetic->AssetReference, cosmetic->Type)
                : road.ResolveBattlefieldVisualByType(CosmeticType::BattlefieldSkin);
        // The sprite is checked before rendering, so a definition without a picture goes to the
        // default drawing.
        if (field && road.BattlefieldSprite(field->Background())) {
            road.RenderBattlefieldPreview(root, field);
            return;
        }
        // A battlefield whose picture does not ship: the screen's crystal stands for it.
        PersonalizationView::BuildDefaultPreview(*root, *cosmetic);
        // Returns here so that a battlefield cosmetic is never shown as a ball.
        return;
    }
    // Reached by hero cosmetics whose look was not found and by every type not handled above.
    if (ball(context_.Road().ResolveBallVisualFallback())) return;
    PersonalizationView::BuildDefaultPreview(*root, *cosmetic);
}

// Announces one team change for the current player. Without a runtime or an event channel the
// change is simply not announced, so callers need no test of their own.
void FormationController::PublishTeamChanged() {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->gameEvents) return;
    Core::Missions::GameEvent notice;
    notice.Type = Core::Missions::GameEventType::TeamChanged;
    notice.PlayerId = runtime->playerId;
    notice.Amount = 1;
    runtime->gameEvents->Publish(notice);
}

// Answers a recommendation copy. The change is published before the message, so listeners have it
// by the time the player can reopen the hub; a failed copy publishes nothing.
void FormationController::HandleRecommendationCopyCompleted(
    const Core::Recommendations::RecommendationCopyCommitResult& result) {
    // Reads the return page when the message closes, not when it is made. Both outcomes share it.
    auto reopen = [this] { ShowFormationPage(formationReturnPage_, "recommended"); };
    if (result.Success) {
        PublishTeamChanged();
        context_.Screens().ShowMessage("編隊已複製", "編隊已儲存，可到英雄資訊查看。", reopen);
    } else {
        // The service's own wording is for the logs.
        context_.Screens().ShowMessage("無法複製編隊", "隊伍或收藏已變更，請重新確認。", reopen);
    }
}

} // namespace Pelloran::Shell
