// The hero hub through the host: the collection page opens on its recommended teams, a confirmed
// copy writes the active preset and tells the missions once, a refused one tells them nothing, and
// either message reopens the hub on the tab it came from; the backpack equips a look for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/missions/game_event.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {
namespace {

using Platform::Ui::Node;
using Screens::Collection::UnitManagementHubView;
using Screens::Lobby::LobbyPage;

class FormationHubTest : public Testing::AppBootTest {
protected:
    void SetUp() override { Boot({.FolderPrefix = "pelloran-hub"}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Node* Canvas() const { return app->Canvas(); }
    Node* At(std::string_view name) const { return Canvas()->FindDescendant(name, false); }
    void Press(std::string_view name, std::string_view within = {}) {
        Node* scope = within.empty() ? Canvas() : At(within);
        ASSERT_NE(scope, nullptr) << within;
        Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Platform::Ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name;
        button->OnClick().Raise();
        // A question leaves with its exit motion before its answer runs.
        Frames(20);
    }
    std::string TextOf(std::string_view name) const {
        Node* node = At(name);
        auto* text = node ? node->GetComponent<Platform::Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // A text of the open message.
    std::string MessageText(std::string_view name) const {
        Node* modal = At("MessageModal");
        Node* node = modal ? modal->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    UnitManagementHubView* Hub() const {
        std::vector<UnitManagementHubView*> hubs;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(hubs, false);
        return hubs.empty() ? nullptr : hubs.front();
    }
    // Every hero of the starter team owned, so that its copy can go.
    void OwnTheStarters() {
        auto& owned = app->Runtime()->playerService->Profile().UnlockedUnits;
        for (const char* id : {"flare", "frost", "volt", "void", "ruzezire"})
            if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.emplace_back(id);
    }
    int TeamChanges() {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const Core::Missions::GameEvent& e) {
            return e.Type == Core::Missions::GameEventType::TeamChanged;
        }));
    }
    std::vector<Core::Missions::GameEvent> events;
};

TEST_F(FormationHubTest, TheCollectionPageOpensOnTheRecommendedTeams) {
    app->NavigateLobbyPage(LobbyPage::Collection);
    Frames(20);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "CollectionScreen");
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
    EXPECT_NE(At("RecommendedTeam_starter-balance"), nullptr);
    Press("HubTab_backpack");
    EXPECT_EQ(Hub()->SelectedTabId(), "backpack");
    EXPECT_NE(At("PersonalizationPanel"), nullptr);
}

TEST_F(FormationHubTest, AConfirmedCopyWritesTheActivePresetAndIsAnnouncedOnce) {
    OwnTheStarters();
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    app->ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Press("CopyRecommended_starter-balance");
    ASSERT_NE(At("ConfirmationModal"), nullptr);
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TeamChanges(), 1);
    const auto* active = app->Runtime()->teamPresets->ActivePreset();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->UnitIds, (std::vector<std::string>{"flare", "frost", "volt", "void", "ruzezire"}));
    EXPECT_EQ(MessageText("Title"), "編隊已複製");

    // Closing the message rebuilds the hub on the tab the copy came from.
    Press("Close", "MessageModal");
    Frames(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
    EXPECT_EQ(TeamChanges(), 1);
}

TEST_F(FormationHubTest, ARefusedCopyIsReportedAndAnnouncesNothing) {
    OwnTheStarters();
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    app->ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Press("CopyRecommended_starter-balance");
    // The heroes go while the player reads the question.
    app->Runtime()->playerService->Profile().UnlockedUnits.clear();
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TeamChanges(), 0);
    EXPECT_EQ(MessageText("Title"), "無法複製編隊");
    EXPECT_EQ(MessageText("Message"), "隊伍或收藏已變更，請重新確認。");
}

TEST_F(FormationHubTest, TheBackpackEquipsAnOwnedLookInTheProfile) {
    app->ShowFormationPage(LobbyPage::Collection, "backpack");
    Frames(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "backpack");
    Press("CosmeticCard_UnitFrame_MoonSilverCircuit");
    Press("EquipPreviewedCosmetic");
    EXPECT_EQ(app->Runtime()->cosmeticProfileStore->EquippedCosmeticId(Core::Cosmetics::CosmeticType::UnitFrame),
              "UnitFrame_MoonSilverCircuit");
    EXPECT_EQ(TextOf("CosmeticFeedback"), "造型已裝備");
}

} // namespace
} // namespace Pelloran::Shell
