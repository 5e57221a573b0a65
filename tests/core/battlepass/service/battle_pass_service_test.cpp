/*
 * Drives the battle pass from published battle events through levels to claimed rewards, and
 * checks season definitions for faults. The fixture wires a real player service, reward service
 * and event hub to the pass, with a clock the tests set by hand. Events raise experience, the
 * clock decides which season applies, and claims go through transactions that change the player's
 * profile. Refusals are checked by comparing a text dump of the profile before and after. The last
 * tests validate definitions, including the one the game loads from its assets.
 */
#include "core/battlepass/service/battle_pass_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "platform/assets/asset_database.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::BattlePass;
using namespace Pelloran::Core::Missions;
using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Rewards;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
namespace Time = Pelloran::Platform::Time;

namespace {

Time::TimePoint At(const char* text) { return Time::ParseRoundTrip(text).value(); }

// Five levels; level 4 has no collector table and level 5 has no tier at all.
std::shared_ptr<BattlePassDefinition> Definition(bool monthly = true) {
    auto d = std::make_shared<BattlePassDefinition>();
    d->SeasonId = "festival-pass";
    // While this is true the season takes its id and end from the calendar month, so the tests see
    // monthly-2026-12 instead of festival-pass. The id and dates set here show through when it is
    // false.
    d->Monthly = monthly;
    d->StartsAtUtc = "2026-12-01T00:00:00+08:00";
    d->EndsAtUtc = "2027-01-15T00:00:00+08:00";
    d->MaxLevel = 5;
    for (int32_t level = 1; level <= 4; ++level)
        d->Tiers.push_back(
            {level, "free-" + std::to_string(level), level == 4 ? "" : "premium-" + std::to_string(level)});
    return d;
}

// Free tables pay 100 gold times the level, so a gold total tells which levels were paid. A
// premium-4 table exists although tier 4 does not name it; a refusal there comes from the tier's
// empty id, not from a gap in the catalog.
std::shared_ptr<RewardCatalog> Rewards() {
    auto catalog = std::make_shared<RewardCatalog>();
    std::vector<RewardTableEntry> tables;
    for (int32_t level = 1; level <= 4; ++level) {
        tables.push_back({"free-" + std::to_string(level), {{RewardType::Gold, 100 * level}}});
        tables.push_back(
            {"premium-" + std::to_string(level), {{RewardType::Diamond, 10}, {RewardType::GachaTicket, 1}}});
    }
    catalog->Configure(std::move(tables));
    return catalog;
}

// Member order matters. The pass keeps pointers to the players, rewards and hub and reads the
// clock through a lambda, so it is declared last: built after them and destroyed before them. The
// lambda captures this, so a fixture must stay where it was constructed.
struct Fixture {
    explicit Fixture(std::shared_ptr<const BattlePassDefinition> definition = Definition())
        : pass{&players, std::move(definition), &rewards, &hub, [this] { return now; }} {}

    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "volt"}), "p1"};
    RewardService rewards{&players, Rewards()};
    GameEventHub hub;
    Time::TimePoint now = At("2026-12-20T12:00:00Z");
    BattlePassService pass;

    BattlePassProgressData& Pass() { return players.Profile().BattlePass; }
    // Publishes the events one at a time for p1, the player the fixture's service was opened for.
    // The pass hears them through the hub; nothing calls it directly.
    void Battles(int32_t count, bool valid = true, GameEventType type = GameEventType::BattleCompleted) {
        for (int32_t i = 0; i < count; ++i) {
            GameEvent e;
            e.Type = type;
            e.PlayerId = "p1";
            e.ValidCompletedBattle = valid;
            hub.Publish(e);
        }
    }
    // Sets the level directly, without earning experience. The season is refreshed first because
    // entering a new season resets the level, which would wipe a value set earlier.
    void Reach(int32_t level) {
        pass.RefreshSeason();
        Pass().UnlockedLevel = level;
    }
};

} // namespace

TEST(BattlePassService, PlayedBattlesRaiseTheLevelAndTheMonthStartsANewSeason) {
    Fixture f;
    EXPECT_EQ(f.pass.CurrentLevel(), 0);
    EXPECT_EQ(f.Pass().SeasonId, "monthly-2026-12");
    EXPECT_EQ(f.Pass().LevelCap, 5);

    f.Battles(25);                                    // 25 x 10
    f.Battles(3, false);                              // too short: nothing
    f.Battles(5, true, GameEventType::VersusVictory); // 5 x 10
    f.Battles(4, true, GameEventType::UnitSummoned);  // nothing
    // 250 + 50 = 300 experience, at 100 per level, is level 3 with nothing left over.
    EXPECT_EQ(f.pass.CurrentLevel(), 3);
    EXPECT_EQ(f.pass.ExperienceInLevel(), 0);
    EXPECT_EQ(f.pass.ExperienceToNextLevel(), 100);
    f.Battles(4);
    EXPECT_EQ(f.pass.ExperienceInLevel(), 40);
    EXPECT_EQ(f.pass.ExperienceToNextLevel(), 60);
    // Ownership and a claimed level are put in place so that the roll-over below has something to
    // clear.
    f.Pass().PremiumOwned = true;
    ASSERT_TRUE(f.pass.Claim(1, false, "claim-1").Success);

    // 2026-12-31T16:00Z is already January at UTC+8.
    f.now = At("2026-12-31T15:59:59Z");
    EXPECT_EQ(f.pass.CurrentLevel(), 3);
    f.now = At("2026-12-31T16:00:00Z");
    // Assigning the clock changes nothing by itself. This call makes the service notice the new
    // month, so it must come before the stored pass is read.
    EXPECT_EQ(f.pass.CurrentLevel(), 0);
    EXPECT_EQ(f.Pass().SeasonId, "monthly-2027-01");
    EXPECT_EQ(f.Pass().ExperienceInLevel, 0);
    EXPECT_FALSE(f.Pass().PremiumOwned);
    EXPECT_TRUE(f.Pass().ClaimedFreeLevels.empty());
    // The end is the first moment of the next month at UTC+8, so it is an exclusive bound.
    EXPECT_EQ(*f.pass.SeasonEndAtUtc(), "2027-02-01T00:00:00.0000000+08:00");

    // The roll-over is saved.
    PlayerService reloaded{f.repository, MakeUnits({"flare", "volt"}), "p1"};
    EXPECT_EQ(reloaded.Profile().BattlePass.SeasonId, "monthly-2027-01");
}

TEST(BattlePassService, TheLevelStopsAtTheMaximum) {
    Fixture f;
    // 70 x 10 = 700 experience would be level 7. The cap of 5 holds and the remainder is dropped,
    // so no experience is left to show or to earn.
    f.Battles(70);
    EXPECT_EQ(f.pass.CurrentLevel(), 5);
    EXPECT_EQ(f.pass.ExperienceInLevel(), 0);
    EXPECT_EQ(f.pass.ExperienceToNextLevel(), 0);
    // At the cap further battles change nothing, and the unchanged generation shows that they do
    // not cause a save either.
    const int64_t saves = f.players.SaveGeneration();
    f.Battles(3);
    EXPECT_EQ(f.players.SaveGeneration(), saves);
}

TEST(BattlePassService, AClaimPaysOneTrackOnce) {
    Fixture f;
    f.Reach(3);
    const int32_t gold = f.players.Profile().Currencies.Gold;
    const auto first = f.pass.Claim(2, false, "req-1");
    EXPECT_TRUE(first.Success);
    EXPECT_EQ(f.players.Profile().Currencies.Gold, gold + 200);
    EXPECT_EQ(f.Pass().ClaimedFreeLevels, std::vector<int32_t>{2});
    // Reusing the request id is answered as a duplicate, not paid again. Claiming the same level
    // under a new id is covered by the refusal table below.
    EXPECT_TRUE(f.pass.Claim(2, false, "req-1").Duplicate);
    EXPECT_EQ(f.players.Profile().Currencies.Gold, gold + 200);
}

// Each case starts at level 2 with free level 1 already claimed. Range and reward table are
// checked before the player's state: collector level 4 is neither reached nor owned, yet the
// answer is the missing table. A null message means the text is not compared.
TEST(BattlePassService, RefusedClaimsChangeNothing) {
    struct Case {
        const char* name;
        int32_t level;
        bool premium;
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"level 0", 0, false, "invalid-tier", "通行證階級不存在。 "},
        {"above the maximum", 6, false, "invalid-tier", "通行證階級不存在。 "},
        {"a level without a tier", 5, false, "reward-table-missing", "通行證獎勵尚未設定。 "},
        {"a tier without a collector table", 4, true, "reward-table-missing", "通行證獎勵尚未設定。 "},
        {"not reached", 3, false, "transaction-rejected", nullptr},
        {"collector not owned", 1, true, "transaction-rejected", nullptr},
        {"already claimed", 1, false, "transaction-rejected", nullptr},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps one case's changes, and its use of the id req, from
        // affecting the next.
        Fixture f;
        f.Reach(2);
        ASSERT_TRUE(f.pass.Claim(1, false, "first").Success);
        const std::string before = Fields(f.players.Profile());
        const auto result = f.pass.Claim(c.level, c.premium, "req");
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.ErrorCode, c.code) << c.name;
        if (c.message) {
            EXPECT_EQ(result.Message, c.message) << c.name;
        }
        EXPECT_EQ(Fields(f.players.Profile()), before) << c.name;
    }
    // With no definition no level exists, so both single and combined claims report an invalid
    // tier.
    Fixture none(nullptr);
    EXPECT_EQ(none.pass.Claim(1, false, "req").ErrorCode, "invalid-tier");
    EXPECT_EQ(none.pass.ClaimAll("req").Transaction.ErrorCode, "invalid-tier");
}

TEST(BattlePassService, ClaimAllPaysEveryReachedTrackInOneTransaction) {
    Fixture f;
    f.Reach(4);
    ASSERT_TRUE(f.pass.Claim(1, false, "one").Success);
    // Free levels 2, 3 and 4 are open. Collector levels 1, 2 and 3 are pending, not claimable,
    // until the collector track is owned; they then move to the claimable count, making 6.
    EXPECT_EQ(f.pass.ClaimableCount(), 3);
    EXPECT_EQ(f.pass.PendingPremiumCount(), 3);
    f.Pass().PremiumOwned = true;
    EXPECT_EQ(f.pass.ClaimableCount(), 6);
    EXPECT_EQ(f.pass.PendingPremiumCount(), 0);

    const int32_t gold = f.players.Profile().Currencies.Gold;
    const int32_t diamonds = f.players.Profile().Currencies.Diamonds;
    const RewardGrantResult all = f.pass.ClaimAll("all-1");
    ASSERT_TRUE(all.Success());
    // Free 2, 3, 4 and collector 1, 2, 3 (4 has no collector table), summed by kind.
    EXPECT_EQ(all.Rewards, (std::vector<RewardDefinition>{
                               {RewardType::Diamond, 30}, {RewardType::GachaTicket, 3}, {RewardType::Gold, 900}}));
    EXPECT_EQ(f.players.Profile().Currencies.Gold, gold + 900);
    EXPECT_EQ(f.players.Profile().Currencies.Diamonds, diamonds + 30);
    EXPECT_EQ(f.Pass().ClaimedFreeLevels, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(f.Pass().ClaimedPremiumLevels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(f.pass.ClaimableCount(), 0);

    // A repeated request id succeeds as a duplicate but lists no rewards, so a caller cannot show
    // them twice. A new id with nothing left to claim fails instead.
    const RewardGrantResult repeated = f.pass.ClaimAll("all-1");
    EXPECT_TRUE(repeated.Success());
    EXPECT_TRUE(repeated.Transaction.Duplicate);
    EXPECT_TRUE(repeated.Rewards.empty());
    const std::string before = Fields(f.players.Profile());
    const RewardGrantResult nothing = f.pass.ClaimAll("all-2");
    EXPECT_FALSE(nothing.Success());
    EXPECT_TRUE(nothing.Rewards.empty());
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(BattlePassService, ASeasonWithAWindowIsClaimableOnlyInsideIt) {
    Fixture f(Definition(false));
    EXPECT_TRUE(f.pass.IsSeasonActive());
    EXPECT_EQ(f.Pass().SeasonId, "festival-pass");
    // For a season with its own window the end is returned exactly as the definition writes it.
    EXPECT_EQ(*f.pass.SeasonEndAtUtc(), "2027-01-15T00:00:00+08:00");
    f.Reach(3);
    EXPECT_EQ(f.pass.ClaimableCount(), 3);

    // This instant is midnight on January 15 at UTC+8, exactly the end of the window, so the end
    // itself is already outside.
    f.now = At("2027-01-14T16:00:00Z");
    EXPECT_FALSE(f.pass.IsSeasonActive());
    EXPECT_EQ(f.pass.ClaimableCount(), 0);
    EXPECT_EQ(f.pass.PendingPremiumCount(), 0);
    const std::string before = Fields(f.players.Profile());
    EXPECT_FALSE(f.pass.Claim(1, false, "late").Success);
    EXPECT_FALSE(f.pass.ClaimAll("late-all").Success());
    f.Battles(5);
    // Late claims and battles alike leave the profile untouched, so no experience is gathered
    // after the end.
    EXPECT_EQ(Fields(f.players.Profile()), before);
    // The season stays the player's: the level reached is still shown.
    EXPECT_EQ(f.pass.CurrentLevel(), 3);
}

// A null definition is a supported state: refreshing, events and queries all work and none of them
// writes to the profile.
TEST(BattlePassService, WithoutADefinitionThereIsNoSeason) {
    Fixture f(nullptr);
    const std::string before = Fields(f.players.Profile());
    f.pass.RefreshSeason();
    f.Battles(20);
    EXPECT_FALSE(f.pass.IsSeasonActive());
    EXPECT_EQ(f.pass.CurrentLevel(), 0);
    EXPECT_EQ(f.pass.ClaimableCount(), 0);
    EXPECT_FALSE(f.pass.SeasonEndAtUtc().has_value());
    EXPECT_EQ(f.pass.Definition(), nullptr);
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(BattlePassService, DisposedItHearsNoMoreBattles) {
    Fixture f;
    f.pass.Dispose();
    f.Battles(20);
    // Twenty battles would have given 200 experience and level 2. Queries still work after
    // disposal.
    EXPECT_EQ(f.pass.CurrentLevel(), 0);
}

TEST(BattlePassDefinition, ValidateNamesEachFault) {
    // Accepts an id by its prefix alone. The added tier 6 therefore has existing tables and is
    // faulted just for its level, while gone matches neither prefix.
    const auto tableExists = [](std::string_view id) {
        return id.rfind("free-", 0) == 0 || id.rfind("premium-", 0) == 0;
    };
    // The shared definition has gaps at levels 4 and 5; filling them gives a base without
    // problems, so each case below adds exactly one fault.
    auto sound = Definition();
    sound->Tiers[3].PremiumRewardTableId = "premium-4";
    sound->Tiers.push_back({5, "free-5", "premium-5"});
    EXPECT_TRUE(sound->Validate(tableExists).empty());

    struct Case {
        const char* problem;
        std::function<void(BattlePassDefinition&)> change;
    };
    const Case cases[] = {
        {"no tier for level 5", [](BattlePassDefinition& d) { d.Tiers.pop_back(); }},
        {"tier 5: collector track: no reward table",
         [](BattlePassDefinition& d) { d.Tiers.back().PremiumRewardTableId.clear(); }},
        {"free track: the reward table \"gone\" does not exist",
         [](BattlePassDefinition& d) { d.Tiers.back().FreeRewardTableId = "gone"; }},
        {"tier 6: outside 1..5",
         [](BattlePassDefinition& d) {
             d.Tiers.push_back({6, "free-6", "premium-6"});
         }},
        {"the level is used twice",
         [](BattlePassDefinition& d) {
             d.Tiers.push_back({2, "free-2", "premium-2"});
         }},
        {"the maximum level is outside", [](BattlePassDefinition& d) { d.MaxLevel = 0; }},
        {"the season window does not parse",
         [](BattlePassDefinition& d) {
             d.Monthly = false;
             d.EndsAtUtc = "soon";
         }},
        {"the season ends before it starts",
         [](BattlePassDefinition& d) {
             d.Monthly = false;
             std::swap(d.StartsAtUtc, d.EndsAtUtc);
         }},
        {"needs a season id",
         [](BattlePassDefinition& d) {
             d.Monthly = false;
             d.SeasonId.clear();
         }},
    };
    for (const Case& c : cases) {
        // Each change works on its own copy, leaving the base intact for the next case.
        BattlePassDefinition d = *sound;
        c.change(d);
        const std::vector<std::string> problems = d.Validate(tableExists);
        // Exactly one problem is required, so a fault must not set off follow-up reports. A
        // maximum level of 0, for example, must not also report the five tiers as out of range.
        ASSERT_EQ(problems.size(), 1u) << c.problem << (problems.empty() ? "" : ": " + problems.front());
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(BattlePassDefinition, TheShippedSeasonLoadsAndEveryTrackHasItsRewards) {
    auto& db = Pelloran::Platform::AssetDatabase::Default();
    const auto pass = db.Load<BattlePassDefinition>(BattlePassDefinition::ResourcePath);
    const auto rewards = db.Load<RewardCatalog>(RewardCatalog::ResourcePath);
    ASSERT_TRUE(pass);
    ASSERT_TRUE(rewards);
    // Each problem is added as its own failure, so one run shows all of them.
    for (const std::string& problem : pass->Validate([&](std::string_view id) { return rewards->Find(id) != nullptr; }))
        ADD_FAILURE() << problem;
    EXPECT_TRUE(pass->Monthly);
    EXPECT_EQ(pass->MaxLevel, 30);
    for (const BattlePassTierDefinition& tier : pass->Tiers)
        for (const std::string& id : {tier.FreeRewardTableId, tier.PremiumRewardTableId})
            for (const RewardDefinition& reward : rewards->Find(id)->Rewards) {
                EXPECT_GT(reward.Amount, 0) << id;
                // Pass rewards never feed the pass itself.
                EXPECT_NE(reward.Type, RewardType::BattlePassXP) << id;
            }
}
