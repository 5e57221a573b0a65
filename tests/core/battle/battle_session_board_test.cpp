/*
 * Drives a BattleSession through summons, merges, spending, upgrades and the exhibition, and
 * checks the board, gold, ids and random state left behind. Successful commands are compared with
 * golden values or with a second random provider that is restored to the session's state and drawn
 * in step. Failure tests take a SessionState before the command and compare it afterwards, so a
 * refused command has to leave it unchanged. The order of draws is part of the tested behaviour:
 * an extra or moved draw changes results even where the game rules stay the same.
 */
#include <gtest/gtest.h>

#include "battle_session_test_support.h"
#include "core/battle/star_expedition.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace TestSupport;
using Units::UnitMergeKind;

// The session most of the simpler tests start from. Roster order matters, because a hero draw is
// an index into ember, frost, gale. The golden values below depend on the default seed, and rules
// replaces single entries of the default rules.
BattleSession ThreeHeroSession(int32_t seed = 20240611, const json& rules = json::object(), int32_t boards = 1) {
    return BattleSession(MakeRules(rules), Roster({Hero("ember"), Hero("frost"), Hero("gale")}), seed, nullptr, nullptr,
                         nullptr, nullptr, boards);
}

TEST(BattleSession, ConstructionChecksItsArguments) {
    EXPECT_THROW(BattleSession(nullptr, Roster({Hero("ember")}), 1), Platform::ArgumentNullError);
    try {
        BattleSession(MakeRules(), Roster({Hero("ember")}), 1, nullptr, nullptr, nullptr, nullptr, 0);
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "boardCount");
    }
    // 50000 x 50000 is 2.5 billion slots for one board, past the 32-bit limit of 2147483647. The
    // constructor has to report this rather than wrap to a wrong size.
    EXPECT_THROW(BattleSession(MakeRules({{"boardColumns", 50000}, {"boardRows", 50000}}), Roster({Hero("a")}), 1,
                               nullptr, nullptr, nullptr, nullptr, 2),
                 Platform::OverflowError);
}

TEST(BattleSession, StartsFromTheRules) {
    BattleSession s = ThreeHeroSession(7, json::object(), 2);
    // The boards share one list: 2 x 3 rows x 5 columns = 30 slots. The row and column queries
    // describe a single board.
    EXPECT_EQ(s.Board().size(), 30u);
    EXPECT_EQ(s.SlotsPerBoard(), 15);
    EXPECT_EQ(s.BoardRows(), 3);
    EXPECT_EQ(s.BoardColumns(), 5);
    EXPECT_EQ(s.Gold(), 160);
    EXPECT_EQ(s.FreeSummonsRemaining(), 3);
    EXPECT_EQ(s.NextBoardUnitId(), 1);
    EXPECT_EQ(s.StandardSummonCost(), 10);
    EXPECT_TRUE(s.ArenaShop());
    EXPECT_TRUE(s.SevenLevelUpgrades());
    EXPECT_TRUE(s.BossRework());
    // The state equals that of a fresh provider with the same seed, so the constructor makes no
    // draw. One draw there would shift the golden values of the other tests.
    EXPECT_EQ(s.RandomState(), DeterministicRandomProvider(7).State());
}

TEST(BattleSession, SlotQueries) {
    BattleSession s = ThreeHeroSession(1, json::object(), 2);
    // Slots are numbered through all boards, fifteen to a board, so 14 and 15 follow each other
    // but lie on different boards. A slot outside the range gets index -1.
    EXPECT_EQ(s.BoardIndexForSlot(-1), -1);
    EXPECT_EQ(s.BoardIndexForSlot(0), 0);
    EXPECT_EQ(s.BoardIndexForSlot(14), 0);
    EXPECT_EQ(s.BoardIndexForSlot(15), 1);
    EXPECT_EQ(s.BoardIndexForSlot(30), -1);
    EXPECT_TRUE(s.IsSameBoard(15, 29));
    EXPECT_FALSE(s.IsSameBoard(14, 15));
    // Both slots have index -1, yet two invalid slots must not count as sharing a board.
    EXPECT_FALSE(s.IsSameBoard(-1, -1));
    // An index without a board counts as full, so it never looks like a place with room.
    EXPECT_TRUE(s.IsBoardFull(-1));
    EXPECT_TRUE(s.IsBoardFull(2));
    EXPECT_FALSE(s.IsBoardFull(1));
}

// Eight summons and six merge commands from seed 20240611 over the heroes ember, frost and gale; the
// golden values follow the summon and merge steps draw by draw.
TEST(BattleSession, ScriptedCommandsGiveTheGoldenBoard) {
    BattleSession s = ThreeHeroSession();
    std::vector<int32_t> slots;
    for (int i = 0; i < 8; ++i) {
        int32_t slot = -1;
        ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
        slots.push_back(slot);
    }
    // A summon draws first the slot and then the hero, so a summon after the first also depends on
    // the draws before it.
    EXPECT_EQ(slots, (std::vector<int32_t>{4, 13, 3, 0, 2, 14, 5, 10}));
    // The text reads slot:hero*stars#runtime id, in slot order. Ids follow the order of the
    // summons: #1 is in slot 4, the first slot drawn.
    EXPECT_EQ(Describe(s),
              "0:gale*1#4 2:ember*1#5 3:ember*1#3 4:ember*1#1 5:gale*1#7 10:frost*1#8 13:frost*1#2 14:ember*1#6");
    EXPECT_EQ(s.Gold(), 90); // three free, then 10 + 12 + 14 + 16 + 18
    EXPECT_EQ(s.PaidSummonCount(), 5);
    // The random state catches a draw too many or too few even if the board happens to look right.
    EXPECT_EQ(s.RandomState(), 0x835abca12222b007ull);

    // The first four pairs make two-star units in slots 4, 5, 10 and 14, and the next two make
    // three-star units from those. After that slot 4 is empty, and slots 10 and 14 hold different
    // heroes of equal rank.
    const std::pair<int32_t, int32_t> merges[] = {{3, 4},  {0, 5},  {13, 10}, {2, 14},
                                                  {4, 14}, {5, 10}, {4, 5},   {10, 14}};
    std::vector<MergeFailure> results;
    for (const auto& [source, target] : merges) results.push_back(s.TryMerge(source, target));
    EXPECT_EQ(results, (std::vector<MergeFailure>{MergeFailure::None, MergeFailure::None, MergeFailure::None,
                                                  MergeFailure::None, MergeFailure::None, MergeFailure::None,
                                                  MergeFailure::EmptySlot, MergeFailure::UnitMismatch}));
    // The six merges used ids 9 to 14, so a merge result is a new unit and does not keep an id of
    // its pair.
    EXPECT_EQ(Describe(s), "10:ember*3#14 14:gale*3#13");

    int32_t first = -1;
    int32_t second = -1;
    ASSERT_EQ(s.TrySummon(first), SummonFailure::None);
    ASSERT_EQ(s.TrySummon(second), SummonFailure::None);
    EXPECT_EQ(Describe(s), "0:frost*1#16 4:ember*1#15 10:ember*3#14 14:gale*3#13");
    // Merging does not reset the price curve: the two summons cost 20 and 22, and 90 - 42 = 48.
    EXPECT_EQ(s.Gold(), 48);
    EXPECT_EQ(s.PaidSummonCount(), 7);
    // Ten summons and six merges used 16 ids; the two refused merges used none.
    EXPECT_EQ(s.NextBoardUnitId(), 17);
    EXPECT_EQ(s.RandomState(), 0x5634a643b0cf4dd7ull);
}

TEST(BattleSession, SameSeedAndCommandsReplayIdentically) {
    // Command results are ignored, since refusals are part of the script. After three free
    // summons, eight paid ones cost 136 of the 160 gold, and the twelfth would need 26 with 24
    // left. The merge loops try all 225 slot pairs, including a slot with itself.
    auto run = [] {
        BattleSession s = ThreeHeroSession(99);
        int32_t slot = -1;
        for (int i = 0; i < 12; ++i) s.TrySummon(slot);
        for (int32_t a = 0; a < 15; ++a) {
            for (int32_t b = 0; b < 15; ++b) s.TryMerge(a, b);
        }
        return SessionState::Of(s);
    };
    EXPECT_EQ(run(), run());
}

TEST(BattleSession, SummonOntoTheLastEmptySlotDrawsTwice) {
    BattleSession s = ThreeHeroSession();
    std::vector<Records::BoardUnitSnapshot> board;
    for (int32_t i = 0; i < 15; ++i) {
        // Slot 9 is left as the single free slot.
        if (i != 9) board.push_back({i, i + 1, "ember", 1});
    }
    Arrange(s, board);
    DeterministicRandomProvider expected(0);
    // The seed 0 above has no effect, because restoring puts this provider at the session's
    // position.
    expected.RestoreState(s.RandomState());
    // A draw over one free slot has a certain outcome but is still made. Leaving it out would
    // shift the hero draw and whatever follows.
    expected.Next(1);
    const int32_t hero = expected.Next(3);
    int32_t slot = -1;
    ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    EXPECT_EQ(slot, 9);
    EXPECT_EQ(s.Board()[9]->Definition->Id(), (std::vector<std::string>{"ember", "frost", "gale"}[hero]));
    EXPECT_EQ(s.RandomState(), expected.State());
    EXPECT_EQ(s.TrySummon(slot), SummonFailure::BoardFull);
    // The failed summon overwrites the 9 left by the call before.
    EXPECT_EQ(slot, -1);
}

TEST(BattleSession, FreeSummonNeedsNoGoldAndAFailedSummonChangesNothing) {
    BattleSession s = ThreeHeroSession(5, {{"initialGold", 0}, {"freeSummons", 1}});
    int32_t slot = -1;
    // With no gold this can succeed only as the free summon. It does not count as paid, so it does
    // not move the price curve.
    ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    EXPECT_EQ(s.FreeSummonsRemaining(), 0);
    EXPECT_EQ(s.PaidSummonCount(), 0);
    const SessionState before = SessionState::Of(s);
    EXPECT_EQ(s.TrySummon(slot), SummonFailure::InsufficientGold);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(SessionState::Of(s), before);
}

TEST(BattleSession, EverySummonFailureChangesNothing) {
    // One refused summon. board is the index asked for, and fill occupies the second board before
    // the attempt.
    struct Case {
        const char* name;
        int32_t board;
        bool emptyRoster;
        bool fill;
        SummonFailure expected;
    };
    const Case cases[] = {
        {"negative board", -1, false, false, SummonFailure::InvalidBoard},
        {"board past the last", 2, false, false, SummonFailure::InvalidBoard},
        {"empty roster", 0, true, false, SummonFailure::EmptyRoster},
        {"full board", 1, false, true, SummonFailure::BoardFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSession s(MakeRules(), c.emptyRoster ? BattleSession::UnitRoster{} : Roster({Hero("ember")}), 3, nullptr,
                        nullptr, nullptr, nullptr, 2);
        if (c.fill) {
            std::vector<Records::BoardUnitSnapshot> board;
            // Slots 15 to 29 are the second board. The first stays empty, yet the summon fails: it
            // does not move over to a board with room.
            for (int32_t i = 15; i < 30; ++i) board.push_back({i, i, "ember", 1});
            Arrange(s, board);
        }
        const SessionState before = SessionState::Of(s);
        // Starts at a valid slot number so that the reset to -1 can be seen.
        int32_t slot = 7;
        EXPECT_EQ(s.TrySummon(c.board, slot), c.expected);
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(SessionState::Of(s), before);
    }
}

TEST(BattleSession, SummonOnTheSecondBoardStaysOnIt) {
    // Three summons are free and twelve cost 10 to 32, 252 in all, which the default 160 gold
    // would not cover.
    BattleSession s = ThreeHeroSession(11, {{"initialGold", 1000}}, 2);
    for (int i = 0; i < 15; ++i) {
        int32_t slot = -1;
        ASSERT_EQ(s.TrySummon(1, slot), SummonFailure::None);
        EXPECT_GE(slot, 15);
        EXPECT_LT(slot, 30);
    }
    EXPECT_TRUE(s.IsBoardFull(1));
    EXPECT_FALSE(s.IsBoardFull(0));
}

TEST(BattleSession, SummonPriceCurveAndHalfPrice) {
    // One point on the price curve. standard is the price before the boss effect, initial + growth
    // x paid, and current is the price with the half-price flag taken into account.
    struct Case {
        int32_t initial;
        int32_t growth;
        int32_t paid;
        bool half;
        int32_t standard;
        int32_t current;
    };
    // Halves round up, so 25 becomes 13, while a price of 0 stays 0. After three paid summons the
    // standard price is 10 + 2 x 3 = 16 and the current one 8.
    const Case cases[] = {
        {10, 2, 0, false, 10, 10},
        {25, 0, 0, true, 25, 13},
        {0, 0, 0, true, 0, 0},
        {10, 2, 3, true, 16, 8},
    };
    for (const Case& c : cases) {
        BattleSession s = ThreeHeroSession(1, {{"initialSummonCost", c.initial},
                                               {"summonCostGrowth", c.growth},
                                               {"freeSummons", 0},
                                               {"initialGold", 100000}});
        int32_t slot = -1;
        // Free summons are set to zero above, so each pass is paid and moves the curve.
        for (int32_t i = 0; i < c.paid; ++i) ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
        s.SetBossSummonHalfPrice(c.half);
        EXPECT_EQ(s.StandardSummonCost(), c.standard);
        EXPECT_EQ(s.CurrentSummonCost(), c.current);
    }
}

TEST(BattleSession, SummonPriceSaturatesInsteadOfWrapping) {
    // 2^30 growth after two paid summons would pass the 32-bit range.
    BattleSession s = ThreeHeroSession(1, {{"initialSummonCost", 1},
                                           {"summonCostGrowth", 1 << 30},
                                           {"freeSummons", 0},
                                           {"initialGold", Platform::Numbers::Int32Max}});
    int32_t slot = -1;
    // The first summon costs 1 and the second 1 + 2^30. The next price would be 1 + 2^31, two
    // above the largest 32-bit value, and is held at that value instead.
    ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    ASSERT_EQ(s.TrySummon(slot), SummonFailure::None);
    EXPECT_EQ(s.StandardSummonCost(), Platform::Numbers::Int32Max);
    // A wrapped price would be negative, and a negative price could pass as affordable.
    EXPECT_GT(s.CurrentSummonCost(), 0);
    const SessionState before = SessionState::Of(s);
    // The two summons left 1073741821 gold, less than the saturated price, so this one is refused.
    EXPECT_EQ(s.TrySummon(slot), SummonFailure::InsufficientGold);
    EXPECT_EQ(SessionState::Of(s), before);
}

TEST(BattleSession, GoldSpendingAndGainSaturates) {
    BattleSession s = ThreeHeroSession();
    // An amount must be positive and no more than the gold held. Refusing negative amounts keeps
    // spending from raising the gold.
    EXPECT_FALSE(s.TrySpendGold(0));
    EXPECT_FALSE(s.TrySpendGold(-5));
    EXPECT_FALSE(s.TrySpendGold(161));
    EXPECT_EQ(s.Gold(), 160);
    EXPECT_TRUE(s.TrySpendGold(60));
    EXPECT_EQ(s.Gold(), 100);
    // A negative gain is ignored, so this call cannot be used to take gold away.
    s.GainGold(-50);
    EXPECT_EQ(s.Gold(), 100);
    // 100 + 2147483637 would pass the limit by 90, so the gold stops at the limit and a further
    // gain leaves it there.
    s.GainGold(Platform::Numbers::Int32Max - 10);
    EXPECT_EQ(s.Gold(), Platform::Numbers::Int32Max);
    s.GainGold(1);
    EXPECT_EQ(s.Gold(), Platform::Numbers::Int32Max);
}

TEST(BattleSession, MergePairRule) {
    const auto standard = Hero("ember");
    const auto otherStandard = Hero("frost");
    const auto catalyst = Hero("rankcatalyst", 10, 1, UnitMergeKind::RankCatalyst);
    const auto equalizer = Hero("equalizer", 10, 1, UnitMergeKind::Equalizer);
    const auto otherEqualizer = Hero("mirror", 10, 1, UnitMergeKind::Equalizer);
    struct Case {
        const char* name;
        const Units::UnitDefinition* source;
        int32_t sourceRank;
        const Units::UnitDefinition* target;
        int32_t targetRank;
        MergeFailure expected;
    };
    // The kind of the source decides. A standard unit needs the same hero as target; a catalyst
    // accepts a different one but raises the rank, so the cap stops it. An equalizer copies its
    // target without raising it and passes at 7, except onto another equalizer, where the cap
    // holds again.
    const Case cases[] = {
        {"missing source", nullptr, 1, standard.get(), 1, MergeFailure::EmptySlot},
        {"ranks differ", standard.get(), 1, standard.get(), 2, MergeFailure::RankMismatch},
        {"same standard", standard.get(), 3, standard.get(), 3, MergeFailure::None},
        {"standard at cap", standard.get(), 7, standard.get(), 7, MergeFailure::MaxRank},
        {"different standard", standard.get(), 1, otherStandard.get(), 1, MergeFailure::UnitMismatch},
        {"standard onto catalyst", standard.get(), 1, catalyst.get(), 1, MergeFailure::UnitMismatch},
        {"catalyst onto any", catalyst.get(), 2, otherStandard.get(), 2, MergeFailure::None},
        {"catalyst at cap", catalyst.get(), 7, otherStandard.get(), 7, MergeFailure::MaxRank},
        {"equalizer copies at cap", equalizer.get(), 7, standard.get(), 7, MergeFailure::None},
        {"equalizer onto equalizer", equalizer.get(), 6, otherEqualizer.get(), 6, MergeFailure::None},
        {"equalizer onto equalizer at cap", equalizer.get(), 7, otherEqualizer.get(), 7, MergeFailure::MaxRank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pair rule sees just definitions, ranks and the star cap, here 7. Slots, boards and
        // petrification are left to ValidateMerge.
        EXPECT_EQ(BattleSession::ValidateMergePair(c.source, c.sourceRank, c.target, c.targetRank, 7), c.expected);
    }
}

TEST(BattleSession, EveryMergeFailureChangesNothing) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("frost")}), 4, nullptr, nullptr, nullptr, nullptr, 2);
    // Slot 0 is the source in most cases. Its possible partners each bring one obstacle: a higher
    // rank in slot 1, another hero in slot 2, another board in slot 16. Slots 5 and 6 form a
    // matching pair at the cap.
    Arrange(s, {{0, 1, "ember", 1},
                {1, 2, "ember", 2},
                {2, 3, "frost", 1},
                {3, 4, "ember", 1},
                {5, 5, "ember", 7},
                {6, 6, "ember", 7},
                {16, 7, "ember", 1}});
    // Id 4 is the one-star ember in slot 3. It would fit the ember in slot 0, so petrification is
    // the one thing that can refuse this merge.
    s.SetPetrifiedUnitRuntimeId(4);
    struct Case {
        int32_t source;
        int32_t target;
        MergeFailure expected;
    };
    // Some cases pin the order of the checks. Slots 14 and 15 are both empty but report
    // BoardMismatch, so boards are compared before contents. Slot 30 is past the last one and
    // reports EmptySlot, not a mismatch.
    const Case cases[] = {
        {0, 0, MergeFailure::SameSlot},        {-1, 0, MergeFailure::EmptySlot},     {0, 30, MergeFailure::EmptySlot},
        {14, 15, MergeFailure::BoardMismatch}, {0, 16, MergeFailure::BoardMismatch}, {0, 4, MergeFailure::EmptySlot},
        {4, 0, MergeFailure::EmptySlot},       {0, 3, MergeFailure::Petrified},      {0, 1, MergeFailure::RankMismatch},
        {0, 2, MergeFailure::UnitMismatch},    {5, 6, MergeFailure::MaxRank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
        const SessionState before = SessionState::Of(s);
        // Filled with other values first, so a refused merge has to clear the resolution and not
        // just leave it alone.
        MergeResolution resolution(1, 2, 3, nullptr, nullptr, nullptr, UnitMergeKind::RankCatalyst);
        // The dry check and the command have to give the same reason.
        EXPECT_EQ(s.ValidateMerge(c.source, c.target), c.expected);
        EXPECT_EQ(s.TryMerge(c.source, c.target, resolution), c.expected);
        EXPECT_EQ(resolution.ResultSlot(), 0);
        EXPECT_EQ(resolution.Result(), nullptr);
        EXPECT_EQ(resolution.ResultStarRank(), 0);
        EXPECT_EQ(SessionState::Of(s), before);
    }
}

TEST(BattleSession, StandardMergePromotesARandomHeroIntoTheTarget) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("frost"), Hero("gale")}), 8);
    Arrange(s, {{2, 1, "ember", 1}, {7, 2, "ember", 1}});
    DeterministicRandomProvider expected(0);
    expected.RestoreState(s.RandomState());
    // A standard merge makes a single draw over the whole roster. Two embers can therefore become
    // a frost or a gale.
    const int32_t hero = expected.Next(3);
    std::vector<MergeResolution> raised;
    auto sub = s.UnitMerged.Subscribe([&raised](const MergeResolution& r) { raised.push_back(r); });
    MergeResolution r;
    ASSERT_EQ(s.TryMerge(2, 7, r), MergeFailure::None);
    EXPECT_EQ(s.Board()[2], nullptr);
    ASSERT_NE(s.Board()[7], nullptr);
    // Ids 1 and 2 belong to the merged pair, so the result is a new unit with id 3 and does not
    // reuse the target's id.
    EXPECT_EQ(s.Board()[7]->RuntimeId, 3);
    EXPECT_EQ(s.Board()[7]->StarRank, 2);
    EXPECT_EQ(s.Board()[7]->Definition->Id(), (std::vector<std::string>{"ember", "frost", "gale"}[hero]));
    EXPECT_EQ(s.RandomState(), expected.State());
    EXPECT_EQ(r.SourceSlot(), 2);
    EXPECT_EQ(r.TargetSlot(), 7);
    EXPECT_EQ(r.ResultSlot(), 7);
    // The resolution still gives access to both merged units after the board has dropped them.
    EXPECT_EQ(r.Source()->RuntimeId, 1);
    EXPECT_EQ(r.Target()->RuntimeId, 2);
    EXPECT_EQ(r.Result(), s.Board()[7]);
    EXPECT_EQ(r.ResultStarRank(), 2);
    EXPECT_EQ(r.MergeKind(), UnitMergeKind::Standard);
    ASSERT_EQ(raised.size(), 1u);
    // The event carries the same result unit as the out-parameter.
    EXPECT_EQ(raised[0].Result(), r.Result());
}

TEST(BattleSession, CatalystAndEqualizerMergesDrawNothing) {
    auto catalyst = Hero("rankcatalyst", 10, 1, UnitMergeKind::RankCatalyst);
    auto equalizer = Hero("equalizer", 10, 1, UnitMergeKind::Equalizer);
    BattleSession s(MakeRules(), Roster({Hero("ember"), catalyst, equalizer}), 8);
    Arrange(s, {{0, 1, "rankcatalyst", 2}, {1, 2, "ember", 2}, {5, 3, "equalizer", 7}, {6, 4, "ember", 7}});
    // Compared again after both merges: a catalyst or equalizer result follows from the target's
    // hero, so neither merge may draw.
    const uint64_t random = s.RandomState();

    MergeResolution r;
    ASSERT_EQ(s.TryMerge(0, 1, r), MergeFailure::None);
    // The catalyst keeps the target's hero, raises it to three stars in the target slot and gives
    // it the new id 5.
    EXPECT_EQ(Describe(s), "1:ember*3#5 5:equalizer*7#3 6:ember*7#4");
    EXPECT_EQ(r.MergeKind(), UnitMergeKind::RankCatalyst);

    // The equalizer turns into a copy of the target in its own slot, even at the star cap.
    ASSERT_EQ(s.TryMerge(5, 6, r), MergeFailure::None);
    // The result appears in the source slot with the new id 6, while the target keeps its slot, id
    // 4 and rank 7.
    EXPECT_EQ(Describe(s), "1:ember*3#5 5:ember*7#6 6:ember*7#4");
    EXPECT_EQ(r.ResultSlot(), 5);
    EXPECT_EQ(r.MergeKind(), UnitMergeKind::Equalizer);
    EXPECT_EQ(s.RandomState(), random);
}

TEST(BattleSession, UpgradesBuyLevelsPerHero) {
    BattleSession s = ThreeHeroSession();
    std::vector<std::string> upgraded;
    auto sub = s.UnitUpgraded.Subscribe([&upgraded](const std::string& id) { upgraded.push_back(id); });
    // Seven-level prices 200, 400, ...: 160 gold cannot buy the first level.
    EXPECT_EQ(s.CurrentUpgradeCostFor("ember"), 200);
    // One snapshot covers three refusals: too little gold, an empty id and a blank id.
    const SessionState before = SessionState::Of(s);
    EXPECT_FALSE(s.TryUpgrade("ember"));
    EXPECT_FALSE(s.TryUpgrade(""));
    EXPECT_FALSE(s.TryUpgrade("  "));
    EXPECT_EQ(SessionState::Of(s), before);
    s.GainGold(10000);
    // Gold is plentiful now, so the unknown hero is the reason for the refusal, and nothing is
    // charged.
    EXPECT_FALSE(s.TryUpgrade("stranger"));
    EXPECT_EQ(s.Gold(), 10160);
    EXPECT_TRUE(s.TryUpgrade("ember"));
    EXPECT_TRUE(s.TryUpgrade("ember"));
    EXPECT_EQ(s.Gold(), 10160 - 200 - 400);
    EXPECT_EQ(s.GetUnitUpgradeLevel("ember", 0), 2);
    EXPECT_EQ(s.GetUnitUpgradeLevel("frost", 0), 0);
    // The event is raised once per purchase; the refusals above left no entry.
    EXPECT_EQ(upgraded, (std::vector<std::string>{"ember", "ember"}));
    // Levels count from 0, so six purchases reach the last of the seven. From there the cost is
    // -1, which stands for no further level and is not a price.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.TryUpgrade("ember"));
    EXPECT_EQ(s.CurrentUpgradeCostFor("ember"), -1);
    EXPECT_FALSE(s.TryUpgrade("ember"));

    // The petrified unit keeps its frozen level.
    s.SetPetrifiedUnitRuntimeId(42);
    s.SetPetrifiedUpgradeLevel(1);
    // Unit 42 reads the frozen level 1, while another ember, unit 41, reads the live level 6.
    EXPECT_EQ(s.GetUnitUpgradeLevel("ember", 42), 1);
    EXPECT_EQ(s.GetUnitUpgradeLevel("ember", 41), 6);
}

TEST(BattleSession, UpgradeRuleSources) {
    BattleSession s = ThreeHeroSession();
    // The switch takes effect at once in a running session. NextCost takes the level already
    // reached, so 90 buys the first level and 240 the third.
    s.SetSevenLevelUpgrades(false);
    const Units::BattleUpgradeRule& legacy = s.GetUpgradeRule("ember");
    EXPECT_EQ(legacy.DefinitionId(), "legacy-rules-compatible");
    EXPECT_EQ(legacy.LevelCap(), 5);
    EXPECT_EQ(legacy.NextCost(0), 90);
    EXPECT_EQ(legacy.NextCost(2), 240);
    EXPECT_EQ(s.CurrentUpgradeCostFor("ember"), 90);
    s.SetSevenLevelUpgrades(true);
    EXPECT_EQ(s.GetUpgradeRule("ember").NextCost(0), 200);

    // Even an empty catalog changes the source of the five-level rule: the session above has none
    // and uses legacy-rules-compatible, this one uses the fallback rule.
    auto catalog = std::make_shared<const BattleUpgradeCatalog>(
        std::vector<std::shared_ptr<const Units::BattleUpgradeDefinition>>{});
    BattleSession withCatalog(MakeRules(), Roster({Hero("ember")}), 1, catalog);
    withCatalog.SetSevenLevelUpgrades(false);
    EXPECT_EQ(withCatalog.GetUpgradeRule("ember").DefinitionId(),
              Units::BattleUpgradeRule::LegacyFallback().DefinitionId());
}

TEST(BattleSession, PursueWithItsPassiveUpgradesNothingUnderFiveLevelRules) {
    auto pursue = Hero("pursue");
    // The passive is the fourth node, so the session needs rank 4 to unlock it.
    Nodes(*pursue, {Node(Units::ConstellationEffectKind::PursuitDoubleStack, 0.5f),
                    Node(Units::ConstellationEffectKind::PursuitInitialAndMerge, 15, 10),
                    Node(Units::ConstellationEffectKind::AttackMultiplier, 0.1f),
                    Node(Units::ConstellationEffectKind::PursuitPassive, 15)});
    BattleSession s(MakeRules(), Roster({pursue}), 1, nullptr, nullptr, Levels({{"pursue", 4}}));
    s.SetSevenLevelUpgrades(false);
    // Gold is ample, so the refusal below comes from the passive-only rule and not from the price.
    s.GainGold(10000);
    EXPECT_EQ(s.GetUpgradeRule("pursue").DefinitionId(), Units::BattleUpgradeRule::PassiveOnly().DefinitionId());
    EXPECT_FALSE(s.TryUpgrade("pursue"));
    // The seven-level rules let the same hero upgrade despite its passive.
    s.SetSevenLevelUpgrades(true);
    EXPECT_TRUE(s.TryUpgrade("pursue"));
}

TEST(BattleSession, RosterLookups) {
    auto mint = Hero("mint");
    Nodes(*mint, {Node(Units::ConstellationEffectKind::CriticalChanceBonus, 0.02f, 0.5f),
                  Node(Units::ConstellationEffectKind::AttackMultiplier, 0.1f)});
    // The stored values lie outside the allowed range on both sides. Ranks 9 and -3 come back as 5
    // and 0, levels 25 and 0 as 20 and 1.
    BattleSession s(MakeRules(), Roster({mint, Hero("ember")}), 1, nullptr, nullptr,
                    Levels({{"mint", 9}, {"ember", -3}}), Levels({{"mint", 25}, {"ember", 0}}));
    EXPECT_EQ(s.FindTeamMember("mint"), mint.get());
    // Ids are compared with case, so a different capital letter finds nobody.
    EXPECT_EQ(s.FindTeamMember("Mint"), nullptr);
    EXPECT_EQ(s.PermanentLevel("mint"), 20);
    EXPECT_EQ(s.PermanentLevel("ember"), 1);
    EXPECT_EQ(s.PermanentLevel(""), 1);
    EXPECT_EQ(s.ConstellationRank("mint"), 5);
    EXPECT_EQ(s.ConstellationRank("ember"), 0);
    EXPECT_EQ(s.ConstellationRank("nobody"), 0);
    float magnitude = -1;
    float secondary = -1;
    EXPECT_TRUE(
        s.TryGetConstellationEffect("mint", Units::ConstellationEffectKind::CriticalChanceBonus, magnitude, secondary));
    EXPECT_FLOAT_EQ(magnitude, 0.02f);
    EXPECT_FLOAT_EQ(secondary, 0.5f);
    EXPECT_FALSE(
        s.TryGetConstellationEffect("mint", Units::ConstellationEffectKind::PursuitPassive, magnitude, secondary));
    // A failed lookup sets both outputs to zero, so the 0.02 and 0.5 from the lookup before cannot
    // be taken for its result.
    EXPECT_EQ(magnitude, 0.0f);
    EXPECT_EQ(secondary, 0.0f);
    // The check works on a unit built by hand, which does not stand on the session's board.
    BoardUnit mintUnit(1, mint, 3);
    EXPECT_TRUE(s.ProtectedMint(&mintUnit));
    EXPECT_FALSE(s.ProtectedMint(nullptr));
}

TEST(BattleSession, ExhibitionPlacesTheLoanedHeroes) {
    auto taiji = Hero("taiji");
    Nodes(*taiji, Units::ConstellationDefinition::StandardNodes("taiji"));
    const StarExpedition route = StarExpedition::Showcase(Platform::Time::TimePoint{}, taiji.get(), false);
    ASSERT_TRUE(route.MatchingPair());
    BattleSession::UnitRoster roster;
    // Uses the taiji object the route was built from, because its nodes were set above. The roster
    // keeps the route's order, which the checks on slots 6 to 8 rely on.
    for (const std::string& id : route.Heroes()) roster.push_back(id == "taiji" ? taiji : Hero(id));
    BattleSession s(MakeRules(), roster, 1, nullptr, nullptr, nullptr, nullptr, 2);
    std::vector<int32_t> summoned;
    auto sub = s.UnitSummoned.Subscribe([&summoned](int32_t slot) { summoned.push_back(slot); });
    const uint64_t random = s.RandomState();
    s.ArrangeExhibition(&route);
    // The first hero goes to slot 7, the second to slot 8 and the first again to slot 6, so the
    // unit in slot 6 has id 3.
    EXPECT_EQ(summoned, (std::vector<int32_t>{7, 8, 6}));
    const int32_t stars = route.StartingStars();
    EXPECT_EQ(s.Board()[7]->Definition, roster[0]);
    EXPECT_EQ(s.Board()[6]->Definition, roster[0]);
    EXPECT_EQ(s.Board()[8]->Definition, roster[1]);
    EXPECT_EQ(s.Board()[7]->StarRank, stars);
    EXPECT_EQ(s.Board()[6]->RuntimeId, 3);
    // Placing the exhibition costs no gold, no free summon and no random draw, unlike a summon.
    EXPECT_EQ(s.Gold(), 160);
    EXPECT_EQ(s.FreeSummonsRemaining(), 3);
    EXPECT_EQ(s.RandomState(), random);
    // The board is no longer untouched, so the same route cannot be placed twice.
    EXPECT_THROW(s.ArrangeExhibition(&route), Platform::InvalidOperationError);

    BattleSession oneBoard(MakeRules(), roster, 1);
    try {
        // The roster is the same and the board is empty; having one board instead of two is enough
        // to be refused.
        oneBoard.ArrangeExhibition(&route);
        FAIL();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "An untouched exhibition roster is required.");
    }
    // The refusal comes before a unit is placed, so no partial exhibition stays behind.
    EXPECT_EQ(Describe(oneBoard), "");
    EXPECT_THROW(oneBoard.ArrangeExhibition(nullptr), Platform::InvalidOperationError);
}

} // namespace
} // namespace Pelloran::Core::Battle
