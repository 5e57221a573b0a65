/*
 * Pins down the number rules of CloudFleet and the way a FleetDeck applies them. Formations are
 * packed into three-digit codes, a code has a tone, the day and the tries choose a target tone,
 * and power measures how near a chord comes to it. The deck tests then read bit fields, check
 * purchases against the same price and tier tables, and take decks and orders through JSON. Most
 * tables also feed in values outside the valid range, because these functions answer with a fixed
 * fallback for them.
 */
#include "core/online/cloud_fleet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/json_fields.h"

using Pelloran::Core::Online::CloudFleet;
using Pelloran::Core::Online::FleetDeck;
using Pelloran::Core::Online::FleetOrder;
using Pelloran::Core::Online::RegattaLine;

namespace {

// The extremes of the type show that a lookup clamps or rejects its input and does not index with
// it.
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// One row of a table test: the argument and the result expected for it.
struct Lookup {
    int32_t In;
    int32_t Out;
};

} // namespace

TEST(CloudFleet, TargetIsTheToneOfTheDaysOrderedFormation) {
    // The 60 formations in lexicographic order: (0,1,2) 123 first, (0,1,3) 124, (0,2,1) 132, ... (4,3,2) 543.
    std::vector<int32_t> formations;
    // With a in the outermost loop the codes come out in lexicographic order, which the indices
    // below rely on. Of the 125 triples Pack turns down those with a repeated ball, leaving 5 * 4
    // * 3 = 60.
    for (int32_t a = 0; a < 5; ++a)
        for (int32_t b = 0; b < 5; ++b)
            for (int32_t c = 0; c < 5; ++c)
                if (CloudFleet::Pack(a, b, c) > 0) formations.push_back(CloudFleet::Pack(a, b, c));
    ASSERT_EQ(formations.size(), 60u);
    EXPECT_EQ(formations[0], 123);
    EXPECT_EQ(formations[3], 132);
    EXPECT_EQ(formations[59], 543);

    // Formation is an index into the list, not a code: (Day * 37 + Tries * 17) mod 60. Day 2 with
    // one try gives 74 + 17 = 91, hence 31.
    const struct {
        int64_t Day;
        int64_t Tries;
        int32_t Formation;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 37},
        {0, 1, 17},
        {2, 1, (74 + 17) % 60},
        {60, 0, 0},
        {61, 3, (37 + 51) % 60},
        {-1, 0, 23}, // a day before the first one still names a formation: -37 mod 60
        {20'000, 2, (20'000 * 37 + 34) % 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CloudFleet::Target(c.Day, c.Tries), CloudFleet::Tone(formations[static_cast<size_t>(c.Formation)]))
            << c.Day << " " << c.Tries;
    }
    // Formation 0 (123) has tone 1 + 4 + 9; every target is a tone some chord hits exactly.
    EXPECT_EQ(CloudFleet::Target(0, 0), 14);
    // 37 shares no factor with 60, so sixty days in a row visit each formation exactly once and
    // the loop covers them all.
    for (int64_t day = 20'000; day < 20'060; ++day) {
        const int32_t target = CloudFleet::Target(day, 0);
        // The bounds are the lowest and highest tones there are: 321 gives 3 + 4 + 3 = 10 and 345
        // gives 3 + 8 + 15 = 26.
        EXPECT_GE(target, 10);
        EXPECT_LE(target, 26);
        // The formation that set the day's target must itself reach full power against it.
        EXPECT_EQ(CloudFleet::Power(formations[static_cast<size_t>(day * 37 % 60)], target), 48);
    }
    // The exact product of the largest day and 37 does not fit in 64 bits, yet the result still
    // has to be a tone that exists.
    EXPECT_GE(CloudFleet::Target(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()), 10);
}

TEST(CloudFleet, HeroesPacksStepsAndTones) {
    const std::string heroes[] = {"ruzezire", "moonfan", "taiji", "frostqueen", "starfall"};
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(CloudFleet::Hero(k), heroes[k]);
    for (int32_t k : {-1, 5, IntMax}) EXPECT_EQ(CloudFleet::Hero(k), "") << k;

    // Each digit is the ball's index plus one, in playing order: (0, 2, 1) becomes 132. A repeated
    // ball or an index outside 0 to 4 gives -1.
    const struct {
        int32_t A, B, C, Code;
    } packs[] = {
        {0, 2, 1, 132}, {3, 0, 2, 413}, {4, 2, 0, 531}, {1, 4, 2, 253}, {4, 3, 2, 543},
        {0, 0, 1, -1},  {1, 2, 1, -1},  {2, 2, 2, -1},  {-1, 0, 1, -1}, {0, 1, 5, -1},
    };
    for (const auto& p : packs) EXPECT_EQ(CloudFleet::Pack(p.A, p.B, p.C), p.Code) << p.A << p.B << p.C;

    // At undoes Pack: step 0 of 531 is the leading digit 5, which is ball 4.
    EXPECT_EQ(CloudFleet::At(531, 0), 4);
    EXPECT_EQ(CloudFleet::At(531, 1), 2);
    EXPECT_EQ(CloudFleet::At(531, 2), 0);
    // Outside the steps or for a code no three different balls make.
    for (const auto& [code, step] : std::vector<std::pair<int32_t, int32_t>>{
             {531, -1}, {531, 3}, {-1, 0}, {112, 0}, {106, 0}, {99, 0}, {1234, 0}, {IntMin, 1}})
        EXPECT_EQ(CloudFleet::At(code, step), -1) << code << " " << step;

    // The tone is the sum of each digit times its position: 253 gives 2 * 1 + 5 * 2 + 3 * 3 = 21.
    // Order therefore matters, as 123 and 132 differ, and an invalid code gives 0.
    const Lookup tones[] = {{132, 13}, {413, 15}, {531, 14}, {253, 21}, {123, 14}, {543, 22}, {345, 26},
                            {321, 10}, {112, 0},  {106, 0},  {-1, 0},   {0, 0},    {999, 0}};
    for (const auto& t : tones) EXPECT_EQ(CloudFleet::Tone(t.In), t.Out) << t.In;
}

TEST(CloudFleet, PowerRewardsTheExactToneAndFadesWithDistance) {
    // An exact hit gives 48. Otherwise the expected values follow 40 - 4 * distance and never fall
    // below 12: 413 has tone 15, so against 20 it gives 40 - 20 = 20.
    const struct {
        int32_t Code, Target, Power;
    } cases[] = {
        // Target 20: ruzezire, taiji, moonfan (13); frostqueen, ruzezire, taiji (15); starfall, taiji,
        // ruzezire (14); moonfan, starfall, taiji (21).
        {132, 20, 12}, {413, 20, 20}, {531, 20, 16}, {253, 20, 36},
        {253, 21, 48}, {321, 26, 12},                              // far below the floor: never under 12
        {345, 10, 12}, {123, 15, 36}, {123, 10, 24}, {112, 20, 0}, // not three different balls
        {-1, 20, 0},   {123, 9, 0},                                // a target no chord has
        {123, 27, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudFleet::Power(c.Code, c.Target), c.Power) << c.Code << " " << c.Target;
}

TEST(CloudFleet, ShopHallRaceAndTaskTables) {
    const int32_t prices[] = {4, 7, 9, 12, 12, 15, 18, 22, 24};
    // Three items share each tier, so the tier is the item number divided by 3, rounded down.
    const int32_t tiers[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int32_t item = 0; item < 9; ++item) {
        EXPECT_EQ(CloudFleet::Price(item), prices[item]) << item;
        EXPECT_EQ(CloudFleet::Tier(item), tiers[item]) << item;
    }
    for (int32_t item : {-1, 9, IntMin}) {
        EXPECT_EQ(CloudFleet::Price(item), 0) << item;
        EXPECT_EQ(CloudFleet::Tier(item), 0) << item;
    }

    // The steps lie at 4, 9 and 16, and the lower end of each belongs to the new port: 8 is still
    // port 1 and 9 is port 2.
    const Lookup ports[] = {{IntMin, 0}, {0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}, {IntMax, 3}};
    for (const auto& p : ports) EXPECT_EQ(CloudFleet::Port(p.In), p.Out) << p.In;
    // The goal is the amount at which the next port opens. The last port has none after it and
    // keeps 16.
    const Lookup goals[] = {{-1, 4}, {0, 4}, {1, 9}, {2, 16}, {3, 16}};
    for (const auto& g : goals) EXPECT_EQ(CloudFleet::Goal(g.In), g.Out) << g.In;
    // First place gets 8, second and third 5, and any later place 3. Zero and below mean no place
    // and no prize.
    const Lookup prizes[] = {{IntMin, 0}, {0, 0}, {1, 8}, {2, 5}, {3, 5}, {4, 3}, {50, 3}};
    for (const auto& p : prizes) EXPECT_EQ(CloudFleet::Prize(p.In), p.Out) << p.In;

    const Lookup goalsOfTasks[] = {{0, 3}, {1, 3}, {2, 3}, {3, 1}, {-1, 0}, {4, 0}};
    for (const auto& t : goalsOfTasks) EXPECT_EQ(CloudFleet::TaskGoal(t.In), t.Out) << t.In;
    const Lookup values[] = {{0, 4}, {1, 4}, {2, 6}, {3, 6}, {-1, 0}, {4, 0}};
    for (const auto& t : values) EXPECT_EQ(CloudFleet::TaskValue(t.In), t.Out) << t.In;
}

// Slot 0 is the lowest hex digit, so 0x321 reads 1, 2, 3 from slot 0 upwards. A slot outside 0 to
// 2 answers 0, the same as an empty one.
TEST(CloudFleet, PlaceAtReadsTheShelfsFourBitSlots) {
    EXPECT_EQ(CloudFleet::PlaceAt(0x321, 0), 1);
    EXPECT_EQ(CloudFleet::PlaceAt(0x321, 1), 2);
    EXPECT_EQ(CloudFleet::PlaceAt(0x321, 2), 3);
    EXPECT_EQ(CloudFleet::PlaceAt(0x908, 1), 0);
    EXPECT_EQ(CloudFleet::PlaceAt(0x908, 2), 9);
    for (int32_t slot : {-1, 3, IntMax}) EXPECT_EQ(CloudFleet::PlaceAt(0xFFF, slot), 0) << slot;
}

TEST(FleetDeck, HasDoneAndCanClaimReadTheirBits) {
    FleetDeck deck;
    deck.Owned = 0b100'000'101; // keepsakes 0, 2 and 8
    deck.Quests = 0b0101;       // tasks 0 and 2 claimed
    deck.Progress = {5, 2, 3, 1};
    // The loop runs one past each end, so -1 and 9 have to answer false and not shift by a bad
    // amount.
    for (int32_t item = -1; item <= 9; ++item) EXPECT_EQ(deck.Has(item), item == 0 || item == 2 || item == 8) << item;
    for (int32_t task = -1; task <= 4; ++task) EXPECT_EQ(deck.Done(task), task == 0 || task == 2) << task;
    // Task 0 reached its goal but is claimed; task 1 is short of 3; task 3 reached 1.
    const bool claimable[] = {false, false, false, true};
    for (int32_t task = 0; task < 4; ++task) EXPECT_EQ(deck.CanClaim(task), claimable[task]) << task;
    EXPECT_FALSE(deck.CanClaim(-1));
    EXPECT_FALSE(deck.CanClaim(4));
    // A deck whose counts are missing claims nothing.
    deck.Progress = {9};
    EXPECT_FALSE(deck.CanClaim(3));
}

// Wood decides the port and the port must reach the item's tier; medals must cover the price. With
// 8 wood item 6 stays locked despite 99 medals, while 9 wood and exactly 18 medals buy it. 0x100
// is the bit of item 8, already owned.
TEST(FleetDeck, CanBuyNeedsTheItemUnownedAffordableAndUnlocked) {
    const struct {
        int32_t Wood, Medals, Owned, Item;
        bool Buy;
    } cases[] = {
        {0, 4, 0, 0, true},   {0, 3, 0, 0, false},       {0, 4, 1, 0, false},   {0, 99, 0, 3, false},
        {4, 12, 0, 3, true},  {4, 11, 0, 4, false},      {8, 99, 0, 6, false},  {9, 18, 0, 6, true},
        {16, 24, 0, 8, true}, {16, 99, 0x100, 8, false}, {16, 99, 0, 9, false}, {16, 99, 0, -1, false},
    };
    for (const auto& c : cases) {
        FleetDeck deck;
        deck.Wood = c.Wood;
        deck.Medals = c.Medals;
        deck.Owned = c.Owned;
        EXPECT_EQ(deck.CanBuy(c.Item), c.Buy) << "wood " << c.Wood << " medals " << c.Medals << " item " << c.Item;
    }
}

TEST(FleetDeck, OrderCarriesTheDecksDaySeatFriendAndRevision) {
    FleetDeck deck;
    EXPECT_FALSE(deck.Member());
    deck.Seat = "guild-7";
    deck.Friend = "p-2";
    deck.Day = 20'455;
    deck.Revision = 41;
    EXPECT_TRUE(deck.Member());
    // The caller gives only action, choice and index; the rest is copied from the deck, so an
    // order names the day and revision it was made from.
    const FleetOrder order = deck.Order("show", 3, 2);
    EXPECT_EQ(order.Action, "show");
    EXPECT_EQ(order.Choice, 3);
    EXPECT_EQ(order.Index, 2);
    EXPECT_EQ(order.Seat, "guild-7");
    EXPECT_EQ(order.Friend, "p-2");
    EXPECT_EQ(order.Day, 20'455);
    EXPECT_EQ(order.Revision, 41);

    // A default order is a plain visit, with -1 standing for no choice and no index.
    const FleetOrder visit;
    EXPECT_EQ(visit.Action, "visit");
    EXPECT_EQ(visit.Choice, -1);
    EXPECT_EQ(visit.Index, -1);
    EXPECT_EQ(visit.Friend, "");
}

TEST(FleetDeck, JsonKeepsEveryFieldAndTellsAMissingRaceFromAnEmptyOne) {
    FleetDeck deck;
    deck.Status = "applied";
    deck.Owner = "p-1";
    deck.Seat = "g";
    deck.Medals = 17;
    // Zero differs from the default of 180, so a reader or writer that skipped zero values would
    // be caught.
    deck.Shell = 0;
    deck.Cleared = true;
    deck.Progress = {3, 1, 0, 1};
    deck.Race = std::vector<RegattaLine>{{1, 4, 3, 96, true}, {2, 9, 1, 48, false}};
    const auto json = ToJson(deck);
    // Fields left at their defaults must be written as well, not only those set above.
    for (const char* key : {"Status", "Owner",  "Seat",    "Friend", "Day",       "Banner",    "Medals",   "Wood",
                            "Stock",  "Shell",  "Rank",    "Score",  "LastRank",  "GiftCount", "Incoming", "Tries",
                            "Target", "Quests", "Owned",   "Shelf",  "LastPower", "Sharing",   "Gave",     "Received",
                            "Mutual", "Full",   "Charted", "Built",  "Cleared",   "Revision",  "Progress", "Race"})
        EXPECT_TRUE(json.contains(key)) << key;
    FleetDeck read;
    Pelloran::Platform::Json::ReadValue(json, read);
    EXPECT_EQ(read.Owner, "p-1");
    EXPECT_EQ(read.Shell, 0);
    EXPECT_TRUE(read.Cleared);
    EXPECT_EQ(read.Progress, (std::vector<int32_t>{3, 1, 0, 1}));
    ASSERT_TRUE(read.Race);
    ASSERT_EQ(read.Race->size(), 2u);
    EXPECT_EQ((*read.Race)[0].Score, 96);
    EXPECT_TRUE((*read.Race)[0].Home);
    EXPECT_EQ((*read.Race)[1].Banner, 9);

    // A fresh deck is one the pages can draw; a reply with a null race or three counts is not.
    const FleetDeck fresh;
    EXPECT_TRUE(fresh.Race.has_value());
    EXPECT_EQ(fresh.Progress.size(), 4u);
    EXPECT_EQ(fresh.Shell, 180);
    FleetDeck broken;
    // The null has to clear the race a new deck starts with, and the three counts replace the
    // default four without being padded.
    Pelloran::Platform::Json::ReadValue(nlohmann::json::parse(R"({"Race":null,"Progress":[1,2,3]})"), broken);
    EXPECT_FALSE(broken.Race.has_value());
    EXPECT_EQ(broken.Progress.size(), 3u);

    FleetOrder order;
    Pelloran::Platform::Json::ReadValue(
        nlohmann::json::parse(R"({"Action":"trade","Choice":4,"Day":20455,"Revision":9,"Seat":"g"})"), order);
    // The comparison is on text, so key order counts: it is fixed by the writer, whatever the
    // order of the input. Fields the input lacked appear with their defaults.
    EXPECT_EQ(ToJson(order).dump(), R"({"Action":"trade","Seat":"g","Friend":"","Day":20455,"Choice":4,"Index":-1,)"
                                    R"("Revision":9})");
}
