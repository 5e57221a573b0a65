/*
 * Runs the summon service against an in-memory player and checks what a pull costs, grants and
 * records. A pull has two steps: Quote fixes the price and the means of payment, and PullConfirmed
 * charges it under a request id, provided the quote still fits the profile and the pool. The
 * request id makes a repeat harmless, and a refused pull has to leave the profile as it was. The
 * draw function and the clock are passed in, which lets the tests force a rarity or compare whole
 * profiles. Pity is counted in the profile, separately for each pool.
 */
#include "core/gacha/gacha_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/service/reward_service.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "tests/core/gacha/gacha_test_support.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Gacha;
using Pelloran::Core::Profile::MemoryPlayerRepository;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerService;
using Pelloran::Core::Rewards::RewardService;
using Pelloran::Core::Rewards::RewardType;
using Pelloran::Tests::Fields;
using Pelloran::Tests::HighestDraw;
using Pelloran::Tests::LowestDraw;
using Pelloran::Tests::MakeUnits;
using Pelloran::Tests::SmallPool;

namespace {

// Members are built in the order they are declared, and the later ones hold pointers to the
// earlier: players needs repository, rewards needs players, and service needs both. Moving service
// up would change when it is built relative to them.
struct Fixture {
    // The clock always answers 1798675200, so history times can be predicted and two runs can be
    // compared as text.
    explicit Fixture(GachaDraw draw = SeededGachaDraw(1))
        : service(&players, &rewards, std::move(draw),
                  [] { return Pelloran::Platform::Time::FromUnixSeconds(1798675200); }) {
        // One hero is owned from the start, so a drawn common-a is a duplicate while the other
        // three are new once. The 5000 diamonds cover three ten pulls at 1500.
        Profile().UnlockedUnits = {"common-a"};
        Profile().Currencies.Diamonds = 5000;
    }

    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"common-a", "rare-a", "epic-a", "legend-a"}), "p1"};
    RewardService rewards{&players, nullptr};
    GachaPoolDefinition pool = SmallPool();
    GachaService service;

    PlayerProfile& Profile() { return players.Profile(); }
    // An item without an inventory entry reads as 0.
    int32_t Item(const std::string& id) {
        for (const auto& entry : Profile().Inventory)
            if (entry.ItemId == id) return entry.Amount;
        return 0;
    }
    // Quotes and confirms with nothing in between, so the quote cannot be out of date. Tests about
    // stale quotes or repeats call the service directly.
    GachaPullResult Pull(int32_t count, const std::string& requestId) {
        return service.PullConfirmed(&pool, service.Quote(&pool, count), requestId);
    }
    // Follows the current pool id, so after a test renames the pool this reads another counter.
    int32_t Pity() { return Profile().GachaFor(pool.poolId).PullsSinceLegendary; }
};

// Flattens a result into entries such as "legend-a:Legendary" in pull order, so two results can be
// compared in one step.
std::vector<std::string> Heroes(const GachaPullResult& result) {
    std::vector<std::string> ids;
    for (const GachaPullItem& item : result.Items) ids.push_back(item.UnitId + ":" + GachaRarityName(item.Rarity));
    return ids;
}

} // namespace

TEST(GachaService, BothServicesAreRequired) {
    Fixture f;
    EXPECT_THROW(GachaService(nullptr, &f.rewards), Pelloran::Platform::ArgumentNullError);
    EXPECT_THROW(GachaService(&f.players, nullptr), Pelloran::Platform::ArgumentNullError);
}

TEST(GachaService, TicketsPayOnlyWhenTheyCoverEveryPull) {
    struct Case {
        int32_t tickets;
        int32_t count;
        bool byTickets;
        int32_t cost;
    };
    // Payment is never split: 9 tickets leave a ten pull at the full 1500 diamonds, while 10
    // tickets pay all of it. Tickets win over diamonds as soon as they suffice, and a negative
    // balance counts as having none.
    const Case cases[] = {{0, 1, false, 160}, {1, 1, true, 1},    {9, 1, true, 1},    {9, 10, false, 1500},
                          {10, 10, true, 10}, {25, 10, true, 10}, {-4, 1, false, 160}};
    Fixture f;
    for (const Case& c : cases) {
        f.Profile().InventoryFor(GachaService::TicketItemId).Amount = c.tickets;
        const GachaQuote quote = f.service.Quote(&f.pool, c.count);
        EXPECT_EQ(quote.PlayerId, "p1");
        EXPECT_EQ(quote.PoolId, "dorovori-standard");
        EXPECT_EQ(quote.Count, c.count);
        EXPECT_EQ(quote.Tickets, c.byTickets) << c.tickets << " for " << c.count;
        EXPECT_EQ(quote.Cost, c.cost) << c.tickets << " for " << c.count;
    }
    EXPECT_THROW(f.service.Quote(nullptr, 1), Pelloran::Platform::ArgumentNullError);
    // Pulls come as one or ten; any other count throws here, before a quote exists.
    for (int32_t count : {0, 2, 9, 11, -1})
        EXPECT_THROW(f.service.Quote(&f.pool, count), Pelloran::Platform::ArgumentOutOfRangeError) << count;
}

TEST(GachaService, APaidTenPullChargesGrantsNewHeroesShardsForDuplicatesAndKeepsTheHistory) {
    Fixture f;
    const GachaPullResult result = f.Pull(10, "gacha-ten-1");
    ASSERT_TRUE(result.Success) << result.Message;
    EXPECT_FALSE(result.DuplicateRequest);
    EXPECT_EQ(result.TransactionId, "gacha-ten-1");
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 3500);
    ASSERT_EQ(result.Items.size(), 10u);

    std::map<std::string, int32_t> shards;
    // Grows along with the pulls, because a hero drawn twice within the same ten is new the first
    // time and a duplicate the second.
    std::set<std::string> owned = {"common-a"};
    for (size_t i = 0; i < result.Items.size(); ++i) {
        const GachaPullItem& item = result.Items[i];
        EXPECT_EQ(item.IsNew, !owned.count(item.UnitId)) << i;
        owned.insert(item.UnitId);
        if (item.IsNew) {
            EXPECT_FALSE(item.DuplicateReward) << i;
        } else {
            ASSERT_TRUE(item.DuplicateReward) << i;
            EXPECT_EQ(item.DuplicateReward->Type, RewardType::UnitShard);
            EXPECT_EQ(item.DuplicateReward->TargetId, item.UnitId);
            EXPECT_EQ(item.DuplicateReward->Amount, f.pool.DuplicateShards(item.Rarity));
            // Several duplicates of one hero end in a single inventory entry, so the amounts are
            // summed per hero before the comparison below.
            shards[item.UnitId] += item.DuplicateReward->Amount;
        }
        // The history is appended in pull order and held nothing before, so entry i belongs to
        // item i.
        const auto& entry = f.Profile().GachaHistory[i];
        EXPECT_EQ(entry.TransactionId, "gacha-ten-1");
        EXPECT_EQ(entry.PoolId, "dorovori-standard");
        EXPECT_EQ(entry.UnitId, item.UnitId);
        EXPECT_EQ(entry.Rarity, GachaRarityName(item.Rarity));
        EXPECT_EQ(entry.WasNew, item.IsNew);
        EXPECT_EQ(entry.PulledAtUtc,
                  Pelloran::Platform::Time::FormatRoundTrip(Pelloran::Platform::Time::FromUnixSeconds(1798675200)));
    }
    for (const std::string& id : owned)
        EXPECT_NE(std::find(f.Profile().UnlockedUnits.begin(), f.Profile().UnlockedUnits.end(), id),
                  f.Profile().UnlockedUnits.end())
            << id;
    for (const auto& [id, amount] : shards) EXPECT_EQ(f.Item("unit_shard:" + id), amount) << id;
    EXPECT_EQ(f.Profile().GachaFor(f.pool.poolId).TotalPulls, 10);
    EXPECT_EQ(result.PityAfter, f.Pity());
    // The counter of the last item, the one in the result and the one stored in the profile have
    // to agree, or the page would show a different pity from the one that is charged next.
    EXPECT_EQ(result.Items.back().PityAfter, f.Pity());
}

TEST(GachaService, TheHistoryKeepsTheNewestPullsOnly) {
    Fixture f;
    // Fills the history to five below the limit, and the ten pull then overshoots by five. The
    // entries old-0 to old-4 have to go, which leaves old-5 in front.
    for (size_t i = 0; i + 5 < GachaService::MaxHistory; ++i)
        f.Profile().GachaHistory.push_back(
            {"old-" + std::to_string(i), "dorovori-standard", "common-a", "Common", false, ""});
    ASSERT_TRUE(f.Pull(10, "newest").Success);
    const auto& history = f.Profile().GachaHistory;
    ASSERT_EQ(history.size(), GachaService::MaxHistory);
    EXPECT_EQ(history.front().TransactionId, "old-5");
    for (size_t i = history.size() - 10; i < history.size(); ++i) EXPECT_EQ(history[i].TransactionId, "newest");
}

TEST(GachaService, TicketsPayTheWholePullAndLeaveTheDiamonds) {
    Fixture f;
    f.Profile().InventoryFor(GachaService::TicketItemId).Amount = 12;
    ASSERT_TRUE(f.Pull(10, "t1").Success);
    EXPECT_EQ(f.Item("gacha_ticket"), 2);
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 5000);
    // Two tickets cannot pay a ten pull: it is priced and paid in diamonds alone.
    ASSERT_TRUE(f.Pull(10, "t2").Success);
    EXPECT_EQ(f.Item("gacha_ticket"), 2);
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 3500);
    ASSERT_TRUE(f.Pull(1, "t3").Success);
    EXPECT_EQ(f.Item("gacha_ticket"), 1);
}

TEST(GachaService, ARepeatedRequestIdChargesOnceAndAnswersTheSameHeroes) {
    Fixture f;
    // This one quote is used for both calls. By the second call the first has taken 1500 diamonds.
    const GachaQuote quote = f.service.Quote(&f.pool, 10);
    const GachaPullResult first = f.service.PullConfirmed(&f.pool, quote, "gacha-ten-7");
    ASSERT_TRUE(first.Success);
    // Taken after the first pull; the repeat may not add heroes, shards, history or pity to it.
    const std::string after = Fields(f.Profile());

    // The shown quote no longer matches the balance, yet the repeat is answered, not refused.
    const GachaPullResult again = f.service.PullConfirmed(&f.pool, quote, "gacha-ten-7");
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.DuplicateRequest);
    EXPECT_FALSE(again.QuoteChanged);
    EXPECT_EQ(again.Message, "已返回先前的抽獎結果。");
    EXPECT_EQ(again.TransactionId, "gacha-ten-7");
    EXPECT_EQ(Heroes(again), Heroes(first));
    for (size_t i = 0; i < first.Items.size(); ++i) {
        EXPECT_EQ(again.Items[i].IsNew, first.Items[i].IsNew);
        EXPECT_EQ(again.Items[i].DuplicateReward.has_value(), first.Items[i].DuplicateReward.has_value());
    }
    EXPECT_EQ(Fields(f.Profile()), after);

    // An id some other operation used has no heroes to show.
    ASSERT_TRUE(f.players.Transactions().Execute("claim-9", "other", [](PlayerProfile&) { return true; }).Success);
    const std::string before = Fields(f.Profile());
    const GachaPullResult foreign = f.Pull(1, "claim-9");
    // Success with an empty list is a valid answer, so a caller may not assume that a successful
    // result has a first item.
    EXPECT_TRUE(foreign.Success);
    EXPECT_TRUE(foreign.DuplicateRequest);
    EXPECT_TRUE(foreign.Items.empty());
    EXPECT_EQ(foreign.Message, "此交易已處理。");
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(GachaService, ARefusedPullLeavesTheProfileByteIdentical) {
    struct Case {
        const char* name;
        // Prepares the profile or the pool and makes the quote, and may then spoil one of them to
        // make the quote stale. It runs before the profile is recorded, so its own edits do not
        // count as changes.
        std::function<void(Fixture&, GachaQuote&)> setUp;
        const char* requestId;
        std::string_view message;
        bool quoteChanged;
    };
    const Case cases[] = {
        {"not enough diamonds",
         [](Fixture& f, GachaQuote& q) {
             // One diamond short of the single price of 160. The quote is made afterwards and is
             // therefore current, which is why the refusal is about money and not about a changed
             // quote.
             f.Profile().Currencies.Diamonds = 159;
             q = f.service.Quote(&f.pool, 1);
         },
         "r", GachaService::NoDiamondsMessage, false},
        {"tickets spent since the quote",
         [](Fixture& f, GachaQuote& q) {
             f.Profile().InventoryFor(GachaService::TicketItemId).Amount = 10;
             q = f.service.Quote(&f.pool, 10);
             // The quote promised payment by ten tickets. With 9 left the pull would cost 1500
             // diamonds, a price the player has not seen, so it is refused instead of switched.
             f.Profile().InventoryFor(GachaService::TicketItemId).Amount = 9;
         },
         "r", GachaService::QuoteChangedMessage, true},
        {"price changed",
         [](Fixture& f, GachaQuote& q) {
             q = f.service.Quote(&f.pool, 1);
             f.pool.singleCost = 170;
         },
         "r", GachaService::QuoteChangedMessage, true},
        {"another player's quote",
         [](Fixture& f, GachaQuote& q) {
             q = f.service.Quote(&f.pool, 1);
             q.PlayerId = "p2";
         },
         "r", GachaService::QuoteChangedMessage, true},
        {"another pool's quote",
         [](Fixture& f, GachaQuote& q) {
             q = f.service.Quote(&f.pool, 1);
             q.PoolId = "other";
         },
         "r", GachaService::QuoteChangedMessage, true},
        {"three pulls",
         [](Fixture& f, GachaQuote& q) {
             q = f.service.Quote(&f.pool, 1);
             // Quote throws for a count of 3, whereas a quote altered to hold it is refused by
             // message.
             q.Count = 3;
         },
         "r", GachaService::QuoteChangedMessage, true},
        {"no request id", [](Fixture& f, GachaQuote& q) { q = f.service.Quote(&f.pool, 1); }, " ",
         GachaService::MissingRequestMessage, false},
        {"a drawn rarity without heroes",
         [](Fixture& f, GachaQuote& q) {
             // Commons come first and are paid for, then an epic finds no hero: all of it is undone.
             f.pool.rates = {{GachaRarity::Common, 0.5f}, {GachaRarity::Epic, 0.5f}};
             // Removes the epic hero but leaves Epic at a rate of one half, a pool that Validate
             // would refuse. The guarantee and the pity are switched off below so that the base
             // rates alone decide the draws.
             f.pool.units.erase(f.pool.units.begin() + 2);
             f.pool.guaranteeTenPull = false;
             f.pool.legendaryPity = 0;
             q = f.service.Quote(&f.pool, 10);
         },
         "r", GachaService::MissingRarityMessage, false},
    };
    for (const Case& c : cases) {
        // Seed 3 has to yield an epic within the ten pulls, or the last case would succeed instead
        // of failing halfway.
        Fixture f(SeededGachaDraw(3));
        GachaQuote quote;
        c.setUp(f, quote);
        const std::string before = Fields(f.Profile());
        int32_t changes = 0;
        auto subscription = f.players.Changed.Subscribe([&changes] { ++changes; });
        const GachaPullResult result = f.service.PullConfirmed(&f.pool, quote, c.requestId);
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.QuoteChanged, c.quoteChanged) << c.name;
        EXPECT_EQ(result.Message, c.message) << c.name;
        EXPECT_TRUE(result.Items.empty()) << c.name;
        EXPECT_EQ(Fields(f.Profile()), before) << c.name;
        // Listeners may not be told of a change either, not even when a pull got as far as drawing
        // before it was undone.
        EXPECT_EQ(changes, 0) << c.name;
    }
    Fixture f;
    const std::string before = Fields(f.Profile());
    // A null pool is answered by a message here, while Quote throws for it. The empty quote would
    // not match anything, so the pool has to be checked first.
    EXPECT_EQ(f.service.PullConfirmed(nullptr, {}, "r").Message, GachaService::MissingPoolMessage);
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(GachaService, ATenPullHoldsAtLeastItsMinimumRarity) {
    struct Case {
        bool guarantee;
        GachaRarity minimum;
        GachaRarity last;
    };
    const Case cases[] = {{true, GachaRarity::Rare, GachaRarity::Rare},
                          {true, GachaRarity::Epic, GachaRarity::Epic},
                          {false, GachaRarity::Rare, GachaRarity::Common}};
    for (const Case& c : cases) {
        Fixture f(LowestDraw());
        f.pool.guaranteeTenPull = c.guarantee;
        f.pool.tenPullMinimumRarity = c.minimum;
        const GachaPullResult result = f.Pull(10, "ten");
        ASSERT_TRUE(result.Success);
        // With the lowest draw every pull is Common. The minimum is enforced on the tenth alone,
        // and the nine before it stay as drawn.
        for (size_t i = 0; i < 9; ++i) EXPECT_EQ(result.Items[i].Rarity, GachaRarity::Common) << i;
        EXPECT_EQ(result.Items[9].Rarity, c.last);
    }
    // A single pull is never raised.
    Fixture f(LowestDraw());
    EXPECT_EQ(f.Pull(1, "one").Items[0].Rarity, GachaRarity::Common);
    // A high draw early in the ten meets the minimum: the last pull keeps what it drew.
    int32_t call = 0;
    // Only the very first draw is the highest possible, which makes the first pull legendary; all
    // later draws are 0. The counter is captured by reference and has to outlive the fixture.
    Fixture g([&call](int32_t n) { return call++ == 0 ? n - 1 : 0; });
    const GachaPullResult early = g.Pull(10, "ten");
    EXPECT_EQ(early.Items[0].Rarity, GachaRarity::Legendary);
    EXPECT_EQ(early.Items[9].Rarity, GachaRarity::Common);
}

TEST(GachaService, PityMakesTheFiftiethPullLegendaryAndStartsAgain) {
    Fixture f(LowestDraw());
    // Fifty singles at 160, a ten pull at 1500 and one more single come to 9660, more than the
    // 5000 the fixture gives.
    f.Profile().Currencies.Diamonds = 100000;
    for (int32_t i = 1; i <= 49; ++i) {
        const GachaPullResult result = f.Pull(1, "one-" + std::to_string(i));
        ASSERT_EQ(result.Items[0].Rarity, GachaRarity::Common) << i;
        // Each miss adds one, so after 49 pulls the counter stands at 49 and the next pull is the
        // fiftieth.
        EXPECT_EQ(result.PityAfter, i);
    }
    const GachaPullResult pity = f.Pull(1, "one-50");
    EXPECT_EQ(pity.Items[0].Rarity, GachaRarity::Legendary);
    EXPECT_EQ(pity.Items[0].UnitId, "legend-a");
    EXPECT_EQ(pity.PityAfter, 0);

    // Inside a ten pull: from 45 pulls the fifth is the legendary, and it counts for the minimum.
    f.Profile().GachaFor(f.pool.poolId).PullsSinceLegendary = 45;
    const GachaPullResult ten = f.Pull(10, "ten");
    std::vector<int32_t> counters;
    for (const GachaPullItem& item : ten.Items) counters.push_back(item.PityAfter);
    // Four misses lead from 45 to 49, the fifth pull is forced and resets the counter to 0, and
    // the five after it count up again.
    EXPECT_EQ(counters, (std::vector<int32_t>{46, 47, 48, 49, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ten.Items[4].Rarity, GachaRarity::Legendary);
    // The forced legendary already meets the minimum, so the last pull is not raised.
    EXPECT_EQ(ten.Items[9].Rarity, GachaRarity::Common);
    EXPECT_EQ(ten.PityAfter, 5);

    // Each pool keeps its own counter.
    f.pool.poolId = "festival";
    EXPECT_EQ(f.Pull(1, "festival-1").PityAfter, 1);
    EXPECT_EQ(f.Profile().GachaFor("dorovori-standard").PullsSinceLegendary, 5);
}

TEST(GachaService, OverAnAuthoredSeasonNoRunWithoutALegendaryReachesThePity) {
    auto authored =
        Pelloran::Platform::AssetDatabase::Default().Load<GachaPoolDefinition>(GachaPoolDefinition::ResourcePath);
    ASSERT_TRUE(authored);
    Fixture f(SeededGachaDraw(2026));
    f.pool = *authored;
    f.Profile().Currencies.Diamonds = 1000000;
    // Counted apart from the service and carried over from one ten to the next, because a dry run
    // can span several requests.
    int32_t run = 0;
    int32_t longest = 0;
    int32_t legendaries = 0;
    for (int32_t i = 0; i < 300; ++i) {
        const GachaPullResult result = f.Pull(10, "season-" + std::to_string(i));
        ASSERT_TRUE(result.Success) << result.Message;
        bool metMinimum = false;
        for (const GachaPullItem& item : result.Items) {
            // Rarities compare in the order of their values, so anything above the minimum meets
            // it too.
            metMinimum |= item.Rarity >= f.pool.tenPullMinimumRarity;
            run = item.Rarity == GachaRarity::Legendary ? 0 : run + 1;
            legendaries += item.Rarity == GachaRarity::Legendary;
            longest = std::max(longest, run);
            EXPECT_EQ(item.PityAfter, run);
        }
        EXPECT_TRUE(metMinimum) << i;
    }
    // With a pity of 50 at most 49 misses can stand in a row, since the next pull is forced.
    EXPECT_LE(longest, f.pool.legendaryPity - 1);
    // Pity lifts the legendary share above the 2% base rate.
    EXPECT_GT(legendaries, 3000 * 2 / 100);
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 1000000 - 300 * f.pool.tenPullCost);
}

TEST(GachaService, TheSameSeedSummonsTheSameHeroes) {
    // Each run gets its own fixture, so the same request ids can be used again without being
    // answered as repeats.
    auto run = [](uint64_t seed) {
        Fixture f(SeededGachaDraw(seed));
        std::vector<std::string> all;
        for (int32_t i = 0; i < 3; ++i) {
            const auto heroes = Heroes(f.Pull(10, "ten-" + std::to_string(i)));
            all.insert(all.end(), heroes.begin(), heroes.end());
        }
        // The profile text can be compared because the fixed clock gives both runs the same
        // history times.
        return std::make_pair(all, Fields(f.Profile()));
    };
    const auto first = run(77);
    const auto second = run(77);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // A generator that ignored its seed would pass the two checks above, but not this one.
    EXPECT_NE(run(78).first, first.first);
}
