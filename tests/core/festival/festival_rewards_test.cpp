/*
 * Tests how a festival reply is checked and turned into payments on the player's profile. Safe
 * vets the reply's account, window, clock, book and ledger; Reconcile refuses a reply that fails
 * this and otherwise compares the reply's ledger with the one kept in the profile. Ledgers hold
 * running totals, so just the difference is paid, and the new ledger is stored with it. The serial
 * makes a repeat harmless, and a ledger with smaller totals is refused as old. The tests start
 * from GoodReply and change one thing at a time, comparing profile texts to show that refusals
 * leave no trace.
 */
#include "core/festival/festival_rewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/festival/festival_rules.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Festival;
using Pelloran::Core::Profile::FestivalLedger;
using Pelloran::Core::Profile::MemoryPlayerRepository;
using Pelloran::Core::Profile::PlayerService;
using Pelloran::Core::Rewards::RewardDefinition;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;

namespace {

// A reply the client must accept: in the default snow season, a ledger at serial 3.
FestivalSnapshot GoodReply() {
    FestivalSnapshot reply;
    reply.PlayerId = "p1";
    reply.Status = "applied";
    reply.ServerUtc = 1796090400;
    reply.SharedDamage = 120;
    FestivalBook book;
    // Day and Week are derived from ServerUtc because Safe refuses a book whose day or week
    // disagrees with the clock.
    book.Day = FestivalRules::Date(reply.ServerUtc);
    book.Week = book.Day / 7;
    book.Streak = 7;
    book.Wish = "frostqueen";
    book.Route = 3;
    book.WishTier = 3;
    book.BingoTiers = 3;
    book.Frost = 40;
    book.Revision = 12;
    // The values are serial, gold, keepsake bits and shards per hero. Gold and shards are totals
    // paid so far, not amounts to add.
    book.Paid = FestivalLedger{3, 1200, 8, {{"flare", 2}, {"frostqueen", 6}}};
    reply.Book = book;
    return reply;
}

struct Fixture {
    // Declared before players, which is built from it, and kept so that Saved can read what was
    // stored.
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "frostqueen"}), "p1"};
    // Starts with a stale reward, and keepsakes with -1, so the tests can see that Reconcile
    // resets both outputs even when it refuses.
    std::vector<RewardDefinition> rewards{{RewardType::Diamond, 9}};
    int32_t keepsakes = -1;

    Pelloran::Core::Profile::TransactionResult Reconcile(const FestivalSnapshot& reply) {
        return FestivalRewards::Reconcile(players, &reply, rewards, keepsakes);
    }
    int32_t Gold() { return players.Profile().Currencies.Gold; }
    // Shards live in the inventory under "unit_shard:" plus the hero id; a hero without an entry
    // counts as 0.
    int32_t Shards(const std::string& hero) {
        for (const auto& entry : players.Profile().Inventory)
            if (entry.ItemId == "unit_shard:" + hero) return entry.Amount;
        return 0;
    }
    // Reads the stored profile rather than the live one, so a change that was never saved shows up
    // as a difference.
    std::string Saved() { return Fields(*repository->Load()); }
};

} // namespace

TEST(FestivalRewardsSafe, EveryCheckRefusesItsOneBadField) {
    const FestivalSnapshot good = GoodReply();
    // The unchanged reply has to pass first, or the refusals below would prove nothing about the
    // field each row spoils.
    ASSERT_TRUE(FestivalRewards::Safe(&good, "p1"));
    EXPECT_FALSE(FestivalRewards::Safe(nullptr, "p1"));
    EXPECT_FALSE(FestivalRewards::Safe(&good, ""));
    EXPECT_FALSE(FestivalRewards::Safe(&good, "p2"));

    using Change = std::function<void(FestivalSnapshot&)>;
    const auto book = [](std::function<void(FestivalBook&)> change) {
        // Captures the callback by value because the returned Change outlives this call; a
        // reference to the parameter would dangle. The Book it dereferences is filled in by
        // GoodReply.
        return Change([change](FestivalSnapshot& r) { change(*r.Book); });
    };
    const auto paid = [](std::function<void(FestivalLedger&)> change) {
        return Change([change](FestivalSnapshot& r) { change(*r.Book->Paid); });
    };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"another player", [](FestivalSnapshot& r) { r.PlayerId = "p2"; }},
        {"no player", [](FestivalSnapshot& r) { r.PlayerId.clear(); }},
        {"an empty key", [](FestivalSnapshot& r) { r.Window.Key.clear(); }},
        {"a key of 37 characters", [](FestivalSnapshot& r) { r.Window.Key = std::string(37, 'a'); }},
        {"a capital in the key", [](FestivalSnapshot& r) { r.Window.Key = "First-snow"; }},
        {"a space in the key", [](FestivalSnapshot& r) { r.Window.Key = "first snow"; }},
        {"a key beyond ASCII", [](FestivalSnapshot& r) { r.Window.Key = "雪"; }},
        {"opens before 1970", [](FestivalSnapshot& r) { r.Window.Opens = -1; }},
        {"closes as it opens", [](FestivalSnapshot& r) { r.Window.Closes = r.Window.Opens; }},
        {"closes in the last day",
         [](FestivalSnapshot& r) {
             r.Window.Closes = 253402272000;
             // Opens moves along with Closes to keep the window a valid 100 seconds, so the upper
             // limit on Closes is what refuses this row.
             r.Window.Opens = r.Window.Closes - 100;
         }},
        {"a season of 180 days and a second", [](FestivalSnapshot& r) { r.Window.Closes = r.Window.Opens + 15552001; }},
        {"a whale of 9", [](FestivalSnapshot& r) { r.Window.WhaleLife = 9; }},
        {"a whale past ten million", [](FestivalSnapshot& r) { r.Window.WhaleLife = 10000001; }},
        {"a tenth switch", [](FestivalSnapshot& r) { r.Window.Disabled = 512; }},
        {"negative switches", [](FestivalSnapshot& r) { r.Window.Disabled = -1; }},
        {"no book", [](FestivalSnapshot& r) { r.Book.reset(); }},
        {"no ledger", book([](FestivalBook& b) { b.Paid.reset(); })},
        {"a clock past 9999",
         [](FestivalSnapshot& r) {
             r.ServerUtc = 253402300800;
             // Day and Week follow the new clock, so the row cannot be refused merely for a
             // mismatch between them.
             r.Book->Day = FestivalRules::Date(r.ServerUtc);
             r.Book->Week = r.Book->Day / 7;
         }},
        {"a clock before 1970",
         [](FestivalSnapshot& r) {
             r.ServerUtc = -86400 * 7;
             r.Book->Day = FestivalRules::Date(r.ServerUtc);
             r.Book->Week = 0;
         }},
        {"a clock whose day overflows", [](FestivalSnapshot& r) { r.ServerUtc = INT64_MAX; }},
        {"another day", book([](FestivalBook& b) { b.Day += 1; })},
        {"another week", book([](FestivalBook& b) { b.Week += 1; })},
        {"negative shared damage", [](FestivalSnapshot& r) { r.SharedDamage = -1; }},
        {"a streak of 8", book([](FestivalBook& b) { b.Streak = 8; })},
        {"a negative streak", book([](FestivalBook& b) { b.Streak = -1; })},
        {"a fourth route", book([](FestivalBook& b) { b.Route = 4; })},
        {"a negative route", book([](FestivalBook& b) { b.Route = -1; })},
        {"a fourth wish tier", book([](FestivalBook& b) { b.WishTier = 4; })},
        {"a fourth bingo tier", book([](FestivalBook& b) { b.BingoTiers = 4; })},
        {"negative crystals", book([](FestivalBook& b) { b.Frost = -1; })},
        {"a negative revision", book([](FestivalBook& b) { b.Revision = -1; })},
        {"an unknown wish", book([](FestivalBook& b) { b.Wish = "Flare"; })},
        {"a negative serial", paid([](FestivalLedger& l) { l.Serial = -1; })},
        {"negative gold", paid([](FestivalLedger& l) { l.Gold = -1; })},
        {"an unknown keepsake", paid([](FestivalLedger& l) { l.Keepsakes = 16; })},
        {"negative keepsakes", paid([](FestivalLedger& l) { l.Keepsakes = -1; })},
        {"payments at serial 0", paid([](FestivalLedger& l) { l.Serial = 0; })},
        {"gold alone at serial 0", paid([](FestivalLedger& l) {
             // Gold is the single payment here, so it must be enough by itself to make serial 0
             // invalid.
             l = FestivalLedger{0, 5, 0, {}};
         })},
        {"a hero listed twice", paid([](FestivalLedger& l) {
             l.Shards.push_back({"flare", 1});
         })},
        {"an unknown hero's shards", paid([](FestivalLedger& l) {
             l.Shards.push_back({"nobody", 1});
         })},
        {"negative shards", paid([](FestivalLedger& l) { l.Shards[0].Count = -1; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reply for each row keeps one row's damage out of the next.
        FestivalSnapshot reply = GoodReply();
        c.change(reply);
        EXPECT_FALSE(FestivalRewards::Safe(&reply, "p1"));
    }

    // The edges themselves are in bounds.
    FestivalSnapshot edge = GoodReply();
    // Each value sits on its limit: 36 characters, Opens at 0, 180 * 86400 = 15552000 seconds, ten
    // million, and nine switch bits making 511. ServerUtc lies far outside this window, so Safe
    // does not need the season to be open.
    edge.Window = {std::string(36, '-'), 0, 15552000, 10000000, 511};
    edge.Book->Wish.clear();
    // A default ledger has serial 0 and no payments, which is valid; serial 0 is refused only when
    // something is recorded as paid.
    edge.Book->Paid = FestivalLedger{};
    edge.Book->Streak = 0;
    EXPECT_TRUE(FestivalRewards::Safe(&edge, "p1"));
}

TEST(FestivalRewardsReconcile, AFreshLedgerPaysItsGoldAndShardsOnce) {
    Fixture f;
    const int32_t gold = f.Gold();
    const auto result = f.Reconcile(GoodReply());
    ASSERT_TRUE(result.Success) << result.ErrorCode;
    EXPECT_FALSE(result.Duplicate);
    // The id is "harbor:" followed by the ledger's serial.
    EXPECT_EQ(result.TransactionId, "harbor:3");
    EXPECT_EQ(f.Gold(), gold + 1200);
    EXPECT_EQ(f.Shards("flare"), 2);
    EXPECT_EQ(f.Shards("frostqueen"), 6);
    // Gold comes first, then shards in ledger order. The stale diamond entry is gone because the
    // list is replaced, not appended to.
    EXPECT_EQ(f.rewards, (std::vector<RewardDefinition>{{RewardType::Gold, 1200},
                                                        {RewardType::UnitShard, 2, "flare"},
                                                        {RewardType::UnitShard, 6, "frostqueen"}}));
    EXPECT_EQ(f.keepsakes, 8);
    EXPECT_EQ(f.players.Profile().FestivalPaid.Serial, 3);
    EXPECT_EQ(f.Saved(), Fields(f.players.Profile()));

    // The same serial again changes nothing.
    const std::string before = f.Saved();
    // Serial 3 is already stored in the profile, so this counts as a duplicate: success, but with
    // empty outputs and nothing paid.
    const auto replay = f.Reconcile(GoodReply());
    EXPECT_TRUE(replay.Success);
    EXPECT_TRUE(replay.Duplicate);
    EXPECT_TRUE(f.rewards.empty());
    EXPECT_EQ(f.keepsakes, 0);
    EXPECT_EQ(f.Saved(), before);
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(FestivalRewardsReconcile, ALaterLedgerPaysOnlyWhatIsNew) {
    Fixture f;
    ASSERT_TRUE(f.Reconcile(GoodReply()).Success);
    const int32_t gold = f.Gold();
    FestivalSnapshot later = GoodReply();
    // Gold is unchanged at 1200, so 1200 - 1200 pays nothing, and volt's 3 shards are new. The
    // known heroes appear in another order, so they must be matched by id, not position. volt is
    // paid although the fixture's unit list does not contain it.
    later.Book->Paid = FestivalLedger{4, 1200, 8 | 1 | 4, {{"frostqueen", 6}, {"volt", 3}, {"flare", 2}}};
    const auto result = f.Reconcile(later);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.TransactionId, "harbor:4");
    EXPECT_EQ(f.Gold(), gold);
    EXPECT_EQ(f.Shards("volt"), 3);
    EXPECT_EQ(f.Shards("flare"), 2);
    EXPECT_EQ(f.rewards, (std::vector<RewardDefinition>{{RewardType::UnitShard, 3, "volt"}}));
    // The output holds just the new bits: 13 without the stored 8 leaves 5.
    EXPECT_EQ(f.keepsakes, 1 | 4);

    // Keepsakes alone still store the ledger, with no reward to show.
    later.Book->Paid->Serial = 5;
    later.Book->Paid->Keepsakes = 15;
    ASSERT_TRUE(f.Reconcile(later).Success);
    EXPECT_TRUE(f.rewards.empty());
    // 15 without the 13 already stored leaves 2.
    EXPECT_EQ(f.keepsakes, 2);
    EXPECT_EQ(f.players.Profile().FestivalPaid.Keepsakes, 15);
}

TEST(FestivalRewardsReconcile, ALedgerThatPaysLessThanTheLocalOneIsOld) {
    using Change = std::function<void(FestivalLedger&)>;
    struct Case {
        const char* name;
        Change change;
    };
    // Each change lowers one total below what GoodReply paid. The keepsake row also gains bit 1,
    // but losing bit 8 still makes the ledger old.
    const Case cases[] = {
        {"less gold", [](FestivalLedger& l) { l.Gold = 1199; }},
        {"a keepsake gone", [](FestivalLedger& l) { l.Keepsakes = 1; }},
        {"fewer shards of a hero", [](FestivalLedger& l) { l.Shards[1].Count = 5; }},
        {"a hero gone", [](FestivalLedger& l) { l.Shards.erase(l.Shards.begin()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ASSERT_TRUE(f.Reconcile(GoodReply()).Success);
        const std::string before = f.Saved();
        FestivalSnapshot reply = GoodReply();
        // Serial 9 is ahead of the stored 3, so the refusal must come from the totals and not from
        // the serial.
        reply.Book->Paid->Serial = 9;
        c.change(*reply.Book->Paid);
        const auto result = f.Reconcile(reply);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.ErrorCode, "old-award");
        EXPECT_EQ(result.Message, "請重新同步");
        EXPECT_TRUE(f.rewards.empty());
        EXPECT_EQ(f.keepsakes, 0);
        EXPECT_EQ(f.Saved(), before);
    }
}

TEST(FestivalRewardsReconcile, AnUnsafeReplyIsRefusedUntouched) {
    Fixture f;
    const std::string before = Fields(f.players.Profile());
    FestivalSnapshot other = GoodReply();
    other.PlayerId = "p2";
    const auto result = f.Reconcile(other);
    EXPECT_FALSE(result.Success);
    // A refused reply gets the bare id, without a serial taken from its ledger.
    EXPECT_EQ(result.TransactionId, "harbor");
    EXPECT_EQ(result.ErrorCode, "invalid-account");
    EXPECT_EQ(result.Message, "帳號資料已變更");
    EXPECT_TRUE(f.rewards.empty());
    EXPECT_EQ(f.keepsakes, 0);
    // A null reply takes the same refusal path as a wrong account.
    EXPECT_EQ(FestivalRewards::Reconcile(f.players, nullptr, f.rewards, f.keepsakes).ErrorCode, "invalid-account");
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(FestivalRewardsReconcile, GoldPastTheWalletLimitRollsTheWholePaymentBack) {
    Fixture f;
    // INT32_MAX - 1199 + 1200 is one past the limit. The text below is taken after this change, so
    // it must match exactly once the shards and the ledger are rolled back too.
    f.players.Profile().Currencies.Gold = INT32_MAX - 1199;
    const std::string before = Fields(f.players.Profile());
    const auto result = f.Reconcile(GoodReply());
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorCode, "balance-overflow");
    EXPECT_EQ(Fields(f.players.Profile()), before);
    EXPECT_TRUE(f.rewards.empty());
    EXPECT_EQ(f.keepsakes, 0);

    // One coin less fits exactly.
    f.players.Profile().Currencies.Gold = INT32_MAX - 1200;
    // The failed attempt stored no ledger, so the same serial still pays in full instead of
    // counting as a duplicate.
    ASSERT_TRUE(f.Reconcile(GoodReply()).Success);
    EXPECT_EQ(f.Gold(), INT32_MAX);
}

TEST(FestivalRewardsReconcile, AHandEditedLocalLedgerNeitherWrapsNorBlocks) {
    // A saved ledger is read as it is: a negative total or a doubled hero must not inflate a payment.
    Fixture f;
    // The negative gold counts as 0, so 1200 is paid instead of an overflowing difference. flare
    // counts as 2: taking its first entry would pay 1 more, and adding both to 3 would make the
    // reply look old. Neither volt's -4 nor the unknown keepsake bit 64, both absent from the
    // reply, may block the payment.
    f.players.Profile().FestivalPaid = FestivalLedger{1, INT32_MIN, 8 | 64, {{"flare", 1}, {"flare", 2}, {"volt", -4}}};
    const int32_t gold = f.Gold();
    const auto result = f.Reconcile(GoodReply());
    ASSERT_TRUE(result.Success) << result.ErrorCode;
    EXPECT_EQ(f.Gold(), gold + 1200);
    EXPECT_EQ(f.rewards,
              (std::vector<RewardDefinition>{{RewardType::Gold, 1200}, {RewardType::UnitShard, 6, "frostqueen"}}));
    // Bit 8 was already held locally, so no keepsake is new.
    EXPECT_EQ(f.keepsakes, 0);
}
