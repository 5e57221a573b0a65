/*
 * Covers applying rewards to a profile, granting them as transactions and looking up reward
 * tables. Apply changes the profile it is given directly, while Grant and GrantTable go through a
 * request id, report a transaction result and leave no partial change on failure. Each test builds
 * its own fixture on a memory repository, so balances and used request ids do not carry over. The
 * catalogue test reads its tables from JSON instead.
 */
#include <gtest/gtest.h>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/service/reward_service.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Rewards;
using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;

namespace {

// Members are built in the order they are declared: the player service needs the repository, and
// the reward service takes the address of the player service. Reordering them would hand over
// something not yet constructed.
struct Fixture {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "volt"}), "p1"};
    std::shared_ptr<RewardCatalog> catalog = [] {
        auto c = std::make_shared<RewardCatalog>();
        // The id "welcome" is configured twice on purpose. The lookup must return the first table,
        // with two rewards, and not the later one with a single diamond.
        c->Configure({{"welcome", {{RewardType::Gold, 500}, {RewardType::GachaTicket, 2}}},
                      {"welcome", {{RewardType::Diamond, 1}}}});
        return c;
    }();
    RewardService rewards{&players, catalog};

    PlayerProfile& Profile() { return players.Profile(); }
    // Returns the amount of the first matching entry, or 0 when there is none, so a missing item
    // and an empty stack look alike to the tests.
    int32_t Item(const std::string& id) {
        for (const InventoryEntry& entry : Profile().Inventory)
            if (entry.ItemId == id) return entry.Amount;
        return 0;
    }
};

} // namespace

TEST(RewardService, WithoutAPlayerServiceItIsAFault) {
    // A plain throw assertion could not check the parameter name, so the error is caught and read.
    // FAIL covers the case where the constructor accepts the null.
    try {
        RewardService service(nullptr, nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "playerService");
    }
}

TEST(RewardService, ApplyChangesTheProfileByType) {
    Fixture f;
    PlayerProfile& p = f.Profile();
    const int32_t gold = p.Currencies.Gold;
    const int32_t diamonds = p.Currencies.Diamonds;
    // Mixes valid rewards with ones that must have no effect: negative gold, an item with a blank
    // id, an item with amount 0 and a type outside the enum. The hero and the cosmetic are given
    // twice to show that ownership is kept once.
    const std::vector<RewardDefinition> rewards = {
        {RewardType::Gold, 10},
        {RewardType::Gold, -5},
        {RewardType::Diamond, 3},
        {RewardType::GachaTicket, 2},
        {RewardType::Unit, 1, "newhero"},
        {RewardType::Unit, 1, "newhero"},
        {RewardType::UnitShard, 4, "flare"},
        {RewardType::UnitShardChoice, 2},
        {RewardType::UnitShardChoice, 1, "rare_shard_choice"},
        {RewardType::Cosmetic, 1, "skin-a"},
        {RewardType::Cosmetic, 1, "skin-a"},
        {RewardType::ProfileFrame, 1, "frame-a"},
        {RewardType::BattlePassXP, 250},
        {RewardType::Item, 3, "potion"},
        {RewardType::Item, 3, " "},
        {RewardType::Item, 0, "potion"},
        {static_cast<RewardType>(42), 9, "nothing"},
    };
    for (const RewardDefinition& reward : rewards) f.rewards.Apply(p, reward);
    EXPECT_EQ(p.Currencies.Gold, gold + 10);
    EXPECT_EQ(p.Currencies.Diamonds, diamonds + 3);
    // Tickets and shards are stored as inventory items. Hero shards use the key "unit_shard:" plus
    // the hero id, and shard choices use "unit_shard_choice" unless the reward names its own
    // target.
    EXPECT_EQ(f.Item("gacha_ticket"), 2);
    EXPECT_EQ(std::count(p.UnlockedUnits.begin(), p.UnlockedUnits.end(), "newhero"), 1);
    EXPECT_EQ(f.Item("unit_shard:flare"), 4);
    EXPECT_EQ(f.Item("unit_shard_choice"), 2);
    EXPECT_EQ(f.Item("rare_shard_choice"), 1);
    EXPECT_EQ(std::count(p.OwnedCosmetics.begin(), p.OwnedCosmetics.end(), "skin-a"), 1);
    EXPECT_EQ(p.OwnedProfileFrames.back(), "frame-a");
    // The 250 experience is carried across level boundaries; only the 50 left over stays in the
    // current level.
    EXPECT_EQ(p.BattlePass.UnlockedLevel, 2);
    EXPECT_EQ(p.BattlePass.ExperienceInLevel, 50);
    EXPECT_EQ(f.Item("potion"), 3);
    EXPECT_EQ(f.Item("nothing"), 0);
    EXPECT_EQ(f.Item(" "), 0);
}

TEST(RewardService, AGrantIsOneTransactionOfThePositiveRewards) {
    Fixture f;
    const int32_t gold = f.Profile().Currencies.Gold;
    const std::vector<RewardDefinition> rewards = {
        {RewardType::Gold, 0}, {RewardType::Gold, 100}, {RewardType::Item, 2, "key"}};
    const RewardGrantResult granted = f.rewards.Grant(rewards, "grant-1", "mail");
    ASSERT_TRUE(granted.Success());
    // The zero-gold entry is filtered out before the transaction, so the result lists two of the
    // three rewards.
    ASSERT_EQ(granted.Rewards.size(), 2u);
    EXPECT_EQ(granted.Rewards[0].Amount, 100);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 100);

    // Repeating a request id succeeds but pays nothing: the result is marked as a duplicate and
    // still lists the rewards, so a caller that retries can show the same receipt.
    const RewardGrantResult again = f.rewards.Grant(rewards, "grant-1", "mail");
    EXPECT_TRUE(again.Success());
    EXPECT_TRUE(again.Transaction.Duplicate);
    EXPECT_EQ(again.Transaction.Message, "交易已處理。");
    EXPECT_EQ(again.Rewards.size(), 2u);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 100);
    EXPECT_EQ(f.Item("key"), 2);
}

TEST(RewardService, RefusedGrantsChangeNothing) {
    Fixture f;
    const std::vector<RewardDefinition> none = {{RewardType::Gold, 0}};
    // The snapshot text stands for the profile, so comparing it afterwards catches a change in the
    // fields it prints without naming them one by one.
    const std::string before = Fields(f.Profile());
    const RewardGrantResult empty = f.rewards.Grant(none, "g-empty", "mail");
    EXPECT_FALSE(empty.Success());
    EXPECT_EQ(empty.Transaction.ErrorCode, "empty-reward");
    EXPECT_EQ(empty.Transaction.Message, "獎勵內容為空。 ");
    EXPECT_TRUE(empty.Rewards.empty());
    EXPECT_EQ(Fields(f.Profile()), before);

    const std::vector<RewardDefinition> some = {{RewardType::Gold, 1}};
    // A request id made only of spaces counts as missing.
    EXPECT_EQ(f.rewards.Grant(some, " ", "mail").Transaction.ErrorCode, "missing-request-id");

    // Earlier rewards of the grant roll back with the one that overflows.
    f.Profile().Currencies.Gold = 2147483000;
    const std::string rich = Fields(f.Profile());
    const std::vector<RewardDefinition> overflow = {{RewardType::Item, 5, "key"}, {RewardType::Gold, 1000}};
    const RewardGrantResult failed = f.rewards.Grant(overflow, "g-overflow", "mail");
    EXPECT_EQ(failed.Transaction.ErrorCode, "balance-overflow");
    // The rewards are listed on this failure too, so their presence does not mean that they were
    // paid; only Success tells.
    EXPECT_EQ(failed.Rewards.size(), 2u);
    EXPECT_EQ(Fields(f.Profile()), rich);
}

TEST(RewardService, TablesComeFromTheCatalogue) {
    Fixture f;
    ASSERT_NE(f.rewards.FindTable("welcome"), nullptr);
    EXPECT_EQ(f.rewards.FindTable("welcome")->Rewards.size(), 2u);
    // Table ids are compared with their case.
    EXPECT_EQ(f.rewards.FindTable("Welcome"), nullptr);
    const RewardGrantResult granted = f.rewards.GrantTable("welcome", "t-1", "event");
    ASSERT_TRUE(granted.Success());
    EXPECT_EQ(f.Item("gacha_ticket"), 2);

    const RewardGrantResult missing = f.rewards.GrantTable("gone", "t-2", "event");
    EXPECT_EQ(missing.Transaction.ErrorCode, "reward-table-missing");
    EXPECT_EQ(missing.Transaction.Message, "找不到獎勵表：gone");
    // A refused table grant still echoes the request id, so the caller can match the answer to its
    // request.
    EXPECT_EQ(missing.Transaction.TransactionId, "t-2");

    // A service without a catalogue is allowed and behaves as if it had no tables, unlike one
    // without a player service.
    RewardService bare(&f.players, nullptr);
    EXPECT_EQ(bare.FindTable("welcome"), nullptr);
    EXPECT_EQ(bare.GrantTable("welcome", "t-3", "event").Transaction.ErrorCode, "reward-table-missing");
}

TEST(RewardCatalog, ReadsItsAuthoredTables) {
    // Types are stored as numbers, with 4 read as UnitShard. The last reward gives no amount and
    // gets 1.
    const auto j = Pelloran::Platform::Json::json::parse(R"({"$type":"RewardCatalog","tables":[
        {"RewardTableId":"daily","Rewards":[{"Type":0,"Amount":300},{"Type":4,"TargetId":"volt","Amount":2},{"Type":9}]}]})");
    const auto catalog = RewardCatalog::FromAsset(j, Pelloran::Platform::AssetDatabase::Default(), "x");
    ASSERT_EQ(catalog->Tables().size(), 1u);
    const RewardTableEntry* daily = catalog->Find("daily");
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->Rewards.size(), 3u);
    EXPECT_EQ(daily->Rewards[1].Type, RewardType::UnitShard);
    EXPECT_EQ(daily->Rewards[1].TargetId, "volt");
    EXPECT_EQ(daily->Rewards[2].Amount, 1);
}
