/*
 * Checks how progress made on the device is folded into the server's copy of a profile. Each merge
 * reads the local profile and changes the server one in place, so the server copy is the result
 * and its values stand wherever no rule speaks for the device. Assigned is tested through a table
 * whose entries prepare both sides and then inspect the server copy; TrialProgress also tells its
 * caller whether anything changed.
 */
#include "core/backend/runtime/profile_progress_merge.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Pelloran::Core::Backend::ProfileProgressMerge;
using Pelloran::Core::Profile::PlayerProfile;

namespace {
using Edit = std::function<void(PlayerProfile&)>;
using Check = std::function<void(const PlayerProfile&)>;
// Leaves a profile as constructed, for a side that has nothing to contribute.
void Nothing(PlayerProfile&) {}
} // namespace

TEST(ProfileProgressMerge, AssignedMergeRules) {
    struct Case {
        const char* rule;
        Edit local;
        Edit server;
        Check merged;
    };
    const Case cases[] = {
        {"purchases are the union",
         [](PlayerProfile& p) {
             p.PurchasedProductIds = {"pass", "gems-1"};
             p.ValidatedPurchaseTransactionIds = {"t-1"};
         },
         [](PlayerProfile& p) {
             p.PurchasedProductIds = {"gems-1", "starter"};
             p.ValidatedPurchaseTransactionIds = {"t-0"};
         },
         [](const PlayerProfile& p) {
             // The server's entries come first in their order, then those only the device has;
             // gems-1 is on both sides and appears once.
             EXPECT_EQ(p.PurchasedProductIds, (std::vector<std::string>{"gems-1", "starter", "pass"}));
             EXPECT_EQ(p.ValidatedPurchaseTransactionIds, (std::vector<std::string>{"t-0", "t-1"}));
         }},
        {"the further challenge floor wins, claimed floors add up",
         [](PlayerProfile& p) {
             p.CampaignProgress = {1, 7, {"floor-3", "floor-7"}};
             p.ChallengeBestWave = 12;
         },
         [](PlayerProfile& p) {
             p.CampaignProgress = {1, 4, {"floor-3", "floor-4"}};
             p.ChallengeBestWave = 20;
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.CampaignProgress.Stage, 7);
             EXPECT_EQ(p.CampaignProgress.ClaimedRewards, (std::vector<std::string>{"floor-3", "floor-4", "floor-7"}));
             // Each record is compared by itself: the device has the further floor, but the
             // server's 20 waves beat its 12.
             EXPECT_EQ(p.ChallengeBestWave, 20);
         }},
        {"the server's further floor stays",
         [](PlayerProfile& p) {
             p.CampaignProgress = {1, 2, {}};
         },
         [](PlayerProfile& p) {
             p.CampaignProgress = {2, 1, {}};
         },
         [](const PlayerProfile& p) {
             // The chapter is compared before the stage, so chapter 2 stage 1 is further than
             // chapter 1 stage 2.
             EXPECT_EQ(p.CampaignProgress.Chapter, 2);
             EXPECT_EQ(p.CampaignProgress.Stage, 1);
         }},
        {"one trial cycle: the higher stage and every claim",
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-12", 5, {1, 5}};
         },
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-12", 3, {1, 2, 3}};
         },
         [](const PlayerProfile& p) {
             // The cycle ids are equal, so the two records are combined: 5 beats 3, and stage 5
             // joins the claimed 1, 2 and 3.
             EXPECT_EQ(p.PeriodicTrialProgress.HighestClearedStage, 5);
             EXPECT_EQ(p.PeriodicTrialProgress.ClaimedStages, (std::vector<int32_t>{1, 2, 3, 5}));
         }},
        {"a newer local cycle replaces the server's",
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-12", 1, {1}};
         },
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-11", 9, {1, 2}};
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.PeriodicTrialProgress.CycleId, "2026-12");
             // Records of different cycles are not mixed: the newer one counts even though the
             // highest stage drops from 9 to 1.
             EXPECT_EQ(p.PeriodicTrialProgress.HighestClearedStage, 1);
         }},
        {"an older local cycle changes nothing",
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-10", 9, {1, 2}};
         },
         [](PlayerProfile& p) {
             p.PeriodicTrialProgress = {"2026-11", 1, {1}};
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.PeriodicTrialProgress.CycleId, "2026-11");
             // The device's 9 was reached in an older cycle and does not count here.
             EXPECT_EQ(p.PeriodicTrialProgress.HighestClearedStage, 1);
         }},
        {"the journal keeps the better of each day, medal and wish",
         [](PlayerProfile& p) {
             p.Journal.Days = {{"2026-12-01", 3}, {"2026-12-02", 1}};
             p.Journal.Haloes = {"2026-11"};
             p.Journal.Exhibition = {{"flare", 3, 1}};
             p.Journal.Wishes = {{"frost", 5, 0, 0}};
         },
         [](PlayerProfile& p) {
             p.Journal.Days = {{"2026-12-01", 2}};
             p.Journal.Exhibition = {{"flare", 1, 2}};
             p.Journal.Wishes = {{"frost", 7, 3, 0}};
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.Journal.Best("2026-12-01"), 3);
             // The device alone has this day, so it is added; on the shared day the higher of 3
             // and 2 stands.
             EXPECT_EQ(p.Journal.Best("2026-12-02"), 1);
             EXPECT_EQ(p.Journal.Haloes, (std::vector<std::string>{"2026-11"}));
             ASSERT_EQ(p.Journal.Exhibition.size(), 1u);
             EXPECT_EQ(p.Journal.Exhibition[0].Count, 3);
             // Count and Witnessed are raised separately: 3 and 1 with 1 and 2 give 3 and 2, a
             // pair neither side had.
             EXPECT_EQ(p.Journal.Exhibition[0].Witnessed, 2);
             ASSERT_NE(p.Journal.Wish("frost"), nullptr);
             // First keeps the smaller number, 5 rather than 7.
             EXPECT_EQ(p.Journal.Wish("frost")->First, 5);
             // The device's 0 does not win as the smaller number; the server's 3 stays.
             EXPECT_EQ(p.Journal.Wish("frost")->Second, 3);
         }},
        {"the mission introduction, once seen, stays seen",
         [](PlayerProfile& p) { p.NewPlayerMissionIntroduced = true; }, Nothing,
         [](const PlayerProfile& p) { EXPECT_TRUE(p.NewPlayerMissionIntroduced); }},
        {"nothing else of the device reaches the server copy",
         [](PlayerProfile& p) {
             p.Currencies.Gold = 999999;
             p.AccountLevel = 80;
             p.DisplayName = "local";
         },
         [](PlayerProfile& p) {
             p.Currencies.Gold = 10;
             p.AccountLevel = 3;
             p.DisplayName = "server";
         },
         [](const PlayerProfile& p) {
             // Higher values on the device make no difference to these fields.
             EXPECT_EQ(p.Currencies.Gold, 10);
             EXPECT_EQ(p.AccountLevel, 3);
             EXPECT_EQ(p.DisplayName, "server");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // New profiles for each case, since Assigned writes into the server one.
        PlayerProfile local, server;
        c.local(local);
        c.server(server);
        ProfileProgressMerge::Assigned(local, server);
        c.merged(server);
    }
}

TEST(ProfileProgressMerge, TrialProgressSaysWhetherTheServerCopyChanged) {
    PlayerProfile local, server;
    local.CampaignProgress = {1, 3, {"floor-3"}};
    server.CampaignProgress = {1, 3, {"floor-3"}};
    EXPECT_FALSE(ProfileProgressMerge::TrialProgress(local, server));
    local.PeriodicTrialProgress = {"2026-12", 2, {2}};
    EXPECT_TRUE(ProfileProgressMerge::TrialProgress(local, server));
    // The call before has already brought the trial cycle over, so repeating it finds nothing to
    // change.
    EXPECT_FALSE(ProfileProgressMerge::TrialProgress(local, server));
}
