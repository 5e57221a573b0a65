/*
 * Checks a wardrobe whose worn items are packed into one integer, three bits for each of seven
 * slots, and the requests that change it. Static functions read, write and validate the packed
 * code, and the fund's table says which item a claimed tier pays. What a player may wear and
 * others may see depends on an owned mask per slot. TryApply brings these together: it checks a
 * request against the revision, the goals and the masks, then either applies it and raises the
 * revision by one or sets a status and changes nothing else checked here.
 */
#include "core/online/harbor_wardrobe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/base/json_fields.h"

#include "core/online/game_content_release.h"

using Pelloran::Core::Online::HarborWardrobe;

TEST(HarborWardrobe, AtReadsTheThreeBitItemOfEachSlot) {
    // Orb 1, Board 2, Gate 3, Victory 5, Card 4, Frame 0, Title 5.
    const std::array<int32_t, 7> items = {1, 2, 3, 5, 4, 0, 5};
    int32_t code = 0;
    // Slot n starts at bit 3n, so the Board's 2 in slot 1 adds 2 << 3 = 16 to the Orb's 1.
    for (int32_t slot = 0; slot < 7; ++slot) code |= items[static_cast<size_t>(slot)] << (3 * slot);
    // The literal reads from slot 6 on the left to slot 0 on the right: the first 101 is Title 5
    // and the last 001 is Orb 1.
    ASSERT_EQ(code, 0b101'000'100'101'011'010'001);
    for (int32_t slot = 0; slot < 7; ++slot)
        EXPECT_EQ(HarborWardrobe::At(code, slot), items[static_cast<size_t>(slot)]);
    // Every slot holds 3 bits: an all-ones code reads 7 in each slot, bits above slot 6 are ignored.
    for (int32_t slot = 0; slot < 7; ++slot)
        EXPECT_EQ(HarborWardrobe::At(std::numeric_limits<int32_t>::max(), slot), 7);
}

TEST(HarborWardrobe, AtIsZeroOutsideTheSlotsOrForANegativeCode) {
    // All 21 bits are set, so any real slot would read 7 and a 0 can only come from the range
    // check.
    const int32_t code = 0b111'111'111'111'111'111'111;
    // Slot 11 would need a shift by 33, more than a 32-bit value allows, and for the two extremes
    // 3 * slot would itself overflow. The slot has to be checked before the shift.
    for (int32_t slot : {-1, 7, 8, 11, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        EXPECT_EQ(HarborWardrobe::At(code, slot), 0) << slot;
    // -1 has every bit set and would read 7 in each slot if the sign were not checked first; -8
    // would do so in every slot but the first.
    for (int32_t negative : {-1, -8, std::numeric_limits<int32_t>::min()})
        for (int32_t slot = 0; slot < 7; ++slot) EXPECT_EQ(HarborWardrobe::At(negative, slot), 0) << negative;
    EXPECT_EQ(HarborWardrobe::At(0, 3), 0);
}

TEST(HarborWardrobe, ValidAllowsItemsZeroToFourAndFiveOnlyForVictoryAndTitle) {
    // The highest item of each slot: Orb, Board, Gate, Victory, Card, Frame, Title.
    const std::array<int32_t, 7> last = {4, 4, 4, 5, 4, 4, 5};
    // The items run past both ends on purpose: 5 is valid in slots 3 and 6 only, while 6 and 7 fit
    // into three bits and still are no items.
    for (int32_t slot = 0; slot < 7; ++slot)
        for (int32_t item = -2; item <= 8; ++item)
            EXPECT_EQ(HarborWardrobe::Valid(slot, item), item >= 0 && item <= last[static_cast<size_t>(slot)])
                << "slot " << slot << " item " << item;
    for (int32_t slot : {-1, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        for (int32_t item : {0, 1, 5}) EXPECT_FALSE(HarborWardrobe::Valid(slot, item)) << slot;
}

namespace {

using Pelloran::Core::Online::TailorRequest;

// Packs items in slot order, slot 0 in the lowest bits: {3, 0, 0, 5, 0, 0, 0} gives 3 + (5 << 9) =
// 2563. Items must be 0 to 7; nothing is masked, so a larger one would spill into the next slot.
int32_t Pack(std::array<int32_t, 7> items) {
    int32_t code = 0;
    for (int32_t slot = 0; slot < 7; ++slot) code |= items[static_cast<size_t>(slot)] << (3 * slot);
    return code;
}

} // namespace

TEST(HarborWardrobe, SetReplacesOneSlotAndLeavesOutOfRangeCallsUnchanged) {
    const int32_t code = Pack({1, 2, 3, 5, 4, 0, 5});
    struct Case {
        int32_t slot, id, expected;
    };
    // Set checks that the id fits into three bits, not that the slot has such an item: 7 is
    // written into Frame although Valid stops at 4 there. An id of -1 or 8 or a slot outside 0 to
    // 6 gives the code back unchanged.
    const Case cases[] = {
        {0, 4, Pack({4, 2, 3, 5, 4, 0, 5})},
        {3, 0, Pack({1, 2, 3, 0, 4, 0, 5})},
        {6, 1, Pack({1, 2, 3, 5, 4, 0, 1})},
        {5, 7, Pack({1, 2, 3, 5, 4, 7, 5})},
        {-1, 2, code},
        {7, 2, code},
        {2, -1, code},
        {2, 8, code},
    };
    for (const Case& c : cases) EXPECT_EQ(HarborWardrobe::Set(code, c.slot, c.id), c.expected) << c.slot << "/" << c.id;
    // A negative code comes back as it is, even for a good slot and item.
    EXPECT_EQ(HarborWardrobe::Set(-5, 1, 1), -5);
    for (int32_t slot = 0; slot < 7; ++slot) EXPECT_EQ(HarborWardrobe::Last(slot), slot == 3 || slot == 6 ? 5 : 4);
}

TEST(HarborWardrobe, TheFundPaysOneItemPerTierAndTrack) {
    struct Case {
        int32_t level;
        bool gold;
        int32_t slot, item, goal;
    };
    // Columns are tier, gold track, slot, item and the sails the tier needs. Both tracks of a tier
    // share one goal, and no item is paid twice, which lets FundLevel find the tier from slot and
    // item.
    const Case cases[] = {
        {0, false, HarborWardrobe::Card, 1, 1},     {0, true, HarborWardrobe::Card, 2, 1},
        {1, false, HarborWardrobe::Frame, 1, 3},    {1, true, HarborWardrobe::Frame, 2, 3},
        {2, false, HarborWardrobe::Orb, 1, 6},      {2, true, HarborWardrobe::Gate, 2, 6},
        {3, false, HarborWardrobe::Victory, 1, 12}, {3, true, HarborWardrobe::Board, 2, 12},
        {4, false, HarborWardrobe::Victory, 2, 20}, {4, true, HarborWardrobe::Orb, 2, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HarborWardrobe::FundSlot(c.level, c.gold), c.slot) << c.level << c.gold;
        EXPECT_EQ(HarborWardrobe::FundItem(c.level, c.gold), c.item) << c.level << c.gold;
        EXPECT_EQ(HarborWardrobe::Goal(c.level), c.goal) << c.level;
        // Starts at the wrong value, so FundLevel has to write the track and not merely leave it.
        bool gold = !c.gold;
        EXPECT_EQ(HarborWardrobe::FundLevel(c.slot, c.item, gold), c.level) << c.level << c.gold;
        EXPECT_EQ(gold, c.gold) << c.level;
    }
    bool gold = true;
    // Items no tier pays: Orb 3, Board 1 (the fund pays only Board 2), Title 1, Victory 5, Gate 1
    // and a slot that does not exist. Such a lookup also has to clear gold.
    for (const auto& [slot, item] : {std::pair{0, 3}, {1, 1}, {6, 1}, {3, 5}, {2, 1}, {-1, 1}}) {
        EXPECT_EQ(HarborWardrobe::FundLevel(slot, item, gold), -1) << slot << "/" << item;
        EXPECT_FALSE(gold);
    }
    for (int32_t level : {-1, 5}) {
        EXPECT_EQ(HarborWardrobe::FundSlot(level, false), -1);
        EXPECT_EQ(HarborWardrobe::FundItem(level, true), -1);
        // The largest integer as the goal keeps a tier that does not exist out of reach of any
        // smaller count of sails.
        EXPECT_EQ(HarborWardrobe::Goal(level), std::numeric_limits<int32_t>::max());
    }
}

TEST(HarborWardrobe, ATierIsReadyOnceItsSailsAreInUntakenAndTheGoldTrackHasTheCard) {
    struct Case {
        const char* name;
        int32_t sails;
        bool lifetime;
        int32_t free, goldTaken;
        int32_t level;
        bool gold, ready;
    };
    // Free and Gold hold one bit per tier, so 0b1 is tier 0 and 0b10000 tier 4. Each track is
    // taken on its own: tier 0 taken on the free track stays open on the gold one.
    const Case cases[] = {
        {"free tier 0 after one match", 1, false, 0, 0, 0, false, true},
        {"no match yet", 0, false, 0, 0, 0, false, false},
        {"one short of tier 2", 5, false, 0, 0, 2, false, false},
        {"tier 2 exactly", 6, false, 0, 0, 2, false, true},
        {"gold without the card", 20, false, 0, 0, 4, true, false},
        {"gold with the card", 20, true, 0, 0, 4, true, true},
        {"free taken", 20, true, 0b1, 0, 0, false, false},
        {"free taken, gold still open", 20, true, 0b1, 0, 0, true, true},
        {"gold taken", 20, true, 0, 0b10000, 4, true, false},
        {"no such tier", 99, true, 0, 0, 5, false, false},
    };
    for (const Case& c : cases) {
        HarborWardrobe w;
        w.Sails = c.sails;
        w.Lifetime = c.lifetime;
        w.Free = c.free;
        w.Gold = c.goldTaken;
        EXPECT_EQ(w.Ready(c.level, c.gold), c.ready) << c.name;
    }
    HarborWardrobe w;
    w.Free = 0b00101;
    w.Gold = 0b10000;
    // Tiers 0 and 2 are set on the free track and 4 on the gold one. Levels -1 and 5 lie just
    // outside the tiers and have to read as not taken.
    for (int32_t level = -1; level <= 5; ++level) {
        EXPECT_EQ(w.Taken(level, false), level == 0 || level == 2) << level;
        EXPECT_EQ(w.Taken(level, true), level == 4) << level;
    }
}

TEST(HarborWardrobe, VisibleCodeKeepsOnlyOwnedItemsAndThePlainLookIsEveryones) {
    HarborWardrobe w;
    w.Code = Pack({3, 1, 2, 5, 4, 2, 5});
    // The code already names items, but nothing is owned yet, so every slot shows the plain 0.
    EXPECT_EQ(w.VisibleCode(), 0);
    w.Grant(HarborWardrobe::Orb, 3);
    w.Grant(HarborWardrobe::Victory, 5);
    w.Grant(HarborWardrobe::Frame, 1);
    w.Grant(HarborWardrobe::Card, 7); // no such item: nothing owned
    // Orb 3 and Victory 5 are both worn and owned. The Frame worn is 2 while the one owned is 1,
    // so it falls back to 0.
    EXPECT_EQ(w.VisibleCode(), Pack({3, 0, 0, 5, 0, 0, 0}));
    EXPECT_TRUE(w.Owns(HarborWardrobe::Frame, 1));
    EXPECT_FALSE(w.Owns(HarborWardrobe::Frame, 2));
    for (int32_t slot = 0; slot < 7; ++slot) EXPECT_TRUE(w.Owns(slot, 0)) << slot;
    EXPECT_FALSE(w.Owns(HarborWardrobe::Card, 7));
    EXPECT_FALSE(w.Owns(7, 0));
    // An item the slot has not got (5 outside Victory and Title) never shows, even with its bit set.
    w.Owned[HarborWardrobe::Orb] |= 1 << 5;
    w.Code = Pack({5, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(w.VisibleCode(), 0);
    w.Code = -1;
    EXPECT_EQ(w.VisibleCode(), 0);
}

TEST(HarborWardrobe, TryApplySetsItsStatusAndChangesOnlyWhenApplied) {
    // Builds the wardrobe afresh for each case and also serves as the untouched copy to compare
    // with. Its 6 sails reach tiers 0 to 2, tier 0 is already taken, and it wears Frame 1.
    const auto wardrobe = [] {
        HarborWardrobe w;
        w.Owner = "p1";
        w.Revision = 4;
        w.Sails = 6;
        w.Code = Pack({0, 0, 0, 0, 0, 1, 0});
        w.Grant(HarborWardrobe::Frame, 1);
        w.Grant(HarborWardrobe::Orb, 3);
        w.Free = 0b1;
        return w;
    };
    struct Case {
        const char* name;
        TailorRequest request;
        const char* status;
        bool applied;
    };
    // Requests are action, slot, item and revision. A claim uses slot as the track, 0 free and 1
    // gold, and item as the tier. Asking for what is already so gives ok without a change, a
    // revision that differs either way gives refresh, and a visit is ok even with revision 0.
    const Case cases[] = {
        {"equip an owned item", {"equip", 0, 3, 4}, "applied", true},
        {"equip the plain look", {"equip", 5, 0, 4}, "applied", true},
        {"equip what is worn", {"equip", 5, 1, 4}, "ok", false},
        {"equip against an older revision", {"equip", 0, 3, 3}, "refresh", false},
        {"equip an item not owned", {"equip", 0, 4, 4}, "locked", false},
        {"equip an item the slot has not got", {"equip", 0, 5, 4}, "invalid", false},
        {"equip no slot", {"equip", -1, 1, 4}, "invalid", false},
        {"claim a ready free tier", {"claim", 0, 2, 4}, "applied", true},
        {"claim a tier already taken", {"claim", 0, 0, 4}, "ok", false},
        {"claim a tier not reached", {"claim", 0, 3, 4}, "locked", false},
        {"claim gold without the card", {"claim", 1, 0, 4}, "locked", false},
        {"claim on no track", {"claim", 2, 0, 4}, "invalid", false},
        {"claim no tier", {"claim", 0, 5, 4}, "invalid", false},
        {"claim against a newer revision", {"claim", 0, 2, 5}, "refresh", false},
        {"visit", {"visit", -1, -1, 0}, "ok", false},
        {"unknown action", {"dye", 0, 3, 4}, "invalid", false},
    };
    for (const Case& c : cases) {
        HarborWardrobe w = wardrobe();
        EXPECT_EQ(w.TryApply(c.request), c.applied) << c.name;
        EXPECT_EQ(w.Status, c.status) << c.name;
        EXPECT_EQ(w.Revision, c.applied ? 5 : 4) << c.name;
        if (!c.applied) {
            EXPECT_EQ(w.Code, wardrobe().Code) << c.name;
            EXPECT_EQ(w.Owned, wardrobe().Owned) << c.name;
            EXPECT_EQ(w.Free, wardrobe().Free) << c.name;
        }
    }

    HarborWardrobe equipped = wardrobe();
    ASSERT_TRUE(equipped.TryApply({"equip", 0, 3, 4}));
    EXPECT_EQ(equipped.Code, Pack({3, 0, 0, 0, 0, 1, 0}));

    // A claim takes the tier and owns its item, ready to wear against the new revision.
    HarborWardrobe claimed = wardrobe();
    // Tier 2 needs exactly the 6 sails the wardrobe has, and its free track pays Orb 1.
    ASSERT_TRUE(claimed.TryApply({"claim", 0, 2, 4}));
    EXPECT_TRUE(claimed.Taken(2, false));
    EXPECT_TRUE(claimed.Owns(HarborWardrobe::Orb, 1));
    EXPECT_TRUE(claimed.TryApply({"equip", 0, 1, 5}));
    EXPECT_EQ(HarborWardrobe::At(claimed.Code, HarborWardrobe::Orb), 1);
}

TEST(HarborWardrobe, RecordsReadBackWhatTheyWrite) {
    HarborWardrobe w;
    w.Owner = "p1";
    w.Status = "applied";
    w.Code = Pack({3, 0, 0, 5, 0, 0, 0});
    w.Sails = 7;
    w.Lifetime = true;
    // Too large for 32 bits, so a narrower type anywhere on the way to JSON and back would change
    // it.
    w.Revision = 9000000000;
    w.Grant(HarborWardrobe::Orb, 3);
    w.Free = 3;
    w.Gold = 1;
    w.Seals = 2;
    w.Collector = true;
    HarborWardrobe back;
    FromJson(ToJson(w), back);
    EXPECT_EQ(ToJson(back), ToJson(w));
    // Pins field names and their order as well as the values. Owning Orb 3 sets bit 3, hence the 8
    // at the front of Owned.
    EXPECT_EQ(ToJson(w).dump(), R"({"Owner":"p1","Status":"applied","Code":)" + std::to_string(w.Code) +
                                    R"(,"Sails":7,"Lifetime":true,"Revision":9000000000,"Owned":[8,0,0,0,0,0,0],)"
                                    R"("Free":3,"Gold":1,"Seals":2,"Collector":true})");

    TailorRequest request;
    EXPECT_EQ(ToJson(request).dump(), R"({"Action":"","Slot":-1,"Item":-1,"Revision":0})");
    FromJson(nlohmann::json::parse(R"({"Action":"equip","Slot":2,"Revision":3})"), request);
    EXPECT_EQ(request.Action, "equip");
    EXPECT_EQ(request.Slot, 2);
    // The JSON has no Item, so it stays at -1. A 0 would be a real item, the plain look.
    EXPECT_EQ(request.Item, -1);
    EXPECT_EQ(request.Revision, 3);
}

TEST(OfflineWorkshopContentUpdates, HasNoReleaseSoTheBuiltInContentApplies) {
    const Pelloran::Core::Online::OfflineWorkshopContentUpdates updates;
    EXPECT_EQ(updates.Current(), nullptr);
}
