/*
 * Exercises the service that draws modules for diamonds and equips them on heroes, together with
 * the profile clean-up it relies on for stored data. Draw and Equip change the caller's profile in
 * place and report through a result with an error code, a message and, in some cases, a copy of
 * the state. Randomness is passed in as a function, so the tests script it: a call with 10000 asks
 * for a tier roll, a call with another number asks for an index among that many candidates.
 * Request ids make both operations repeatable: the same id with the same request replays, with a
 * different request it conflicts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_service.h"
#include "platform/base/errors.h"

using namespace Pelloran::Core::Overclock;
using namespace Pelloran::Core::Records;

namespace {

const std::string kModules(OverclockCatalog::ModulePool);
const std::string kAmplifiers(OverclockCatalog::AmplifierPool);

// Answers both kinds of call with 0, so a draw yields tier C and then its first candidate:
// oc-fury-c in the module pool.
OverclockService::RandomSource Zero() {
    return [](int32_t) { return 0; };
}

// Rolls cycle through the given values; picks always take the first candidate.
OverclockService::RandomSource Rolls(std::vector<int32_t> rolls) {
    // The counter is held by shared_ptr, so copies of the function object continue one sequence
    // instead of restarting it, and the lambda needs no mutable.
    auto index = std::make_shared<size_t>(0);
    return [rolls, index](int32_t n) {
        if (n != 10000) return 0;
        // The list must not be empty, or the modulo divides by zero.
        return rolls[(*index)++ % rolls.size()];
    };
}

// Arguments follow the slot order attack, breach, universal, amplifiers; an empty string leaves
// the slot free.
OverclockLoadout Loadout(std::string unit, std::string attack = "", std::string breach = "", std::string universal = "",
                         std::vector<std::string> amplifiers = {}) {
    OverclockLoadout l;
    l.UnitId = std::move(unit);
    l.AttackModuleId = std::move(attack);
    l.BreachModuleId = std::move(breach);
    l.UniversalModuleId = std::move(universal);
    l.AmplifierModuleIds = std::move(amplifiers);
    return l;
}

OverclockProfileData Owning(std::vector<std::pair<std::string, int32_t>> entries) {
    OverclockProfileData data;
    // Entries are appended as given, with no merging or filtering, so tests can build profiles
    // with repeated ids or zero counts.
    for (auto& [id, count] : entries) data.Inventory.push_back({id, count});
    return data;
}

} // namespace

TEST(OverclockServiceDraw, RejectsInvalidRequestsWithoutChangingAnything) {
    struct Case {
        const char* name;
        std::string pool;
        int32_t count;
        std::string requestId;
    };
    // In each row one thing is wrong and the rest is valid, so the rejection can be traced to that
    // field. 101 characters is one over the limit for ids.
    const Case cases[] = {
        {"count 5", kModules, 5, "r1"},
        {"101 characters", kModules, 1, std::string(101, 'x')},
        {"blank id", kModules, 1, " \t"},
        {"empty id", kModules, 1, ""},
        {"unknown pool", "overclock-skins", 1, "r1"},
    };
    for (const Case& c : cases) {
        OverclockProfileData state;
        int32_t diamonds = 5000;
        const auto result = OverclockService::Draw(&state, diamonds, c.pool, c.count, c.requestId, Zero(), false);
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.ErrorCode, "invalid-request") << c.name;
        EXPECT_EQ(result.Message, "抽獎資料無效。") << c.name;
        EXPECT_FALSE(result.State.has_value()) << c.name;
        // A rejected request reports neither state nor balance: Diamonds stays 0 although the
        // caller still has 5000.
        EXPECT_EQ(result.Diamonds, 0) << c.name;
        EXPECT_EQ(diamonds, 5000) << c.name;
        EXPECT_TRUE(state.Inventory.empty() && state.DrawReceipts.empty()) << c.name;
    }
    int32_t diamonds = 5000;
    EXPECT_EQ(OverclockService::Draw(nullptr, diamonds, kModules, 1, "r", Zero(), false).ErrorCode, "invalid-request");
    OverclockProfileData state;
    EXPECT_EQ(OverclockService::Draw(&state, diamonds, kModules, 1, "r", nullptr, false).ErrorCode, "invalid-request");
    // Exactly 100 characters is accepted.
    EXPECT_TRUE(OverclockService::Draw(&state, diamonds, kModules, 1, std::string(100, 'x'), Zero(), false).Success);
}

TEST(OverclockServiceDraw, TenDrawSpendsEverythingAndReplaysIdempotently) {
    OverclockProfileData state;
    // Exactly the price of a ten-draw, which shows that a balance equal to the cost is enough.
    int32_t diamonds = 2900;
    // The rolls cycle through C, B, A, S. Over ten draws the first value comes up at draws 1, 5
    // and 9, which is why three copies of oc-fury-c are owned afterwards.
    const auto rolls = Rolls({0, 5000, 8200, 9900});
    const auto first = OverclockService::Draw(&state, diamonds, kModules, 10, "draw-1", rolls, false);
    ASSERT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.Message, "模組已加入收藏。");
    EXPECT_EQ(first.RequestId, "draw-1");
    EXPECT_EQ(diamonds, 0);
    EXPECT_EQ(first.Diamonds, 0);
    ASSERT_EQ(first.ModuleIds.size(), 10u);
    EXPECT_EQ(first.ModuleIds[0], "oc-fury-c");
    EXPECT_EQ(first.ModuleIds[1], "oc-fury-b");
    EXPECT_EQ(first.ModuleIds[2], "oc-fury-a");
    EXPECT_EQ(first.ModuleIds[3], "oc-fury-s");
    ASSERT_EQ(state.DrawReceipts.size(), 1u);
    EXPECT_EQ(state.DrawReceipts[0].Cost, 2900);
    EXPECT_EQ(state.DrawReceipts[0].Count, 10);
    EXPECT_EQ(state.DrawReceipts[0].PoolId, kModules);
    EXPECT_EQ(state.DrawReceipts[0].ModuleIds, first.ModuleIds);
    EXPECT_EQ(state.Owned("oc-fury-c"), 3);
    EXPECT_EQ(state.Inventory[0].ModuleId, "oc-fury-c");
    ASSERT_TRUE(first.State.has_value());
    EXPECT_EQ(first.State->Inventory.size(), state.Inventory.size());

    // The balance is now 0 and the source would give nothing but tier C, so the same ids can come
    // back only from the stored receipt. The receipt lookup therefore has to come before the
    // balance check.
    const auto replay = OverclockService::Draw(&state, diamonds, kModules, 10, "draw-1", Zero(), false);
    EXPECT_TRUE(replay.Success);
    EXPECT_TRUE(replay.Duplicate);
    EXPECT_EQ(replay.Message, "已取得先前抽獎結果。");
    EXPECT_EQ(replay.ModuleIds, first.ModuleIds);
    EXPECT_EQ(replay.Diamonds, 0);
    EXPECT_EQ(diamonds, 0);
    EXPECT_EQ(state.DrawReceipts.size(), 1u);
    EXPECT_EQ(state.Owned("oc-fury-c"), 3);

    // Reuses the id once with another count and once with another pool. With no diamonds left, a
    // conflict instead of a shortage shows again that the id is checked first.
    for (auto [pool, count] : {std::pair{kModules, 1}, std::pair{kAmplifiers, 10}}) {
        const auto conflict = OverclockService::Draw(&state, diamonds, pool, count, "draw-1", Zero(), false);
        EXPECT_FALSE(conflict.Success);
        EXPECT_EQ(conflict.ErrorCode, "request-conflict");
        EXPECT_EQ(conflict.Message, "交易編號已用於另一筆抽獎。");
        EXPECT_FALSE(conflict.State.has_value());
    }
}

TEST(OverclockServiceDraw, InsufficientDiamondsKeepsTheBalance) {
    OverclockProfileData state;
    // One diamond short of the single-draw price of 300.
    int32_t diamonds = 299;
    const auto result = OverclockService::Draw(&state, diamonds, kModules, 1, "r", Zero(), false);
    EXPECT_EQ(result.ErrorCode, "insufficient-diamonds");
    EXPECT_EQ(result.Message, "鑽石不足。");
    // Unlike an invalid request, a shortage still returns the current balance and state.
    EXPECT_EQ(result.Diamonds, 299);
    EXPECT_TRUE(result.State.has_value());
    EXPECT_EQ(diamonds, 299);
    EXPECT_TRUE(state.DrawReceipts.empty());
}

TEST(OverclockServiceDraw, FirstCandidatesOfEachPool) {
    struct Case {
        std::string pool;
        bool tactical;
        int32_t roll;
        const char* expected;
    };
    // The third row allows tactical gear and still gets oc-fury-s, so tactical gear does not come
    // first among the candidates. The last row uses 9800, the lowest S roll of the amplifier pool;
    // in the module pool that roll would be tier A.
    const Case cases[] = {
        {kModules, false, 0, "oc-fury-c"},
        {kAmplifiers, false, 0, "oc-endless-c"},
        {kModules, true, 9900, "oc-fury-s"},
        {kAmplifiers, false, 9800, "oc-endless-s"},
    };
    for (const Case& c : cases) {
        OverclockProfileData state;
        int32_t diamonds = 300;
        const auto result = OverclockService::Draw(&state, diamonds, c.pool, 1, "r", Rolls({c.roll}), c.tactical);
        ASSERT_TRUE(result.Success) << c.expected;
        EXPECT_EQ(result.ModuleIds, std::vector<std::string>{c.expected});
    }
}

TEST(OverclockServiceDraw, TacticalGearOnlyWhenAllowed) {
    // The last candidate of the C module pool is tactical gear only when tactical gear is allowed.
    for (bool tactical : {false, true}) {
        // Starts at a value that no candidate count can have, so a pick that never happens shows
        // up in the final check.
        int32_t seen = -1;
        OverclockProfileData state;
        int32_t diamonds = 300;
        const auto result = OverclockService::Draw(
            &state, diamonds, kModules, 1, "r",
            [&](int32_t n) {
                // Fixes the tier at C; the call that follows then carries the candidate count,
                // which is recorded before the last index is returned.
                if (n == 10000) return 0;
                seen = n;
                return n - 1;
            },
            tactical);
        ASSERT_TRUE(result.Success);
        const auto* module = OverclockCatalog::Find(result.ModuleIds[0]);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->Tactical != nullptr, tactical);
        EXPECT_EQ(module->Tier, OverclockTier::C);
        // 12 tiered families outside the amplifier pool, plus 30 tactical families.
        EXPECT_EQ(seen, tactical ? 42 : 12);
    }
}

TEST(OverclockServiceDraw, BrokenRandomSourceThrows) {
    OverclockProfileData state;
    int32_t diamonds = 300;
    // This source breaks the tier roll itself, since 10000 is one past the highest valid roll.
    EXPECT_THROW(OverclockService::Draw(
                     &state, diamonds, kModules, 1, "r", [](int32_t) { return 10000; }, false),
                 Pelloran::Platform::ArgumentOutOfRangeError);
    // Here the tier roll is valid but the pick returns n, one past the last index. The error must
    // name the random source as the culprit.
    try {
        OverclockService::Draw(
            &state, diamonds, kModules, 1, "r", [](int32_t n) { return n == 10000 ? 0 : n; }, false);
        ADD_FAILURE();
    } catch (const Pelloran::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "random");
    }
    // Both failures must happen before anything is charged or added, so tier and module have to be
    // settled before the profile is changed.
    EXPECT_EQ(diamonds, 300);
    EXPECT_TRUE(state.Inventory.empty());
}

TEST(OverclockServiceDraw, InventoryLimitNeverOverflows) {
    // The count is already the largest 32-bit signed value; adding one more would overflow. The
    // draw must notice this before taking the 300 diamonds.
    OverclockProfileData state = Owning({{"oc-fury-c", 2147483647}});
    int32_t diamonds = 300;
    const auto result = OverclockService::Draw(&state, diamonds, kModules, 1, "r", Zero(), false);
    EXPECT_EQ(result.ErrorCode, "inventory-limit");
    EXPECT_EQ(result.Message, "模組數量已達上限。");
    EXPECT_EQ(result.Diamonds, 300);
    EXPECT_TRUE(result.State.has_value());
    EXPECT_EQ(state.Owned("oc-fury-c"), 2147483647);
    EXPECT_EQ(diamonds, 300);
}

TEST(OverclockProfileData, NormalizeMergesDropsAndCuts) {
    // The two oc-fury-c entries merge into 2 + 3 = 5 at the first one's position. oc-gone-c is
    // dropped despite its count of 4, and oc-haste-b for its count of 0. The oc-haste-c sum would
    // pass the 32-bit limit, so it is capped there.
    OverclockProfileData state = Owning({{"oc-fury-c", 2},
                                         {"oc-gone-c", 4},
                                         {"oc-haste-b", 0},
                                         {"oc-fury-c", 3},
                                         {"oc-haste-c", 1},
                                         {"oc-haste-c", 2147483647}});
    // For hero a the first loadout wins and the second is dropped. Of its three amplifier entries,
    // oc-fury-c is no amplifier and oc-valor-c comes after the one allowed, which leaves
    // oc-luck-c. The blank unit id is dropped, while b stays with its unknown module removed.
    state.Loadouts.push_back(Loadout("a", "oc-fury-c", "", "", {"oc-fury-c", "oc-luck-c", "oc-valor-c"}));
    state.Loadouts.push_back(Loadout("a", "oc-haste-c"));
    state.Loadouts.push_back(Loadout("  "));
    state.Loadouts.push_back(Loadout("b", "", "", "", {"oc-unknown"}));
    state.Normalize();

    ASSERT_EQ(state.Inventory.size(), 2u);
    EXPECT_EQ(state.Inventory[0].ModuleId, "oc-fury-c");
    EXPECT_EQ(state.Inventory[0].Count, 5);
    EXPECT_EQ(state.Inventory[1].ModuleId, "oc-haste-c");
    EXPECT_EQ(state.Inventory[1].Count, 2147483647);
    ASSERT_EQ(state.Loadouts.size(), 2u);
    EXPECT_EQ(state.Loadouts[0].AttackModuleId, "oc-fury-c");
    EXPECT_EQ(state.Loadouts[0].AmplifierModuleIds, std::vector<std::string>{"oc-luck-c"});
    EXPECT_EQ(state.Loadouts[1].UnitId, "b");
    EXPECT_TRUE(state.Loadouts[1].AmplifierModuleIds.empty());

    EXPECT_EQ(state.ForUnit("a").AttackModuleId, "oc-fury-c");
    // A hero without a stored loadout gets an empty one that carries the requested id, so callers
    // need no separate missing case.
    EXPECT_EQ(state.ForUnit("zz").UnitId, "zz");
    EXPECT_TRUE(state.ForUnit("zz").AllIds().empty());
    // AllIds skips empty slots and keeps slot order, with amplifiers last.
    EXPECT_EQ(Loadout("x", "a", "", "c", {"d"}).AllIds(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST(OverclockServiceEquip, ErrorCodesAndMessages) {
    struct Case {
        const char* name;
        OverclockLoadout loadout;
        const char* code;
        const char* message;
    };
    // The rows also fix which check answers first: an unknown id is reported as a slot mismatch,
    // not as unowned. oc-fury-c and oc-fury-b clash although their ids differ, because they are
    // tiers of the same family. Both amplifiers in the fourth row are owned, so their number alone
    // is at fault.
    const Case cases[] = {
        {"support in breach", Loadout("hero", "", "oc-frost-c"), "slot-mismatch", "此模組不適用該欄位。"},
        {"unknown id", Loadout("hero", "oc-nothing-c"), "slot-mismatch", "此模組不適用該欄位。"},
        {"same effect twice", Loadout("hero", "oc-fury-c", "", "oc-fury-b"), "duplicate-effect",
         "同種類模組不能重複裝備。"},
        {"two amplifiers", Loadout("hero", "", "", "", {"oc-luck-c", "oc-valor-c"}), "invalid-amplifiers",
         "每位英雄只能裝備一個超級增幅。"},
        {"module as amplifier", Loadout("hero", "", "", "", {"oc-fury-c"}), "invalid-amplifiers",
         "每位英雄只能裝備一個超級增幅。"},
        {"not owned", Loadout("hero", "oc-haste-c"), "module-not-owned", "模組不足，或已裝備於其他英雄。"},
        {"hero not owned", Loadout("stranger", "oc-fury-c"), "unit-not-owned", "尚未取得這位英雄。"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, so that the empty loadouts and receipts checked below cannot be
        // affected by an earlier row.
        OverclockProfileData state =
            Owning({{"oc-fury-c", 1}, {"oc-fury-b", 1}, {"oc-frost-c", 1}, {"oc-luck-c", 1}, {"oc-valor-c", 1}});
        const auto result = OverclockService::Equip(&state, {"hero"}, &c.loadout, "eq-1");
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.ErrorCode, c.code) << c.name;
        EXPECT_EQ(result.Message, c.message) << c.name;
        EXPECT_FALSE(result.State.has_value()) << c.name;
        EXPECT_TRUE(state.Loadouts.empty()) << c.name;
        EXPECT_TRUE(state.EquipmentReceipts.empty()) << c.name;
    }
    OverclockProfileData state;
    const OverclockLoadout hero = Loadout("hero");
    // A null loadout or a null profile gives the same code as a hero the player does not own.
    EXPECT_EQ(OverclockService::Equip(&state, {"hero"}, nullptr, "r").ErrorCode, "unit-not-owned");
    EXPECT_EQ(OverclockService::Equip(nullptr, {"hero"}, &hero, "r").ErrorCode, "unit-not-owned");
    const auto tooLong = OverclockService::Equip(&state, {"hero"}, &hero, std::string(101, 'q'));
    EXPECT_EQ(tooLong.ErrorCode, "invalid-request");
    EXPECT_EQ(tooLong.Message, "配置資料無效。");
}

TEST(OverclockServiceEquip, StoresReplaysAndConflicts) {
    OverclockProfileData state = Owning({{"oc-fury-c", 1}, {"oc-frost-lamp-c", 1}, {"oc-luck-c", 1}});
    const OverclockLoadout wanted = Loadout("hero", "oc-fury-c", "oc-frost-lamp-c", "", {"oc-luck-c"});
    const auto stored = OverclockService::Equip(&state, {"hero"}, &wanted, "eq-1");
    ASSERT_TRUE(stored.Success);
    EXPECT_EQ(stored.Message, "超頻配置已儲存。");
    ASSERT_EQ(state.Loadouts.size(), 1u);
    ASSERT_EQ(state.EquipmentReceipts.size(), 1u);
    EXPECT_EQ(state.EquipmentReceipts[0].Loadout.BreachModuleId, "oc-frost-lamp-c");

    // The replay succeeds without a second receipt and, unlike a replayed draw, without a message.
    const auto replay = OverclockService::Equip(&state, {"hero"}, &wanted, "eq-1");
    EXPECT_TRUE(replay.Success);
    EXPECT_TRUE(replay.Duplicate);
    EXPECT_EQ(replay.Message, "");
    EXPECT_EQ(state.EquipmentReceipts.size(), 1u);

    // Same id and hero but fewer modules, so it counts as a different request.
    const OverclockLoadout other = Loadout("hero", "oc-fury-c");
    const auto conflict = OverclockService::Equip(&state, {"hero"}, &other, "eq-1");
    EXPECT_EQ(conflict.ErrorCode, "request-conflict");
    EXPECT_EQ(conflict.Message, "交易編號已用於另一筆配置。");

    // Unknown hero beats a known request id.
    EXPECT_EQ(OverclockService::Equip(&state, {"someone"}, &wanted, "eq-1").ErrorCode, "unit-not-owned");

    // No request id: stored, no receipt; an empty loadout unequips.
    const OverclockLoadout empty = Loadout("hero");
    EXPECT_TRUE(OverclockService::Equip(&state, {"hero"}, &empty, "").Success);
    EXPECT_EQ(state.EquipmentReceipts.size(), 1u);
    // Unequipping keeps the hero's entry with all slots empty; it does not remove it from the
    // list.
    ASSERT_EQ(state.Loadouts.size(), 1u);
    EXPECT_TRUE(state.Loadouts[0].AllIds().empty());
}

TEST(OverclockServiceEquip, OneCopyIsWornByOneHeroAtATime) {
    // With one copy, hero a wears it and b is refused, leaving one loadout. With two copies both
    // succeed and two loadouts are stored.
    for (int32_t copies : {1, 2}) {
        OverclockProfileData state = Owning({{"oc-fury-c", copies}});
        const OverclockLoadout a = Loadout("a", "oc-fury-c");
        const OverclockLoadout b = Loadout("b", "oc-fury-c");
        ASSERT_TRUE(OverclockService::Equip(&state, {"a", "b"}, &a, "").Success);
        const auto second = OverclockService::Equip(&state, {"a", "b"}, &b, "");
        EXPECT_EQ(second.Success, copies == 2);
        if (copies == 1) {
            EXPECT_EQ(second.ErrorCode, "module-not-owned");
        }
        EXPECT_EQ(state.Loadouts.size(), copies == 2 ? 2u : 1u);
        // Re-equipping the same hero does not count its own old loadout.
        EXPECT_TRUE(OverclockService::Equip(&state, {"a", "b"}, &a, "").Success);
    }
}

TEST(OverclockServiceEquip, ValidatedLoadoutsKeepOnlyValidOnes) {
    OverclockProfileData state = Owning({{"oc-fury-c", 1}, {"oc-luck-c", 1}});
    // The second amplifier is cut here and the loadout stays valid, whereas Equip refuses a
    // request that has two.
    state.Loadouts.push_back(Loadout("a", "oc-fury-c", "", "", {"oc-luck-c", "oc-valor-c"}));
    state.Loadouts.push_back(Loadout("b", "oc-fury-c"));      // the only copy is worn by a
    state.Loadouts.push_back(Loadout("c", "", "oc-frost-c")); // wrong socket
    state.Loadouts.push_back(Loadout("stranger"));
    const auto before = state.Loadouts.size();
    // Loadouts are checked in stored order, so a claims the single oc-fury-c before b is looked
    // at. The last entry fails because its hero is not in the owned list.
    const auto valid = OverclockService::ValidatedLoadouts(&state, {"a", "b", "c"});
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0].UnitId, "a");
    EXPECT_EQ(valid[0].AmplifierModuleIds, std::vector<std::string>{"oc-luck-c"});
    // The cut applies to the returned copies; the stored profile keeps all four loadouts and both
    // amplifiers of a.
    EXPECT_EQ(state.Loadouts.size(), before);
    EXPECT_EQ(state.Loadouts[0].AmplifierModuleIds.size(), 2u);
    EXPECT_TRUE(OverclockService::ValidatedLoadouts(nullptr, {"a"}).empty());
}
