// The host's side of the hero hub on the collection page: the openers, the contexts of its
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
#include "shell/host/pelloran_app.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/battlefield_visual_definition.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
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

// The public way in from elsewhere: the hero hub on its units tab, with Collection as the page
// later handlers return to.
void PelloranApp::ShowCollection() { ShowFormationPage(LobbyPage::Collection, "units"); }

// Opens the hub on the wanted tab. The handlers below call it again with formationReturnPage_ once
// a dialogue ends, so the player lands back on the page and tab the action began from.
void PelloranApp::ShowFormationPage(LobbyPage page, std::string_view initialTabId, std::string_view unitCosmeticId) {
    // Overwritten on each opening. BuildPersonalizationContext and RenderCosmeticPreview read it
    // later, so a caller that wants a certain hero in the previews must pass its id here.
    selectedDetailUnitId_ = std::string(unitCosmeticId);
    // Anything but Team counts as Collection, so passing formationReturnPage_ back in leaves it as
    // it was.
    formationReturnPage_ = page == LobbyPage::Team ? LobbyPage::Team : LobbyPage::Collection;
    Ui::Node& root = BeginScreen(ScreenModel::LobbyRootName(LobbyPage::Collection));
    // A resumed page already has its hub, so only the tab is switched on it. The search includes
    // inactive nodes, which the true asks for, and the first hub found is used.
    if (state_.resumedLobbyPage) {
        std::vector<UnitManagementHubView*> hubs;
        root.GetComponentsInChildren(hubs, true);
        if (!hubs.empty()) hubs.front()->SelectTab(initialTabId);
    } else {
        // The requested tab is handed over through formationTab_ just for the BuildPageFrame call.
        // It goes back to "units" right after, so this request does not stick to a later build.
        formationTab_ = std::string(initialTabId);
        BuildPageFrame(LobbyPage::Collection, root);
        formationTab_ = "units";
    }
    ConfigureLobbyPage(LobbyPage::Collection);
}

// Builds the hub with its three panes. The return value holds the remaining steps of the units
// pane only if stepByStep was set and that pane was built before this call ended; otherwise it is
// empty, as it is without a runtime.
std::optional<TeamFormationBuildSteps> PelloranApp::BuildFormationHub(Ui::Node& root, std::string_view initialTabId,
                                                                      bool stepByStep) {
    if (!runtime_) return std::nullopt;
    // Only a units pane built inside this call is stepped: a later first tap on the tab builds it whole.
    auto steps = std::make_shared<std::optional<TeamFormationBuildSteps>>();
    // Shared rather than local, like steps, because the hub keeps the pane builder and may run it
    // after this function has returned. Clearing the flag once Build is done is what turns later
    // runs into whole builds.
    auto building = std::make_shared<bool>(stepByStep);
    UnitManagementHubContext hub;
    hub.InitialTabId = std::string(initialTabId);
    hub.Theme = &UI::UiFactory::SharedTheme();
    // The lobby's own top bar stands over every page, so the hub builds none.
    hub.Tabs = UnitManagementHubContext::CreateDefaultTabs(
        [this, steps, building](Ui::Node& pane) {
            // Checked again in each pane builder, since a builder can run long after the check at
            // the top, when the runtime may be gone.
            if (!runtime_) return;
            TeamFormationScreenContext context = FormationContext();
            if (*building)
                steps->emplace(TeamFormationScreenView::BuildProgressively(pane, std::move(context)));
            else
                TeamFormationScreenView::Build(pane, context);
        },
        [this](Ui::Node& pane) {
            if (!runtime_) return;
            const RecommendedTeamsContext context = RecommendedContext();
            RecommendedTeamsView::Build(&pane, &context);
        },
        [this](Ui::Node& pane) {
            if (!runtime_) return;
            BackpackView::Build(
                &pane,
                [this]() -> const Core::Profile::PlayerProfile* {
                    // A preview profile takes precedence over the player's own. The view receives
                    // a function instead of a pointer, so each call finds the profile that applies
                    // at that moment, or null when there is no player service.
                    if (previewBackpackProfile_) return previewBackpackProfile_.get();
                    return runtime_ && runtime_->playerService ? &runtime_->playerService->Profile() : nullptr;
                },
                definitions_.unitsById, [this](const std::string& route) { OpenBackpackItem(route); });
        });
    // The units builder may run inside this call and fill steps, so the flag may only be cleared,
    // and steps only read, after it.
    UnitManagementHubView::Build(&root, hub);
    *building = false;
    return std::move(*steps);
}

// Gathers what the units pane needs. The runtime and its player service must exist, because both
// are dereferenced here without a test.
TeamFormationScreenContext PelloranApp::FormationContext() {
    TeamFormationScreenContext context;
    // Profile, Teams and Collection are borrowed: the runtime keeps ownership, so the context must
    // not be used beyond its lifetime.
    context.Profile = &runtime_->playerService->Profile();
    context.Teams = runtime_->teamPresets.get();
    context.Collection = runtime_->collectionPresenter.get();
    context.Units = definitions_.allUnits;
    context.OpenUnitDetail = [this](std::string_view unitId) {
        Areas().HeroDetail().ShowUnitDetail(unitId, "details");
    };
    context.TeamChanged = [this] { PublishTeamChanged(); };
    context.ResolveVisual = [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(unit); };
    context.CreateRequestId = [] { return Core::Economy::TransactionService::NewId("team-preset-copy"); };
    // Both continuations come from the view and go to the dialogue untouched. The recommended
    // teams pane differs: it supplies only the commit, and its cancel reopens the page.
    context.ConfirmCopy = [this](std::string_view source, std::string_view target, std::function<void()> confirm,
                                 std::function<void()> cancel) {
        // Preset names may be the player's own: filled in as they are.
        screens_.ShowConfirmation("複製隊伍", UI::GameLanguage::Format("確定用「{0}」覆蓋「{1}」？", source, target),
                                  std::move(confirm), std::move(cancel));
    };
    context.CopyCompleted = [this](const Core::Economy::TransactionResult& result) {
        HandlePresetCopyCompleted(result);
    };
    context.Embedded = true;
    return context;
}

// Success and failure differ only in the title. The message is the result's own, and closing it
// leads back to the units tab either way.
void PelloranApp::HandlePresetCopyCompleted(const Core::Economy::TransactionResult& result) {
    ShowMessage(result.Success ? "隊伍已複製" : "無法複製隊伍", result.Message,
                [this] { ShowFormationPage(formationReturnPage_, "units"); });
}

// Routes are either fixed words or a prefix followed by an id; one that matches nothing does
// nothing. "unit_shard:dawnwarden", for example, loses its 11-character prefix and opens the folio
// of "dawnwarden".
void PelloranApp::OpenBackpackItem(std::string_view route) {
    if (state_.lobbyMatchNavigationLocked) return;
    constexpr std::string_view Amplifier = "choose-chest-amp:";
    constexpr std::string_view Shard = "unit_shard:";
    if (route.starts_with(Amplifier)) {
        // An owning copy, because the confirm callback runs after this function has returned, when
        // the text behind the route view may no longer exist.
        const std::string moduleId(route.substr(Amplifier.size()));
        // An id the chest rules do not offer ends here, before the player is asked to spend a
        // ticket on it.
        if (!Core::Rewards::AncientChestRules::IsSelectable(moduleId)) return;
        const auto* module = Core::Overclock::OverclockCatalog::Find(moduleId);
        // A module absent from the catalog is shown by its id, so the question still names
        // something.
        const std::string prize = module ? module->Name : moduleId;
        // Nothing is exchanged until the player confirms. Cancelling reopens the backpack tab.
        screens_.ShowConfirmation(
            "選擇 S 級超級增幅",
            UI::GameLanguage::Format("使用 1 張自選券兌換「{0}」？", UI::GameLanguage::Translate(prize)),
            [this, moduleId] { Areas().Missions().CompleteAncientChest(0, moduleId); },
            [this] { ShowFormationPage(formationReturnPage_, "backpack"); });
    } else if (route == "gacha") {
        // The summon page opens on the hero summon, whichever pool was shown last.
        state_.selectedOverclockPool = 0;
        Areas().Summons().ShowGacha();
    } else if (route == "legendary" || route == "shards") {
        // The route word doubles as the tab id: "shards" opens the journey on its "shards" tab. A
        // new route sharing this branch must therefore also be a tab of that page.
        Areas().Growth().ShowGrowthJourneyAt(route);
    } else if (route == "units") {
        ShowFormationPage(formationReturnPage_, "units");
    } else if (route.starts_with(Shard)) {
        Areas().HeroDetail().OpenStarFolio(route.substr(Shard.size()), "constellation", 0);
    }
}

// Opens the crew chart for a mode. It is reached from the recommended teams pane, and its way back
// leads to that tab.
void PelloranApp::ShowCrewChart(Core::Match::MatchMode mode) {
    if (!runtime_ || !runtime_->playerService || state_.lobbyMatchNavigationLocked) return;
    Ui::Node& root = BeginScreen("CrewChart");
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    Ui::Ref<Ui::Node> shown = &root;
    // Kept as the identity of the player at opening. The check below only compares this pointer
    // with the current service, so a replaced service is noticed without touching the old one.
    Core::Profile::PlayerService* players = runtime_->playerService.get();
    ChartedCrewView::Open(
        root, mode, &players->Profile(), runtime_->teamPresets.get(), definitions_.allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(unit); },
        [this, shown, players] {
            // Holds only while the chart's node is alive and is the screen, the same player
            // service is running and navigation is not locked. The order matters: shown and
            // runtime_ are tested before they are used.
            return shown && screens_.Screen() == shown.Get() && runtime_ && runtime_->playerService.get() == players &&
                   !state_.lobbyMatchNavigationLocked;
        },
        [this] { PublishTeamChanged(); }, [this] { ShowFormationPage(formationReturnPage_, "recommended"); });
}

// Gathers what the recommended teams pane needs. As with FormationContext, the runtime and its
// player service must already exist.
RecommendedTeamsContext PelloranApp::RecommendedContext() {
    RecommendedTeamsContext context;
    context.Service = runtime_->recommendationService.get();
    context.Units = definitions_.allUnits;
    context.OwnedUnitIds = runtime_->playerService->Profile().UnlockedUnits;
    // Each preset becomes a possible copy target, identified by its id; the display name is only
    // for showing.
    for (const Core::Profile::TeamPreset& preset : runtime_->teamPresets->Presets())
        context.TargetPresets.emplace_back(preset.PresetId, preset.DisplayName);
    // The active preset is preselected. Without one, the field keeps its default value.
    if (const Core::Profile::TeamPreset* active = runtime_->teamPresets->ActivePreset())
        context.InitialTargetPresetId = active->PresetId;
    context.Theme = &UI::UiFactory::SharedTheme();
    context.OpenJourney = [this](const std::string& unitId) { Areas().Festival().OpenHeroRoutes(unitId, true); };
    context.OpenChart = [this] { ShowCrewChart(Core::Match::MatchMode::Challenge); };
    context.CreateRequestId = [] { return Core::Economy::TransactionService::NewId("recommendation-copy"); };
    context.ConfirmCopy = [this](const Core::Recommendations::RecommendationCopyPreview& preview,
                                 std::function<void()> commit) {
        // The name is looked up by id when the question is asked, so a preset renamed since the
        // pane was built appears under its present name. If no preset matches, target stays empty.
        std::string target;
        if (runtime_)
            for (const Core::Profile::TeamPreset& preset : runtime_->teamPresets->Presets())
                if (preset.PresetId == preview.TargetPresetId()) target = preset.DisplayName;
        // The recommended team's name goes through translation. The target goes through Team
        // instead, since it can be a name the player typed.
        const std::string message =
            UI::GameLanguage::Format("確定將「{0}」複製到 {1}？", UI::GameLanguage::Translate(preview.TeamName()),
                                     RecommendedTeamsView::Team(target));
        screens_.ShowConfirmation("複製推薦編隊", message, std::move(commit),
                                  [this] { ShowFormationPage(formationReturnPage_, "recommended"); });
    };
    context.CopyCompleted = [this](const Core::Recommendations::RecommendationCopyCommitResult& result) {
        HandleRecommendationCopyCompleted(result);
    };
    return context;
}

// Gathers what the personalization pane needs for the hero chosen at the last page opening. The
// runtime must exist.
PersonalizationContext PelloranApp::BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType) {
    PersonalizationContext context;
    context.Service = runtime_->cosmeticService.get();
    context.Theme = &UI::UiFactory::SharedTheme();
    context.ApplicableUnitId = selectedDetailUnitId_;
    context.InitialType = initialType;
    context.CreateRequestId = [] { return Core::Economy::TransactionService::NewId("cosmetic-equip"); };
    // The large preview and the card icon share one renderer; the flag alone decides between the
    // animated hero and the still thumbnail.
    context.RenderLargePreview = [this](Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
        RenderCosmeticPreview(&root, &cosmetic, true);
    };
    context.RenderCardIcon = [this](Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
        RenderCosmeticPreview(&root, &cosmetic, false);
    };
    // No EquipCompleted: the composed ball looks are cached under the cosmetics they are made of, so an
    // equip is seen by the next resolution without a reset, and dropping the cache would pull looks from
    // under the balls still on screen. Battle backgrounds do not follow the cosmetics yet.
    return context;
}

// Tries drawings from the most specific to the most general. A frame whose asset resolves to
// nothing falls through to the fallback ball, and if that is missing too, to the default preview,
// so the node is not left without a drawing attempt.
void PelloranApp::RenderCosmeticPreview(Ui::Node* root, const Core::Cosmetics::CosmeticDefinition* cosmetic,
                                        bool animated) {
    using Core::Cosmetics::CosmeticType;
    if (!root || !cosmetic) return;
    const auto mode = animated ? Visuals::BallVisualPresentationMode::AnimatedHero
                               : Visuals::BallVisualPresentationMode::StaticThumbnail;
    // Returns whether a ball was created, which lets each branch stop on success and fall through
    // on null.
    const auto ball = [&](const Visuals::BallVisualDefinition* visual) {
        if (!visual) return false;
        Visuals::BallVisualView::Create(*root, visual, mode);
        return true;
    };
    // Tested by id ahead of the type checks, so this entry shows the hero's own visual and is not
    // resolved through an asset reference.
    if (cosmetic->CosmeticId == "UnitFrame_NativeArtwork") {
        // No frame: the hero as it comes.
        auto it = definitions_.unitsById.find(selectedDetailUnitId_);
        // An unknown id, an empty selection or a null entry gives way to "dawnwarden". If that
        // hero is missing as well, the general fallback further down takes over.
        if (it == definitions_.unitsById.end() || !it->second) it = definitions_.unitsById.find("dawnwarden");
        if (it != definitions_.unitsById.end() && it->second && ball(it->second->DefaultVisual())) return;
    } else if (cosmetic->Type == CosmeticType::UnitFrame || cosmetic->Type == CosmeticType::UnitAppearance ||
               cosmetic->Type == CosmeticType::ChromaticEffect) {
        if (ball(road_.ResolveBallVisual(cosmetic->AssetReference))) return;
    } else if (cosmetic->Type == CosmeticType::BattlefieldSkin || cosmetic->Type == CosmeticType::BattleIntro ||
               cosmetic->AssetReference == Visuals::BattlefieldVisualDefinition::DefaultPath) {
        // Battlefields have no preview drawing of their own yet: the screen's crystal stands for them.
        PersonalizationView::BuildDefaultPreview(*root, *cosmetic);
        return;
    }
    // Reached by types without a branch of their own and by those whose visual could not be found.
    if (ball(road_.ResolveBallVisualFallback())) return;
    PersonalizationView::BuildDefaultPreview(*root, *cosmetic);
}

// Announces one team change to the missions side. The units pane, the crew chart and a successful
// recommendation copy all report through here; without a runtime or event channel the notice is
// dropped.
void PelloranApp::PublishTeamChanged() {
    if (!runtime_ || !runtime_->gameEvents) return;
    Core::Missions::GameEvent notice;
    notice.Type = Core::Missions::GameEventType::TeamChanged;
    notice.PlayerId = runtime_->playerId;
    notice.Amount = 1;
    runtime_->gameEvents->Publish(notice);
}

// The team change is published only on success, and before the message, so it does not depend on
// the player closing the dialogue. Both outcomes lead back to the recommended tab.
void PelloranApp::HandleRecommendationCopyCompleted(
    const Core::Recommendations::RecommendationCopyCommitResult& result) {
    auto reopen = [this] { ShowFormationPage(formationReturnPage_, "recommended"); };
    if (result.Success) {
        PublishTeamChanged();
        ShowMessage("編隊已複製", "編隊已儲存，可到英雄資訊查看。", reopen);
    } else {
        // The service's own wording is for the logs.
        ShowMessage("無法複製編隊", "隊伍或收藏已變更，請重新確認。", reopen);
    }
}

} // namespace Pelloran::Shell
