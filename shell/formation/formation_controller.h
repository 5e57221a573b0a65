#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/profile/transaction_result.h"
#include "core/records/match_mode.h"
#include "platform/canvas/node.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/lobby/lobby_page.h"
#include "shell/context/area_context.h"

namespace Pelloran::Screens::Social {
struct PlayerTopBarContext;
}

namespace Pelloran::Shell {

// Owns the hero hub, the formation and the recommended teams.
class FormationController final : public IFormationArea {
public:
    static constexpr std::string_view TeamUpgradeScreenName = "TeamUpgradeScreen";

    explicit FormationController(IAreaContext& context) : context_(context) {}
    FormationController(const FormationController&) = delete;
    FormationController& operator=(const FormationController&) = delete;

    // The hero hub on the collection page, on a tab; the openers clear the hero the hub was opened for.
    void ShowCollection() override;
    void ShowTeamUpgrade() override;
    void ShowFormationPage(Screens::Lobby::LobbyPage page, std::string_view initialTabId,
                           std::string_view unitCosmeticId = {}) override;
    // Step by step, with the units tab first, it answers the formation screen's remaining steps.
    std::optional<Screens::Collection::TeamFormationBuildSteps>
    BuildFormationHub(Platform::Canvas::Node& root, std::string_view initialTabId, bool stepByStep = false) override;
    Screens::Collection::TeamFormationScreenContext FormationContext();
    // The hero hub's and the formation's commander bar: the settings button only, one record for both.
    std::shared_ptr<const Screens::Social::PlayerTopBarContext> HubTopBar();
    void HandlePresetCopyCompleted(const Core::Profile::TransactionResult& result);
    // What a backpack slot's use asks for.
    void OpenBackpackItem(std::string_view route);
    // The crew plan page for a mode, from the recommended teams and the battle advice.
    void ShowCrewChart(Core::Records::MatchMode mode) override;
    void UseStockedBackpack(std::shared_ptr<Core::Profile::PlayerProfile> profile) override {
        previewBackpackProfile_ = std::move(profile);
    }
    Screens::Lobby::LobbyPage FormationReturnPage() const override { return formationReturnPage_; }
    void SetFormationReturnPage(Screens::Lobby::LobbyPage page) override { formationReturnPage_ = page; }
    Screens::Collection::RecommendedTeamsContext RecommendedContext();
    Screens::Collection::PersonalizationContext
    BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType) override;
    // A cosmetic drawn into a rectangle: the ball it puts on (animated for the large preview), else the
    // screen's fallback drawing.
    void RenderCosmeticPreview(Platform::Canvas::Node* root, const Core::Cosmetics::CosmeticDefinition* cosmetic,
                               bool animated);
    void PublishTeamChanged();
    void HandleRecommendationCopyCompleted(const Core::Recommendations::RecommendationCopyCommitResult& result);

private:
    IAreaContext& context_;
    // The page the hero hub was opened as.
    Screens::Lobby::LobbyPage formationReturnPage_ = Screens::Lobby::LobbyPage::Collection;
    // The capture route "backpack-stocked"'s copy of the profile, which its backpack shows.
    std::shared_ptr<Core::Profile::PlayerProfile> previewBackpackProfile_;
};

} // namespace Pelloran::Shell
