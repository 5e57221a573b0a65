/*
 * Checks how many ancient chests a run earns, what opening them pays, how prizes are named, which
 * modules can be chosen and how a module is credited. The draws are passed in as a function that
 * takes an exclusive upper bound, so each test scripts its own luck and the prize list becomes
 * exact. Amplifier ids are looked up in the live catalogue instead of being written out, which
 * keeps the expectations valid when its entries change. The scripted tests depend on the order in
 * which the rules draw.
 */
#include <gtest/gtest.h>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_profile_data.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/base/errors.h"

using namespace Pelloran::Core::Rewards;
using namespace Pelloran::Core::Overclock;

namespace {

// Returns a pointer into the catalogue's own list, or null when the tier has no amplifier, so
// callers assert on it before reading Id or Name. Tactical modules are not skipped, which matches
// opening a chest with tactical gear allowed.
const OverclockModuleDefinition* FirstAmplifier(OverclockTier tier) {
    for (const OverclockModuleDefinition& module : OverclockCatalog::All())
        if (module.Category == OverclockCategory::Amplifier && module.Tier == tier) return &module;
    return nullptr;
}

// Reduces prizes to id and amount in their given order, so a comparison also fails when the same
// prizes come in another sequence.
std::vector<std::pair<std::string, int32_t>> Pairs(const std::vector<AncientChestPrize>& prizes) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const AncientChestPrize& prize : prizes) out.emplace_back(prize.Id, prize.Amount);
    return out;
}

} // namespace

TEST(AncientChestRules, EarnedCountsOneChestPerFiveWavesUpToTheFinalWave) {
    struct Case {
        int32_t best;
        bool final;
        int32_t chests;
    };
    // The rows fit (best - 1) / 5, capped at 159: 6 gives 5 / 5 = 1, 26 gives 25 / 5 = 5 and 800
    // gives 799 / 5 = 159. The final flag gives 160 even with a best of 0, and a negative best
    // earns nothing.
    for (const Case c : {Case{5, false, 0}, Case{6, false, 1}, Case{26, false, 5}, Case{800, false, 159},
                         Case{5000, false, 159}, Case{0, true, 160}, Case{-4, false, 0}})
        EXPECT_EQ(AncientChestRules::Earned(c.best, c.final), c.chests) << c.best << " " << c.final;
}

TEST(AncientChestRules, ADrawOfZeroWinsEveryBonusRowInOrder) {
    const auto* a = FirstAmplifier(OverclockTier::A);
    const auto* s = FirstAmplifier(OverclockTier::S);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(s, nullptr);
    const auto prizes = AncientChestRules::Open(
        1, [](int32_t) { return 0; }, true);
    // Diamonds are the base 3 plus the bonus 13. Tickets come from two rows, 1 + 20, merged into
    // one entry that stays where the first of them landed. A pick draw of 0 takes the first
    // amplifier of its tier, hence a and s.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"gold", 2000}, {"diamonds", 16}, {"legendary_shard", 1},    {"gacha_ticket", 21},
        {a->Id, 1},     {s->Id, 1},       {"s_amplifier_choice", 1}, {"legendary_choice_token", 1}};
    EXPECT_EQ(Pairs(prizes), expected);
}

TEST(AncientChestRules, TheLargestDrawGivesTheTopBaseRollsAndNoBonus) {
    const auto prizes = AncientChestRules::Open(
        1, [](int32_t n) { return n - 1; }, true);
    // A bonus row loses on its largest draw, so only the base rolls remain: 2000 + 3000 gold and 3
    // + 12 diamonds.
    const std::vector<std::pair<std::string, int32_t>> expected = {{"gold", 5000}, {"diamonds", 15}};
    EXPECT_EQ(Pairs(prizes), expected);
}

TEST(AncientChestRules, DrawsFollowTheOrderOfTheRules) {
    // Chest one: gold 2000 + 1234, diamonds 3 + 5, then only the diamond row wins (bonus 13 + 7).
    // Chest two: the largest base rolls and only the 20-ticket row wins.
    std::vector<int32_t> bounds;
    // Chest one uses eleven answers and chest two ten. The difference is the extra amount draw
    // (bound 8) that follows a winning diamond row; the losing rows take a single draw each.
    std::vector<int32_t> answers = {1234, 5,  0,     7,     99999, 99999, 99999, 99999, 99999, 99999, 99999,
                                    3000, 12, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 0};
    size_t at = 0;
    const auto prizes = AncientChestRules::Open(
        2,
        [&](int32_t n) {
            bounds.push_back(n);
            // The checked at() throws if the rules draw more often than scripted; the size check
            // after opening catches too few draws.
            return answers.at(at++);
        },
        true);
    EXPECT_EQ(at, answers.size());
    const std::vector<int32_t> expectedBounds = {3001,   13,     100000, 8,      100000, 100000, 100000,
                                                 100000, 100000, 100000, 100000, 3001,   13,     100000,
                                                 100000, 100000, 100000, 100000, 100000, 100000, 100000};
    EXPECT_EQ(bounds, expectedBounds);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"gold", 3234 + 5000}, {"diamonds", 8 + 20 + 15}, {"gacha_ticket", 20}};
    EXPECT_EQ(Pairs(prizes), expected);
}

TEST(AncientChestRules, WithoutTacticalGearTheRandomAmplifiersSkipTacticalModules) {
    std::vector<const OverclockModuleDefinition*> plain;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All())
        if (module.Category == OverclockCategory::Amplifier && module.Tier == OverclockTier::A && !module.Tactical)
            plain.push_back(&module);
    ASSERT_FALSE(plain.empty());
    int32_t candidates = 0;
    const auto prizes = AncientChestRules::Open(
        1,
        [&, row = 0](int32_t n) mutable {
            // Counts draws, not bonus rows. Draws 1 and 2 are the base rolls and 3 to 5 the rows
            // before the A amplifier, so its win is draw 6 and the pick among candidates is draw
            // 7.
            ++row;
            if (row <= 2) return n - 1; // base rolls
            if (row == 6) return 0;     // the A amplifier row wins
            if (row == 7) {
                // The bound of the pick draw is the number of modules to pick from. Answering n -
                // 1 then takes the last one, which must be the last plain module.
                candidates = n;
                return n - 1;
            }
            return n - 1;
        },
        false);
    EXPECT_EQ(candidates, static_cast<int32_t>(plain.size()));
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_EQ(prizes[2].Id, plain.back()->Id);
}

TEST(AncientChestRules, ACountOutsideTheRangeIsAFault) {
    const auto zero = [](int32_t) { return 0; };
    // Valid counts run from 1 to 160, the most that Earned can return. The last case breaks the
    // draw's contract instead: a result equal to the bound is out of range and is reported as an
    // invalid operation.
    EXPECT_THROW(AncientChestRules::Open(0, zero, true), Pelloran::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(AncientChestRules::Open(161, zero, true), Pelloran::Platform::ArgumentOutOfRangeError);
    EXPECT_NO_THROW(AncientChestRules::Open(160, zero, true));
    EXPECT_THROW(AncientChestRules::Open(
                     1, [](int32_t n) { return n; }, true),
                 Pelloran::Platform::InvalidOperationError);
}

TEST(AncientChestRules, PrizeNames) {
    const auto* s = FirstAmplifier(OverclockTier::S);
    ASSERT_NE(s, nullptr);
    // A module id is named through the catalogue with a prefix for its tier, while the ids below
    // have fixed names.
    EXPECT_EQ(AncientChestRules::PrizeName(s->Id), "S 級超級增幅・" + s->Name);
    const std::vector<std::pair<std::string, std::string>> fixed = {
        {"gold", "金幣"},
        {"diamonds", "鑽石"},
        {"random-amp-a", "A 級隨機超級增幅"},
        {"random-amp-s", "S 級隨機超級增幅"},
        {"gacha_ticket", "星核召喚券"},
        {"legendary_shard", "S 級自選碎片"},
        {"s_amplifier_choice", "S 級超級增幅自選券"},
        {"legendary_choice_token", "S 級傳奇英雄自選券"},
        {"mystery_box", ""}, // no name of its own: the caller names it by its kind
    };
    for (const auto& [id, name] : fixed) EXPECT_EQ(AncientChestRules::PrizeName(id), name) << id;
}

TEST(AncientChestRules, OnlyStierAmplifiersAreSelectable) {
    const auto* a = FirstAmplifier(OverclockTier::A);
    const auto* s = FirstAmplifier(OverclockTier::S);
    const OverclockModuleDefinition* otherS = nullptr;
    // There is no break, so this ends on the last S module that is not an amplifier. It shows that
    // the tier alone does not make a module selectable.
    for (const OverclockModuleDefinition& module : OverclockCatalog::All())
        if (module.Category != OverclockCategory::Amplifier && module.Tier == OverclockTier::S) otherS = &module;
    ASSERT_NE(otherS, nullptr);
    EXPECT_TRUE(AncientChestRules::IsSelectable(s->Id));
    EXPECT_FALSE(AncientChestRules::IsSelectable(a->Id));
    EXPECT_FALSE(AncientChestRules::IsSelectable(otherS->Id));
    EXPECT_FALSE(AncientChestRules::IsSelectable("no-such-module"));
    EXPECT_FALSE(AncientChestRules::IsSelectable(""));
}

TEST(AncientChestRules, CreditingAModuleTwiceKeepsOneEntry) {
    OverclockProfileData gear;
    AncientChestRules::CreditModule(gear, "oc-x", 1);
    AncientChestRules::CreditModule(gear, "oc-x", 2);
    ASSERT_EQ(gear.Inventory.size(), 1u);
    EXPECT_EQ(gear.Inventory[0].ModuleId, "oc-x");
    EXPECT_EQ(gear.Inventory[0].Count, 3);
    // With the count at the int32 maximum, one more must throw instead of wrapping to a negative
    // count.
    gear.Inventory[0].Count = 2147483647;
    EXPECT_THROW(AncientChestRules::CreditModule(gear, "oc-x", 1), std::overflow_error);
}
