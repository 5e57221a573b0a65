// The ancient chests on a device profile and the top-up page without a game server: the chest
// dialogue's progress and one opening of every waiting chest, the stale dialogue refused, and the
// wire records' request ids, routes and the granted-item list of a server claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "shell/host/pelloran_app.h"
#include "shell/missions/reward_claims.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/ui/language/translation_checks.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Profile::PlayerProfile;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Canvas::Node;

// Checks the reward helpers on plain values first, then the chest dialogue and the top-up page in
// an app booted without a connection. The helpers turn the difference of two profiles into a list
// of grants, build request ids and routes, and put chest prizes into words for the selected
// language. The flow tests set the profile directly, act through the mission controller and read
// the outcome from the profile and the message modal. The selected language is shared by the whole
// process, so a test that changes it has to put the source language back.
TEST(RewardClaims, AServerGrantListsTheDiamondsHeroesItemsAndModulesItAdded) {
    PlayerProfile local;
    local.Currencies.Gold = 1000;
    local.Currencies.Diamonds = 50;
    local.UnlockedUnits = {"frost"};
    local.Inventory = {{"unit_shard:frost", 3}, {"gacha_ticket", 2}};
    PlayerProfile granted = local;
    granted.Currencies.Gold = 3500;
    granted.Currencies.Diamonds = 50;
    granted.UnlockedUnits = {"frost", "dawnray"};
    granted.Inventory = {{"unit_shard:frost", 8}, {"gacha_ticket", 2}, {"unit_shard_choice", 15}, {"random-amp-s", 1}};
    granted.Overclock.Inventory = {{"amp-s-1", 2}};

    const std::vector<RewardDefinition> expected = {
        {RewardType::Unit, 1, "dawnray"},      {RewardType::UnitShard, 5, "frost"}, {RewardType::UnitShardChoice, 15},
        {RewardType::Item, 1, "random-amp-s"}, {RewardType::Item, 2, "amp-s-1"},
    };
    EXPECT_EQ(RewardClaims::GrantedItems(local, granted), expected)
        << "gold the device earned between syncs is no grant; an unchanged balance lists nothing";
    granted.Currencies.Diamonds = 80;
    const std::vector<RewardDefinition> withDiamonds = RewardClaims::GrantedItems(local, granted);
    ASSERT_FALSE(withDiamonds.empty());
    EXPECT_EQ(withDiamonds.front(), (RewardDefinition{RewardType::Diamond, 30}));
}

TEST(RewardClaims, RequestIdsAndRoutesAreStableAndEscaped) {
    PlayerProfile profile;
    profile.AncientChestsClaimed = 7;
    profile.Inventory = {{"s_amplifier_choice", 2}};
    // The number is the claimed total after opening: 7 already claimed and 5 more make 12, so the
    // same opening repeats its id and a later one does not.
    EXPECT_EQ(RewardClaims::ChestRequestId(profile, 5, std::nullopt), "ancient-open-12");
    // Choosing a module uses the claimed total, the number of choice items held and the module's
    // id: 7, 2 and amp-s-1. Using up a choice item changes the count, and with it the next id.
    EXPECT_EQ(RewardClaims::ChestRequestId(profile, 0, std::string("amp-s-1")), "ancient-select-7-2-amp-s-1");
    EXPECT_EQ(RewardClaims::ProgressRequestId("recharge-40", 9), "progress-recharge-40-9")
        << "a retry at the same revision repeats the id";
    // Each part is percent-encoded by itself: a space becomes %20 and a slash %2F, while dots
    // stay. Neither part can then add a segment to the path.
    EXPECT_EQ(RewardClaims::ProgressClaimRoute("p 1/x", "recharge-40/../x"),
              "/community/progress-rewards/p%201%2Fx/recharge-40%2F..%2Fx");
}

TEST(RewardClaims, TheChestResultNamesEachPrizeAndTypesItForTheTray) {
    const std::vector<Core::Rewards::AncientChestPrize> prizes = {
        {"gold", 12500}, {"diamonds", 31}, {"gacha_ticket", 20}, {"legendary_shard", 1}, {"random-amp-a", 1}};
    // Lines follow the order of the prizes, amounts are grouped in thousands, and there is no line
    // break after the last one.
    EXPECT_EQ(RewardClaims::ChestResultText(prizes),
              "金幣 ×12,500\n鑽石 ×31\n星核召喚券 ×20\nS 級自選碎片 ×1\nA 級隨機超級增幅 ×1");
    const std::vector<RewardDefinition> rewards = RewardClaims::ChestRewards(prizes);
    ASSERT_EQ(rewards.size(), 5u);
    EXPECT_EQ(rewards[0].Type, RewardType::Gold);
    EXPECT_EQ(rewards[1].Type, RewardType::Diamond);
    EXPECT_EQ(rewards[2].Type, RewardType::GachaTicket);
    EXPECT_EQ(rewards[3].Type, RewardType::UnitShardChoice);
    EXPECT_EQ(rewards[4].Type, RewardType::Item);
    // A prize without a reward type of its own becomes an Item and keeps its id as the target,
    // which is what tells it from other items.
    EXPECT_EQ(rewards[4].TargetId, "random-amp-a");
}

// Every kind of prize a chest rolls, a module of each tier among them, as the player reads it in each
// language: never an id, and in the Latin and Hangul languages no Chinese left over.
TEST(RewardClaims, TheChestsEightPrizesAreNamedInThePlayersLanguage) {
    std::vector<Core::Rewards::AncientChestPrize> prizes = {
        {"gold", 2400},         {"diamonds", 1280},        {"gacha_ticket", 20},
        {"legendary_shard", 1}, {"s_amplifier_choice", 1}, {"legendary_choice_token", 1}};
    // The first amplifier of each tier is enough. The break leaves the inner loop only, so tier S
    // is still searched after A, and the six fixed prizes become eight.
    for (const auto tier : {Core::Overclock::OverclockTier::A, Core::Overclock::OverclockTier::S})
        for (const auto& module : Core::Overclock::OverclockCatalog::All())
            if (module.Category == Core::Overclock::OverclockCategory::Amplifier && module.Tier == tier) {
                prizes.push_back({module.Id, 1});
                break;
            }
    // A tier with no amplifier in the catalogue would add nothing, and the count of line breaks
    // below would be wrong.
    ASSERT_EQ(prizes.size(), 8u);
    const std::vector<RewardDefinition> rewards = RewardClaims::ChestRewards(prizes);
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        // Despite its name the flag also covers Korean: it marks the languages whose text must
        // hold no Chinese characters.
        const bool latin = code == "en" || code == "vi" || code == "ko";
        std::vector<std::string> shown;
        for (const RewardDefinition& reward : rewards)
            shown.push_back(Screens::MetaArt::PassRewardVisuals::Name(reward));
        const std::string text = RewardClaims::ChestResultText(prizes);
        shown.push_back(text);
        for (const std::string& name : shown) {
            // The joined text is in the list too, so a leaked id is found in the single names and
            // in the result message alike.
            for (const auto& prize : prizes) EXPECT_EQ(name.find(prize.Id), std::string::npos) << code << ": " << name;
            if (latin) {
                EXPECT_FALSE(UI::Testing::HasHan(name)) << code << ": " << name;
            }
        }
        // Eight prizes on a line each need seven line breaks.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << code << ": one line a prize";
    }
    UI::GameLanguage::Select("en");
    // The grouping mark follows the language: 1280 reads 1,280 in English and 1.280 in Vietnamese.
    EXPECT_NE(RewardClaims::ChestResultText({{"diamonds", 1280}}).find("1,280"), std::string::npos);
    UI::GameLanguage::Select("vi");
    EXPECT_NE(RewardClaims::ChestResultText({{"diamonds", 1280}}).find("1.280"), std::string::npos);
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

class RewardClaimFlowsTest : public ModuleFlowSteps {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-reward-claims"});
        // The checks compare whole Chinese strings, so the source language has to be selected
        // whatever ran before.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        UseMemorySettings();
    }
    std::string MessageTitle() const { return TextIn("MessageModal", "Title"); }
    std::string ButtonLabel(std::string_view within, std::string_view name) const {
        Node* scope = At(within);
        Node* button = scope ? scope->FindDescendant(name, false) : nullptr;
        std::vector<Platform::Canvas::Text*> texts;
        if (button) button->GetComponentsInChildren(texts, false);
        return texts.empty() ? "<none>" : texts.front()->GetText();
    }
};

TEST_F(RewardClaimFlowsTest, TwelveWaitingChestsOpenInOneOperationOnADeviceProfile) {
    // Wave 61 with none claimed leaves twelve chests waiting.
    Profile().CoopBestWave = 61;
    Profile().AncientChestsClaimed = 0;
    const int32_t gold = Profile().Currencies.Gold;
    PelloranAppTestAccess::Mission(*app).ShowAncientChest();
    Frames(5);
    ASSERT_NE(At("AncientChestModal"), nullptr);
    EXPECT_EQ(ButtonLabel("AncientChestModal", "Confirm"), "開啟 12 個寶箱");
    Press("Confirm", "AncientChestModal");
    Frames(5);
    EXPECT_EQ(Profile().AncientChestsClaimed, 12);
    // The gold is checked against a lower bound, the least amount once for each of the twelve
    // chests, because what a chest rolls is not fixed.
    EXPECT_GE(Profile().Currencies.Gold, gold + 12 * Core::Rewards::AncientChestRules::MinGold);
    EXPECT_EQ(MessageTitle(), "已開啟遠古寶箱 ×12");
    EXPECT_FALSE(PelloranAppTestAccess::Mission(*app).ChestOperationPending());

    // The dialogue seen before that opening is stale now: nothing more is opened.
    PelloranAppTestAccess::Mission(*app).CompleteAncientChest(12, std::nullopt);
    Frames(5);
    EXPECT_EQ(Profile().AncientChestsClaimed, 12);
    EXPECT_EQ(MessageTitle(), "領取提示");
    EXPECT_EQ(TextIn("MessageModal", "Message"), "請重新確認背包與寶箱數量。");
}

TEST_F(RewardClaimFlowsTest, WithoutASessionTheTopUpPageIsAPreviewWithoutButtons) {
    PelloranAppTestAccess::Mission(*app).ShowRecharge(false);
    Frames(5);
    EXPECT_EQ(app->Screens().CurrentScreenName(), MissionController::RechargeScreenName);
    Node* screen = app->Screens().Screen();
    ASSERT_NE(screen, nullptr);
    // Neither button may exist: there is no server to claim from, and no failed read to try again.
    EXPECT_EQ(screen->FindDescendant("Claim", false), nullptr);
    EXPECT_EQ(screen->FindDescendant("Retry", false), nullptr);
    // The header's back button returns to the events list the page opens from.
    Press("Back", MissionController::RechargeScreenName);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "EventScreen");
}

} // namespace
} // namespace Pelloran::Shell
