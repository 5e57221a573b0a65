// The host's side of the hero hub on the collection page: the openers, the contexts of its
// recommended teams and personalization panes, and the handlers of their copy and equip answers.
#include <string>
#include <utility>

#include "core/missions/game_event.h"
#include "core/profile/transaction_service.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Screens::Collection::PersonalizationContext;
using Screens::Collection::PersonalizationView;
using Screens::Collection::RecommendedTargetPreset;
using Screens::Collection::RecommendedTeamsContext;
using Screens::Collection::RecommendedTeamsView;
using Screens::Collection::UnitManagementHubContext;
using Screens::Collection::UnitManagementHubView;
using Screens::Collection::UnitManagementTabDefinition;
using Screens::Lobby::LobbyPage;

void PelloranApp::ShowCollection() { ShowFormationPage(LobbyPage::Collection, "units"); }

void PelloranApp::ShowFormationPage(LobbyPage page, std::string_view initialTabId, std::string_view unitCosmeticId) {
    selectedDetailUnitId_ = std::string(unitCosmeticId);
    formationReturnPage_ = page == LobbyPage::Team ? LobbyPage::Team : LobbyPage::Collection;
    Ui::Node& root = BeginScreen(ScreenModel::LobbyRootName(LobbyPage::Collection));
    if (state_.resumedLobbyPage) {
        std::vector<UnitManagementHubView*> hubs;
        root.GetComponentsInChildren(hubs, true);
        if (!hubs.empty()) hubs.front()->SelectTab(initialTabId);
    } else {
        formationTab_ = std::string(initialTabId);
        BuildPageFrame(LobbyPage::Collection, root);
        formationTab_ = "units";
    }
    ConfigureLobbyPage(LobbyPage::Collection);
}

void PelloranApp::BuildFormationHub(Ui::Node& root, std::string_view initialTabId) {
    if (!runtime_) return;
    UnitManagementHubContext hub;
    hub.InitialTabId = std::string(initialTabId);
    // The cosmetics the player holds are what the backpack offers.
    hub.Tabs = {
        UnitManagementTabDefinition("recommended", "推薦編隊",
                                    [this](Ui::Node& pane) {
                                        const RecommendedTeamsContext context = RecommendedContext();
                                        RecommendedTeamsView::Build(&pane, &context);
                                    }),
        UnitManagementTabDefinition("backpack", "背包",
                                    [this](Ui::Node& pane) {
                                        const PersonalizationContext context =
                                            BuildPersonalizationContext(Core::Cosmetics::CosmeticType::UnitFrame);
                                        PersonalizationView::Build(&pane, &context);
                                    }),
    };
    UnitManagementHubView::Build(&root, hub);
}

RecommendedTeamsContext PelloranApp::RecommendedContext() {
    RecommendedTeamsContext context;
    context.Service = runtime_->recommendationService.get();
    context.Units = definitions_.allUnits;
    context.OwnedUnitIds = runtime_->playerService->Profile().UnlockedUnits;
    for (const Core::Profile::TeamPreset& preset : runtime_->teamPresets->Presets())
        context.TargetPresets.emplace_back(preset.PresetId, preset.DisplayName);
    if (const Core::Profile::TeamPreset* active = runtime_->teamPresets->ActivePreset())
        context.InitialTargetPresetId = active->PresetId;
    context.Theme = &UI::UiFactory::SharedTheme();
    context.CreateRequestId = [] { return Core::Economy::TransactionService::NewId("recommendation-copy"); };
    context.ConfirmCopy = [this](const Core::Recommendations::RecommendationCopyPreview& preview,
                                 std::function<void()> commit) {
        std::string target;
        if (runtime_)
            for (const Core::Profile::TeamPreset& preset : runtime_->teamPresets->Presets())
                if (preset.PresetId == preview.TargetPresetId()) target = preset.DisplayName;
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

PersonalizationContext PelloranApp::BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType) {
    PersonalizationContext context;
    context.Service = runtime_->cosmeticService.get();
    context.Theme = &UI::UiFactory::SharedTheme();
    context.ApplicableUnitId = selectedDetailUnitId_;
    context.InitialType = initialType;
    context.CreateRequestId = [] { return Core::Economy::TransactionService::NewId("cosmetic-equip"); };
    context.RenderLargePreview = [this](Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
        RenderCosmeticPreview(root, cosmetic);
    };
    context.RenderCardIcon = context.RenderLargePreview;
    return context;
}

void PelloranApp::RenderCosmeticPreview(Ui::Node& root, const Core::Cosmetics::CosmeticDefinition& cosmetic) {
    using Core::Cosmetics::CosmeticType;
    // The ball looks are drawn as the ball they put on; the rest, and any look without art, as the
    // screen's own crystal.
    std::string look;
    if (cosmetic.CosmeticId == "UnitFrame_NativeArtwork")
        look = selectedDetailUnitId_.empty() ? "dawnwarden" : selectedDetailUnitId_;
    else if ((cosmetic.Type == CosmeticType::UnitFrame || cosmetic.Type == CosmeticType::UnitAppearance ||
              cosmetic.Type == CosmeticType::ChromaticEffect) &&
             cosmetic.AssetReference.starts_with(Visuals::HeroBallVisuals::Prefix))
        look = cosmetic.AssetReference.substr(Visuals::HeroBallVisuals::Prefix.size());
    if (UI::IHeroThumbnailSource* source = UI::HeroThumbnails::Current(); source && !look.empty()) {
        Ui::Node& square = UI::StarCourtArt::Square(root, "CosmeticBall", 0.04f, 0.04f, 0.96f, 0.96f);
        if (source->Build(square, "Thumbnail", look, {0, 0}, {1, 1})) return;
        if (Ui::Node* bounds = square.Parent()) bounds->DestroyImmediate();
    }
    PersonalizationView::BuildDefaultPreview(root, cosmetic);
}

void PelloranApp::PublishTeamChanged() {
    if (!runtime_ || !runtime_->gameEvents) return;
    Core::Missions::GameEvent notice;
    notice.Type = Core::Missions::GameEventType::TeamChanged;
    notice.PlayerId = runtime_->playerId;
    notice.Amount = 1;
    runtime_->gameEvents->Publish(notice);
}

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
