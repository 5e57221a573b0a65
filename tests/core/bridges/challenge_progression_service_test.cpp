/*
 * Covers clearing challenge floors: what each floor pays, which floors are open, and how a win is
 * recorded once. Catalog tests check the default rewards and the rules a custom catalog must meet.
 * The fixture tests then complete floors for a test player and read the outcome from the result,
 * the currencies and the stored progress. Two records work together there: claimed reward keys
 * mark single floors, and the stage marks the end of the unbroken run from floor 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridges/challenge_progression_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "tests/core/progression/progression_test_support.h"

using namespace Pelloran::Core::Bridges;
using Pelloran::Core::Profile::TransactionService;
using Pelloran::Core::Rewards::RewardDefinition;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Tests::TestPlayer;

namespace {

// Builds a request id from the floor's claim key; the empty reward list does not matter because
// the key depends on the floor number.
std::string Id(int32_t floor) { return TransactionService::NewId(ChallengeFloorReward(floor, {}).ClaimKey()); }

using Rewards = std::vector<RewardDefinition>;

// The service points into player, so player is declared first and outlives it. GoogleTest creates
// a new fixture for each TEST_F, so progress does not carry over between tests.
struct FloorFixture : testing::Test {
    TestPlayer player;
    ChallengeProgressionService floors{&player.Players, &player.Rewards};

    // Requires a first clear, so it suits an unlocked floor that has not been won before. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void Win(int32_t floor) { ASSERT_TRUE(floors.CompleteFloor(floor, true, Id(floor)).FirstClear) << floor; }
};

} // namespace

TEST(ChallengeFloorReward, ClaimKeyAndRewardFilter) {
    EXPECT_EQ(ChallengeFloorReward(1, {}).ClaimKey(), "challenge-floor-01");
    EXPECT_EQ(ChallengeFloorReward(10, {}).ClaimKey(), "challenge-floor-10");
    EXPECT_EQ(ChallengeFloorReward(100, {}).ClaimKey(), "challenge-floor-100");
    // The constructor keeps rewards with a positive amount, so both gold entries disappear.
    const ChallengeFloorReward entry(3, {{RewardType::Gold, 0}, {RewardType::Diamond, 5}, {RewardType::Gold, -1}});
    EXPECT_EQ(entry.Rewards, (Rewards{{RewardType::Diamond, 5}}));
}

TEST(ChallengeProgressionService, FloorRewardRule) {
    const std::vector<ChallengeFloorReward> catalog = ChallengeProgressionService::DefaultCatalog();
    ASSERT_EQ(catalog.size(), 100u);
    struct Row {
        int32_t floor;
        Rewards rewards;
    };
    // From floor 11 the listed gold follows a line: 10000 + 450 x floor, so floor 15 pays 16750.
    // Multiples of ten use 20000 + 900 x floor, so floor 50 pays 65000. Floors 1, 5 and 10 do not
    // follow these formulas.
    const Row rows[] = {
        {1, {{RewardType::Gold, 3000}, {RewardType::GachaTicket, 1}}},
        {5, {{RewardType::Gold, 12000}, {RewardType::Diamond, 100}, {RewardType::UnitShardChoice, 15}}},
        {10,
         {{RewardType::Gold, 60000},
          {RewardType::Diamond, 300},
          {RewardType::GachaTicket, 10},
          {RewardType::UnitShardChoice, 30}}},
        {11, {{RewardType::Gold, 14950}, {RewardType::UnitShardChoice, 5}}},
        {12, {{RewardType::Gold, 15400}, {RewardType::GachaTicket, 1}}},
        {15, {{RewardType::Gold, 16750}, {RewardType::Diamond, 60}, {RewardType::UnitShardChoice, 7}}},
        {20,
         {{RewardType::Gold, 38000},
          {RewardType::Diamond, 180},
          {RewardType::GachaTicket, 6},
          {RewardType::UnitShardChoice, 14}}},
        {50,
         {{RewardType::Gold, 65000},
          {RewardType::Diamond, 240},
          {RewardType::GachaTicket, 9},
          {RewardType::UnitShardChoice, 20}}},
        {98, {{RewardType::Gold, 54100}, {RewardType::GachaTicket, 4}}},
        {99, {{RewardType::Gold, 54550}, {RewardType::UnitShardChoice, 13}}},
        {100,
         {{RewardType::Gold, 110000},
          {RewardType::Diamond, 500},
          {RewardType::GachaTicket, 14},
          {RewardType::UnitShardChoice, 50}}},
    };
    for (const Row& row : rows) {
        // Floor n sits at index n - 1, which relies on the catalog being sorted and free of gaps.
        EXPECT_EQ(catalog[row.floor - 1].Floor, row.floor);
        EXPECT_EQ(catalog[row.floor - 1].Rewards, row.rewards) << "floor " << row.floor;
    }
}

TEST(ChallengeProgressionService, CatalogueValidation) {
    TestPlayer player;
    const auto broken = [](auto edit) {
        std::vector<ChallengeFloorReward> catalog = ChallengeProgressionService::DefaultCatalog();
        edit(catalog);
        return catalog;
    };
    // In turn: a floor below the range, a duplicate 99, a missing 100, an extra 101, and a floor 5
    // whose only reward is filtered out, leaving it empty. All five give the same message.
    const std::vector<std::vector<ChallengeFloorReward>> cases = {
        broken([](auto& c) { c.back().Floor = 0; }),
        broken([](auto& c) { c.back().Floor = 99; }),
        broken([](auto& c) { c.pop_back(); }),
        broken([](auto& c) {
            c.push_back(ChallengeFloorReward(101, {{RewardType::Gold, 1}}));
        }),
        broken([](auto& c) {
            c[4] = ChallengeFloorReward(5, {{RewardType::Gold, 0}});
        }),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // An explicit try block is used so that the message and parameter name can be checked as
        // well as the error type.
        try {
            ChallengeProgressionService service(&player.Players, &player.Rewards, cases[i]);
            ADD_FAILURE() << "case " << i << " accepted";
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), "Challenge reward catalog must define floors 1 through 100 exactly once.");
            EXPECT_EQ(error.ParamName(), "values");
        }
    }
    // Input order does not matter: the reversed catalog is accepted and comes out sorted. Looking
    // up a floor outside it gives null.
    std::vector<ChallengeFloorReward> reversed = ChallengeProgressionService::DefaultCatalog();
    std::reverse(reversed.begin(), reversed.end());
    ChallengeProgressionService sorted(&player.Players, &player.Rewards, reversed);
    EXPECT_EQ(sorted.Floors().front().Floor, 1);
    EXPECT_EQ(sorted.Find(100)->Floor, 100);
    EXPECT_EQ(sorted.Find(0), nullptr);
    EXPECT_THROW(ChallengeProgressionService(nullptr, &player.Rewards), ArgumentNullError);
}

TEST_F(FloorFixture, FreshProfileThenFirstWin) {
    EXPECT_TRUE(floors.IsUnlocked(1));
    EXPECT_FALSE(floors.IsUnlocked(2));
    EXPECT_EQ(floors.ClearedFloorCount(), 0);
    const int32_t gold = player.Gold();
    const int32_t tickets = player.Item("gacha_ticket");

    const ChallengeFloorClaimResult result = floors.CompleteFloor(1, true, Id(1));
    EXPECT_TRUE(result.Success());
    EXPECT_TRUE(result.FirstClear);
    EXPECT_EQ(result.Rewards, (Rewards{{RewardType::Gold, 3000}, {RewardType::GachaTicket, 1}}));
    EXPECT_EQ(player.Gold(), gold + 3000);
    EXPECT_EQ(player.Item("gacha_ticket"), tickets + 1);
    EXPECT_TRUE(floors.IsCleared(1));
    EXPECT_TRUE(floors.IsUnlocked(2));
    EXPECT_EQ(floors.HighestClearedFloor(), 1);
    // The claim is stored under the floor's key, not under the request id, and that is how a later
    // win is recognised.
    EXPECT_EQ(player.Profile().CampaignProgress.ClaimedRewards, (std::vector<std::string>{"challenge-floor-01"}));
}

TEST_F(FloorFixture, RepeatedWinsPayNothing) {
    const std::string request = Id(1);
    ASSERT_TRUE(floors.CompleteFloor(1, true, request).FirstClear);
    const int32_t gold = player.Gold();
    // A newly built id and the original one are treated alike: both succeed as duplicates, pay
    // nothing and get their own id back in the result.
    for (const std::string& id : {Id(1), request}) {
        const ChallengeFloorClaimResult again = floors.CompleteFloor(1, true, id);
        EXPECT_TRUE(again.Success());
        EXPECT_TRUE(again.Transaction.Duplicate);
        EXPECT_EQ(again.Transaction.TransactionId, id);
        EXPECT_FALSE(again.FirstClear);
        EXPECT_TRUE(again.Rewards.empty());
    }
    EXPECT_EQ(player.Gold(), gold);
}

TEST_F(FloorFixture, Rejections) {
    Win(1);
    const std::string before = Pelloran::Tests::Fields(player.Profile());
    struct Case {
        int32_t floor;
        bool victory;
        std::string request;
        std::string code;
    };
    // Floor 1 is won, so floor 2 is open and 3 is locked, which has its own code. Floors outside 1
    // to 100, a lost battle and a blank request id share the other code. The blank id is returned
    // untrimmed.
    for (const Case& c :
         {Case{3, true, "r", "challenge-floor-locked"}, Case{0, true, "r", "challenge-not-completed"},
          Case{101, true, "r", "challenge-not-completed"}, Case{2, false, "r", "challenge-not-completed"},
          Case{2, true, "  ", "challenge-not-completed"}}) {
        const ChallengeFloorClaimResult result = floors.CompleteFloor(c.floor, c.victory, c.request);
        EXPECT_FALSE(result.Success()) << c.floor;
        EXPECT_EQ(result.Transaction.ErrorCode, c.code) << c.floor;
        EXPECT_EQ(result.Transaction.Message, c.code);
        EXPECT_EQ(result.Transaction.TransactionId, c.request);
        EXPECT_FALSE(result.FirstClear);
    }
    EXPECT_EQ(Pelloran::Tests::Fields(player.Profile()), before);
}

// The flag opens every floor, so 5 can be won while 2, 3 and 4 are missing. The stage stays at 1,
// and floor 5 counts as cleared through its claim. Winning 2 and 3 moves the stage to 3; winning 4
// closes the gap and moves it straight to 5.
TEST_F(FloorFixture, OutOfOrderWinsMoveTheStageOnlyOverAGapFreeRun) {
    Win(1);
    player.Profile().AllCampaignFloorsUnlocked = true;
    EXPECT_EQ(floors.HighestUnlockedFloor(), 100);
    Win(5);
    EXPECT_EQ(floors.HighestClearedFloor(), 1);
    EXPECT_TRUE(floors.IsCleared(5));
    EXPECT_FALSE(floors.IsCleared(4));
    EXPECT_EQ(floors.ClearedFloorCount(), 2);
    Win(2);
    Win(3);
    EXPECT_EQ(floors.HighestClearedFloor(), 3);
    Win(4);
    EXPECT_EQ(floors.HighestClearedFloor(), 5);
    EXPECT_EQ(player.Profile().CampaignProgress.Stage, 5);
}

// Stored values outside 0 to 100 are limited when read. A stage of 250 counts as 100 cleared
// floors without any claims, and -7 counts as 0, which leaves floor 1 open.
TEST_F(FloorFixture, StoredStageIsClamped) {
    player.Profile().CampaignProgress.Stage = 250;
    EXPECT_EQ(floors.HighestClearedFloor(), 100);
    EXPECT_EQ(floors.HighestUnlockedFloor(), 100);
    EXPECT_EQ(floors.ClearedFloorCount(), 100);
    player.Profile().CampaignProgress.Stage = -7;
    EXPECT_EQ(floors.HighestClearedFloor(), 0);
    EXPECT_TRUE(floors.IsUnlocked(1));
    // Floor 0 is not a floor, so it is not cleared even though the highest cleared floor is also
    // 0.
    EXPECT_FALSE(floors.IsCleared(0));
}
