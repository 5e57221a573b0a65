/*
 * Drives a BattleSession through the versus boss skills, then through saving and restoring its
 * state. Boards are laid out with Arrange, and tests of random picks run a copy of the session's
 * generator beside it, so both the outcome and the number of draws are pinned. Restoring takes two
 * steps: PrepareSnapshotRestore judges a lane snapshot and returns a state, or throws without
 * touching the session, and ApplySnapshotRestore then installs that state. SessionState values
 * taken before and after show whether a step changed anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "battle_session_test_support.h"
#include "core/units/hunter_x_definition.h"
#include "core/units/pursue_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace TestSupport;

// Returns a separate generator standing at the session's current random state; the seed of 0 is
// overwritten at once. Drawing from it leaves the session alone, so a test takes it just before
// the skill call and replays the expected draws in the same order.
DeterministicRandomProvider Follow(const BattleSession& s) {
    DeterministicRandomProvider r(0);
    r.RestoreState(s.RandomState());
    return r;
}

// The price is fixed at 25 because growth is 0, so half is 12.5 and the expected cost of 13 shows
// rounding up. Three units are on the board and all three are drawn, each losing one star: both
// 1-star units vanish and the 3-star ember stays in slot 8 at rank 2 with its runtime id.
TEST(BattleSessionBoss, TitheHalvesThePriceAndTakesStars) {
    auto pursue = Hero("pursue");
    Units::PursueDefinition::Configure(*pursue);
    BattleSession s(MakeRules({{"initialSummonCost", 25}, {"summonCostGrowth", 0}}), Roster({pursue, Hero("ember")}),
                    3);
    Arrange(s, {{1, 1, "pursue", 1}, {6, 2, "ember", 1}, {8, 3, "ember", 3}});
    DeterministicRandomProvider expected = Follow(s);
    // The ranges shrink 3, 2, 1 because each pick leaves one candidate fewer. The last call has a
    // single possible result but is still made, so that the two generator states can be compared.
    expected.Next(3);
    expected.Next(2);
    expected.Next(1);
    // The result is 0 although units were removed: this skill does not report its slots in the
    // mask that skills 3, 4 and 7 return.
    EXPECT_EQ(s.ApplyVersusBossSkill(2), 0);
    EXPECT_EQ(s.RandomState(), expected.State());
    EXPECT_TRUE(s.BossSummonHalfPrice());
    EXPECT_EQ(s.CurrentSummonCost(), 13);
    EXPECT_EQ(Describe(s), "8:ember*2#3");
    EXPECT_EQ(s.PursuitStacks(), 1); // the removed 1-star pursue still counts
    s.ClearTemporaryBossEffects();
    EXPECT_EQ(s.CurrentSummonCost(), 25);
}

// The rank 6 mint in slot 11 is passed over and the two rank 5 embers are taken, leaving the rank
// 3 ember alone.
TEST(BattleSessionBoss, ReaperTakesTheTwoHighestRanks) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("mint")}), 3, nullptr, nullptr, Levels({{"mint", 5}}));
    Arrange(s, {{4, 1, "ember", 3}, {2, 2, "ember", 5}, {9, 3, "ember", 5}, {11, 4, "mint", 6}});
    const uint64_t random = s.RandomState();
    // The result is a slot mask with bit n standing for slot n, so slots 2 and 9 give 4 + 512 =
    // 516.
    EXPECT_EQ(s.ApplyVersusBossSkill(3), (1 << 2) | (1 << 9));
    EXPECT_EQ(Describe(s), "4:ember*3#1 11:mint*6#4");
    // The choice follows from the ranks alone, so the generator must not move.
    EXPECT_EQ(s.RandomState(), random);

    // With the rework off the two embers are removed and the mint again stays, but the returned
    // mask is 0. A caller cannot tell from the mask alone that units are gone.
    s.SetBossRework(false);
    Arrange(s, {{0, 1, "ember", 1}, {1, 2, "ember", 2}, {11, 4, "mint", 6}});
    EXPECT_EQ(s.ApplyVersusBossSkill(3), 0);
    EXPECT_EQ(Describe(s), "11:mint*6#4");
}

// Slots are handled in ascending order, and for each one the rank is drawn before the hero.
// Swapping those draws would give other results and break saved random states. The unit with
// runtime id 3 is petrified, so slot 7 keeps its hero and rank, costs no draw and has no bit in
// the mask.
TEST(BattleSessionBoss, WeaverRedrawsHeroesAndRanks) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("frost"), Hero("gale")}), 3);
    Arrange(s, {{0, 1, "ember", 2}, {5, 2, "frost", 6}, {7, 3, "gale", 1}});
    s.SetPetrifiedUnitRuntimeId(3);
    DeterministicRandomProvider expected = Follow(s);
    const int32_t b = expected.Next(3); // ranks 1, 3, 4 for a 2-star unit
    // Skips the current rank 2 without a second draw: b = 0 gives 1, b = 1 gives 3 and b = 2 gives
    // 4.
    const int32_t rank0 = b + 1 >= 2 ? b + 2 : b + 1;
    // The candidates are the roster in its own order without the unit's current hero, so a draw of
    // 0 for an ember means frost.
    const std::string hero0 = std::vector<std::string>{"frost", "gale"}[static_cast<size_t>(expected.Next(2))];
    const int32_t rank5 = expected.Next(4) + 1; // above the cap of 4: any of 1 to 4
    const std::string hero5 = std::vector<std::string>{"ember", "gale"}[static_cast<size_t>(expected.Next(2))];
    EXPECT_EQ(s.ApplyVersusBossSkill(4), (1 << 0) | (1 << 5));
    EXPECT_EQ(s.RandomState(), expected.State());
    // Replaced units get fresh runtime ids. Arrange left the counter at 4, so slot 0 receives 4
    // and slot 5 receives 5.
    EXPECT_EQ(Describe(s), "0:" + hero0 + "*" + std::to_string(rank0) + "#4 5:" + hero5 + "*" + std::to_string(rank5) +
                               "#5 7:gale*1#3");
    EXPECT_NE(rank0, 2);

    // A roster of one hero keeps the hero and changes only the rank.
    BattleSession single(MakeRules(), Roster({Hero("ember")}), 3);
    Arrange(single, {{0, 1, "ember", 2}});
    single.TransformBossTarget(0);
    // With no other hero to turn into, the unit keeps runtime id 1, unlike the swapped heroes
    // above, which were given new ids.
    EXPECT_EQ(single.Board()[0]->RuntimeId, 1);
    EXPECT_NE(single.Board()[0]->StarRank, 2);
}

TEST(BattleSessionBoss, BrandBasiliskAndOthers) {
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 3);
    const uint64_t random = s.RandomState();
    // On an empty board skill 6 finds no target, so it petrifies nobody and makes no draw.
    EXPECT_EQ(s.ApplyVersusBossSkill(6), 0);
    EXPECT_EQ(s.PetrifiedUnitRuntimeId(), 0);
    EXPECT_EQ(s.RandomState(), random);
    // Numbers without an effect here, including ones outside 1 to 7, return 0 and leave the
    // generator where it was.
    for (int32_t skill : {0, 1, 8, -2}) EXPECT_EQ(s.ApplyVersusBossSkill(skill), 0);
    EXPECT_EQ(SessionState::Of(s).random, random);

    EXPECT_EQ(s.ApplyVersusBossSkill(5), 0);
    EXPECT_TRUE(s.BossMagicMark());

    // The upgrade comes before the cast because petrifying stores the hero's level at that moment,
    // here 1.
    s.GainGold(1000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    Arrange(s, {{3, 1, "ember", 2}});
    EXPECT_EQ(s.ApplyVersusBossSkill(6), 0);
    EXPECT_EQ(s.PetrifiedUnitRuntimeId(), 1);
    EXPECT_EQ(s.PetrifiedUpgradeLevel(), 1);
    EXPECT_TRUE(s.IsPetrified(s.Board()[3].get()));
    // Slot 3 holds the petrified unit, but the failure reported is the empty slot 4.
    EXPECT_EQ(s.ValidateMerge(3, 4), MergeFailure::EmptySlot);

    s.ClearTemporaryBossEffects();
    EXPECT_FALSE(s.BossMagicMark());
    EXPECT_EQ(s.PetrifiedUnitRuntimeId(), 0);
    EXPECT_EQ(s.PetrifiedUpgradeLevel(), 0);
    EXPECT_FALSE(s.BossSummonHalfPrice());
}

// Two stars are taken with a floor of 1: rank 2 becomes 1, rank 1 stays 1 and rank 5 becomes 3.
// The petrified frost in slot 14 keeps rank 4. The mask still names all four slots, including the
// two whose rank did not change.
TEST(BattleSessionBoss, EraserTakesTwoStarsAndEveryUpgrade) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("frost")}), 3);
    s.GainGold(1000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    ASSERT_TRUE(s.TryUpgrade("frost"));
    Arrange(s, {{0, 1, "ember", 2}, {1, 2, "ember", 1}, {2, 3, "frost", 5}, {14, 4, "frost", 4}});
    s.SetPetrifiedUnitRuntimeId(4);
    s.SetPetrifiedUpgradeLevel(1);
    EXPECT_EQ(s.ApplyVersusBossSkill(7), (1 << 0) | (1 << 1) | (1 << 2) | (1 << 14));
    EXPECT_EQ(Describe(s), "0:ember*1#1 1:ember*1#2 2:frost*3#3 14:frost*4#4");
    EXPECT_TRUE(s.UnitUpgradeLevels().empty());
    // The stored upgrades are gone, so the level now depends on the unit. Runtime id 4 is
    // petrified and answers with its frozen level 1, while frost with id 3 falls back to 0.
    EXPECT_EQ(s.GetUnitUpgradeLevel("frost", 4), 1);
    EXPECT_EQ(s.GetUnitUpgradeLevel("frost", 3), 0);
}

TEST(BattleSessionBoss, PetrifiedThenErasedSessionRestoresItsOwnSnapshot) {
    // Two casts can fall between two clears: a boss whose cast waits out a movement lock casts late.
    const auto rules = MakeRules();
    const auto roster = Roster({Hero("ember"), Hero("frost")});
    BattleSession s(rules, roster, 3);
    s.GainGold(1000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    ASSERT_TRUE(s.TryUpgrade("ember"));
    Arrange(s, {{3, 1, "ember", 4}});
    // The order matters: skill 6 freezes level 2 first, then skill 7 wipes the stored upgrades.
    // What remains is a frozen level with no upgrade row behind it, and a restore has to accept
    // that.
    s.ApplyVersusBossSkill(6);
    s.ApplyVersusBossSkill(7);
    ASSERT_EQ(s.PetrifiedUnitRuntimeId(), 1);
    ASSERT_EQ(s.PetrifiedUpgradeLevel(), 2);
    ASSERT_TRUE(s.UnitUpgradeLevels().empty());

    const Records::LaneSnapshot lane = Capture(s);
    ASSERT_TRUE(lane.Upgrades.empty());
    BattleSession twin(rules, roster, 3);
    // The twin shares rules and roster with the first session, so the snapshot's heroes and price
    // curve are valid for it.
    twin.ApplySnapshotRestore(twin.PrepareSnapshotRestore(&lane));
    EXPECT_EQ(SessionState::Of(twin), SessionState::Of(s));
    EXPECT_EQ(twin.PetrifiedUnitRuntimeId(), 1);
    EXPECT_EQ(twin.PetrifiedUpgradeLevel(), 2);
    EXPECT_EQ(twin.GetUnitUpgradeLevel("ember", 1), 2);
    EXPECT_EQ(Capture(twin).PetrifiedUpgradeLevel, lane.PetrifiedUpgradeLevel);

    // The hero's own cap still bounds the frozen level.
    Records::LaneSnapshot forged = lane;
    forged.PetrifiedUpgradeLevel = s.GetUpgradeRule("ember").LevelCap() + 1;
    EXPECT_THROW(twin.PrepareSnapshotRestore(&forged), Platform::InvalidOperationError);
}

// The picks are a partial shuffle: pick i swaps entry i with one from the entries not yet fixed.
// Draws of 2 and then 0 turn {1, 4, 6} into {6, 4, 1} and give slots 6 and 4. The order of the
// result counts, not only its members.
TEST(BattleSessionBoss, RandomOccupiedSlotsDrawsOncePerPick) {
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 3);
    Arrange(s, {{1, 1, "ember", 1}, {4, 2, "ember", 1}, {6, 3, "ember", 1}});
    DeterministicRandomProvider expected = Follow(s);
    std::vector<int32_t> slots = {1, 4, 6};
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t j = i + expected.Next(3 - i);
        std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
    }
    slots.resize(2);
    EXPECT_EQ(s.RandomOccupiedSlots(2), slots);
    EXPECT_EQ(s.RandomState(), expected.State());
    // Asking for no slots must not consume a draw, or later picks would shift.
    EXPECT_TRUE(s.RandomOccupiedSlots(0).empty());
    EXPECT_EQ(s.RandomState(), expected.State());
}

// ---- Restore ----

BattleSession::UnitRoster RestoreRoster() {
    // Pursue is left out on purpose of the cases below: a snapshot that claims pursuit stacks is
    // refused for this roster. Each call builds new hero definitions, so two restored sessions do
    // not share them.
    auto hunter = Hero("hunter-x");
    Units::HunterXDefinition::Configure(*hunter);
    return Roster({Hero("ember"), Hero("frost"), hunter});
}

BattleSession RestoreSession(int32_t seed = 21) { return BattleSession(MakeRules(), RestoreRoster(), seed); }

// Prepares the snapshot, drops the result and reports the outcome as text: empty when accepted,
// "overflow" for an OverflowError, otherwise the exception's message. Other exception types pass
// through to the test.
std::string PrepareError(const BattleSession& s, const Records::LaneSnapshot& lane) {
    try {
        s.PrepareSnapshotRestore(&lane);
    } catch (const Platform::InvalidOperationError& e) {
        return e.what();
    } catch (const Platform::OverflowError&) {
        return "overflow";
    }
    return "";
}

// Starts from a valid snapshot and changes one thing per case. Three of the six summons are free
// and three are paid, so the price has climbed from 10 to 16 and the paid count is 3. The upgrade
// provides the row that the upgrade cases alter.
TEST(BattleSessionRestore, PreparationChecksEveryField) {
    BattleSession s = RestoreSession();
    int32_t slot = -1;
    for (int i = 0; i < 6; ++i) ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    s.GainGold(1000);
    ASSERT_TRUE(s.TryUpgrade("ember"));
    const Records::LaneSnapshot good = Capture(s);
    // The whole text is compared, so rewording a message in the session fails the matching cases.
    // The messages also tell which check refused the snapshot.
    const std::string hunter = "Hunter active state cannot be forged or reset.";
    const std::string pursuit = "Invalid pursuit state.";
    const std::string economy = "Battle snapshot economy or board geometry is invalid.";
    const std::string curve = "Battle snapshot summon cost is not on the configured curve.";
    const std::string entry = "Battle snapshot board entry is invalid.";
    const std::string roster = "Battle snapshot unit is not in the roster.";
    const std::string boss = "Invalid round boss state.";
    const std::string upgradeEntry = "Battle snapshot upgrade entry is invalid.";
    const std::string upgradeState = "Battle snapshot upgrade state disagrees with its definition.";
    const std::string blade = "Dark blade snapshot is invalid.";
    // One altered snapshot and the message it must produce; an empty error means the change is
    // accepted.
    struct Case {
        const char* name;
        std::function<void(Records::LaneSnapshot&)> change;
        std::string error;
    };
    // The limits follow from the rules. The board has 5 x 3 slots, so 14 is the last valid one. A
    // price of 17 is no step of 10 + 2n, and a paid count of 4 would need a price of 18. Prices
    // and caps in upgrade rows are compared with the definition, while CanAfford is ignored.
    const Case cases[] = {
        {"as captured", [](auto&) {}, ""},
        {"one board counted as zero", [](auto& l) { l.BoardCount = 0; }, ""},
        {"hunter unlocked", [](auto& l) { l.HunterActiveUnlocked = true; }, hunter},
        {"hunter used while locked", [](auto& l) { l.HunterActiveUsed = true; }, hunter},
        {"negative stacks", [](auto& l) { l.PursuitStacks = -1; }, pursuit},
        {"stacks without pursue", [](auto& l) { l.PursuitStacks = 2; }, pursuit},
        {"passive time while inactive", [](auto& l) { l.PursuitPassiveElapsed = 1.0f; }, pursuit},
        {"passive time not finite", [](auto& l) { l.PursuitPassiveElapsed = std::numeric_limits<float>::quiet_NaN(); },
         pursuit},
        {"passive claimed", [](auto& l) { l.PursuitPassiveActive = true; }, pursuit},
        {"other rows", [](auto& l) { l.BoardRows = 4; }, economy},
        {"two boards", [](auto& l) { l.BoardCount = 2; }, economy},
        {"negative gold", [](auto& l) { l.Gold = -1; }, economy},
        {"free summons above the rules", [](auto& l) { l.FreeSummonsRemaining = 4; }, economy},
        {"negative cost", [](auto& l) { l.SummonCost = -2; }, economy},
        {"negative paid count", [](auto& l) { l.PaidSummonCount = -1; }, economy},
        {"cost off the curve by one", [](auto& l) { l.SummonCost += 1; }, curve},
        {"paid count off the curve", [](auto& l) { l.PaidSummonCount += 1; }, curve},
        {"slot outside the board", [](auto& l) { l.Board[0].Slot = 15; }, entry},
        {"two entries in one slot", [](auto& l) { l.Board[1].Slot = l.Board[0].Slot; }, entry},
        {"two entries with one id", [](auto& l) { l.Board[1].RuntimeId = l.Board[0].RuntimeId; }, entry},
        {"no runtime id", [](auto& l) { l.Board[0].RuntimeId = 0; }, entry},
        {"rank above the cap", [](auto& l) { l.Board[0].StarRank = 8; }, entry},
        {"unknown hero", [](auto& l) { l.Board[0].UnitId = "stranger"; }, roster},
        {"id at the counter", [](auto& l) { l.Board[0].RuntimeId = l.NextBoardUnitId; }, boss},
        {"petrified nobody", [](auto& l) { l.PetrifiedUnitRuntimeId = 99; }, boss},
        {"frozen level without a petrified unit", [](auto& l) { l.PetrifiedUpgradeLevel = 1; }, boss},
        {"blank upgrade id", [](auto& l) { l.Upgrades[0].UnitId = " "; }, upgradeEntry},
        {"upgrade twice", [](auto& l) { l.Upgrades.push_back(l.Upgrades[0]); }, upgradeEntry},
        {"upgrade of a stranger", [](auto& l) { l.Upgrades[0].UnitId = "stranger"; }, upgradeEntry},
        {"level above the cap", [](auto& l) { l.Upgrades[0].Level = 7; }, upgradeState},
        {"other cap", [](auto& l) { l.Upgrades[0].LevelCap = 5; }, upgradeState},
        {"other cost", [](auto& l) { l.Upgrades[0].Cost = 1; }, upgradeState},
        {"max level claimed", [](auto& l) { l.Upgrades[0].IsMaxLevel = true; }, upgradeState},
        {"affordability is not checked", [](auto& l) { l.Upgrades[0].CanAfford = !l.Upgrades[0].CanAfford; }, ""},
        {"blade on nobody",
         [](auto& l) {
             // Runtime id 99 belongs to no unit on this board of six.
             l.DarkBlades.push_back({99, 1, 1.0f});
         },
         blade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the changes from adding up.
        Records::LaneSnapshot lane = good;
        c.change(lane);
        const SessionState before = SessionState::Of(s);
        EXPECT_EQ(PrepareError(s, lane), c.error);
        // Checked for accepted cases as well, since preparing alone must never alter the session.
        EXPECT_EQ(SessionState::Of(s), before);
    }
    // Tested directly because PrepareError does not catch this exception type.
    EXPECT_THROW(s.PrepareSnapshotRestore(nullptr), Platform::ArgumentNullError);
}

// With hunter-x at level 1 the change refused above as "hunter used while locked" is accepted. The
// flag may go from unused to used, but once the session has it set, a snapshot cannot clear it.
TEST(BattleSessionRestore, HunterUseCannotBeUndone) {
    BattleSession s(MakeRules(), RestoreRoster(), 21, nullptr, nullptr, Levels({{"hunter-x", 1}}));
    Records::LaneSnapshot lane = Capture(s);
    lane.HunterActiveUsed = true;
    EXPECT_EQ(PrepareError(s, lane), "");
    s.SetHunterActiveUsed(true);
    lane.HunterActiveUsed = false;
    EXPECT_EQ(PrepareError(s, lane), "Hunter active state cannot be forged or reset.");
}

TEST(BattleSessionRestore, LenientFieldsAndOldSnapshots) {
    BattleSession s(MakeRules({{"freeSummons", 0}}), RestoreRoster(), 21);
    Records::LaneSnapshot lane = Capture(s);
    // The rules grant no free summons, yet a stored 1 passes, whereas 4 is refused under the
    // default of 3.
    lane.FreeSummonsRemaining = 1;
    EXPECT_EQ(PrepareError(s, lane), "");

    // Without a runtime-id counter and a paid count the paid count comes from the price.
    lane.NextBoardUnitId = 0;
    lane.PaidSummonCount = 0;
    // With both counters at 0 they are rebuilt: (16 - 10) / 2 gives 3 paid summons, and the
    // largest runtime id, 7, gives 8 as the next one. A price of 15 lies between two steps and is
    // refused.
    lane.SummonCost = 16;
    lane.Board = {{2, 7, "ember", 1}, {3, 4, "frost", 2}};
    BattleSession::RestoreState state = s.PrepareSnapshotRestore(&lane);
    EXPECT_EQ(state.PaidSummonCount, 3);
    EXPECT_EQ(state.NextUnitId, 8);
    lane.SummonCost = 15;
    EXPECT_EQ(PrepareError(s, lane), "Battle snapshot summon cost is not on the configured curve.");
    lane.SummonCost = 16;

    // The next id would be one past the largest int32_t, so preparing reports an overflow instead
    // of wrapping.
    lane.Board = {{2, std::numeric_limits<int32_t>::max(), "ember", 1}};
    EXPECT_EQ(PrepareError(s, lane), "overflow");
    lane.Board.clear();
    // With no units to count from, ids start at 1.
    EXPECT_EQ(s.PrepareSnapshotRestore(&lane).NextUnitId, 1);

    // Under half price the expected price is halved, rounding up.
    Records::LaneSnapshot half = Capture(s);
    half.BossSummonHalfPrice = true;
    half.PaidSummonCount = 2;
    // Two paid summons make 10 + 2 * 2 = 14, and half of that is 7.
    half.SummonCost = 7;
    EXPECT_EQ(PrepareError(s, half), "");
}

// The check is static and sees only the lane, without a session or roster. The lane is changed
// step by step, so each bad value is put right before the next one is tried.
TEST(BattleSessionRestore, BossStateChecks) {
    Records::LaneSnapshot lane;
    lane.Board = {{0, 3, "ember", 1}};
    lane.Upgrades = {{"ember", 1, 6, 400, false, false}};
    EXPECT_NO_THROW(BattleSession::ValidateBossState(lane));
    lane.PetrifiedUnitRuntimeId = 3;
    // Level 6 passes although the stored level is 1, because the bound is the row's cap of 6; 7 is
    // one too many.
    lane.PetrifiedUpgradeLevel = 6;
    EXPECT_NO_THROW(BattleSession::ValidateBossState(lane));
    lane.PetrifiedUpgradeLevel = 7;
    EXPECT_THROW(BattleSession::ValidateBossState(lane), Platform::InvalidOperationError);
    lane.PetrifiedUpgradeLevel = 0;
    lane.PetrifiedUnitRuntimeId = -1;
    EXPECT_THROW(BattleSession::ValidateBossState(lane), Platform::InvalidOperationError);
    lane.PetrifiedUnitRuntimeId = 0;
    lane.NextBoardUnitId = -1;
    EXPECT_THROW(BattleSession::ValidateBossState(lane), Platform::InvalidOperationError);
    // The counter has to lie above the largest runtime id on the board, here 3. The untouched 0
    // was accepted earlier in this test as well.
    lane.NextBoardUnitId = 4;
    EXPECT_NO_THROW(BattleSession::ValidateBossState(lane));
    lane.PaidSummonCount = -1;
    EXPECT_THROW(BattleSession::ValidateBossState(lane), Platform::InvalidOperationError);
}

TEST(BattleSessionRestore, ADroppedPreparationChangesNothing) {
    BattleSession s = RestoreSession();
    int32_t slot = -1;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    Records::LaneSnapshot lane = Capture(s);
    // The gold, the generator state and the board all differ from the session, so a preparation
    // that leaked into it would show up in the comparison.
    lane.Gold = 5;
    lane.BattleRandomState = 12345;
    lane.Board.pop_back();
    const SessionState before = SessionState::Of(s);
    {
        BattleSession::RestoreState dropped = s.PrepareSnapshotRestore(&lane);
        EXPECT_EQ(dropped.Gold, 5);
    }
    EXPECT_EQ(SessionState::Of(s), before);

    BattleSession::RestoreState wrong;
    // Three entries do not fit the 15 slots of the session. Applying such a state is refused with
    // the parameter name "state" before anything is written.
    wrong.Board.resize(3);
    try {
        s.ApplySnapshotRestore(wrong);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
    EXPECT_EQ(SessionState::Of(s), before);
}

// Commands that touch every restored field: summons, merges, upgrades, boss skills and blades.
void Play(BattleSession& s, int32_t round) {
    int32_t slot = -1;
    // Results are ignored because summons, merges and upgrades may fail for lack of gold or room.
    // Both sessions must then fail alike.
    for (int i = 0; i < 3; ++i) s.TrySummon(slot);
    // Tries each ordered pair of slots, equal ones included, and leaves it to the session to
    // refuse those that cannot merge.
    for (int32_t a = 0; a < 15; ++a) {
        for (int32_t b = 0; b < 15; ++b) s.TryMerge(a, b);
    }
    s.GainGold(150);
    s.TryUpgrade(round % 2 == 0 ? "ember" : "frost");
    // Rounds 0 to 5 cast skills 2 to 7, then the cycle starts again. The four rounds before the
    // capture reach skill 5, so petrifying and erasing first happen in rounds 4 and 5, after the
    // restore. Boss effects are not cleared between rounds.
    s.ApplyVersusBossSkill(2 + round % 6);
    // Only the first unit above rank 1, in slot order, gets a blade each round.
    for (const BoardUnitPtr& unit : s.Board()) {
        if (unit != nullptr && unit->StarRank > 1) {
            s.ApplyDarkBlade(unit->RuntimeId);
            break;
        }
    }
    s.TickDarkBlades(1.0f);
}

TEST(BattleSessionRestore, RestoredSessionContinuesLikeTheUninterruptedOne) {
    BattleSession original = RestoreSession(77);
    for (int32_t round = 0; round < 4; ++round) Play(original, round);

    const Records::LaneSnapshot lane = Capture(original);
    // The seed differs from the original's 77 on purpose: the two can only agree if the snapshot's
    // random state replaces it.
    BattleSession restored = RestoreSession(5);
    const BattleSession::RestoreState state = restored.PrepareSnapshotRestore(&lane);
    restored.ApplySnapshotRestore(state);
    EXPECT_EQ(SessionState::Of(restored), SessionState::Of(original));
    EXPECT_EQ(restored.BossSummonHalfPrice(), original.BossSummonHalfPrice());
    EXPECT_EQ(restored.PetrifiedUnitRuntimeId(), original.PetrifiedUnitRuntimeId());

    for (int32_t round = 4; round < 10; ++round) {
        Play(original, round);
        Play(restored, round);
        // Comparing after each round stops at the first one that diverges, which points to the
        // command that uses a badly restored field.
        ASSERT_EQ(SessionState::Of(restored), SessionState::Of(original)) << "round " << round;
    }
    EXPECT_EQ(Capture(restored).BattleRandomState, Capture(original).BattleRandomState);
}

} // namespace
} // namespace Pelloran::Core::Battle
