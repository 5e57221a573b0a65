/*
 * Holds the rules of the fleet game as pure functions over small integers, and the questions a
 * player's deck answers with them. A formation is three different balls in order, packed into a
 * three-digit code; Target, Tone and Power build on that code. FleetDeck combines its own counters
 * and bit sets with the price, tier and goal tables to tell what can be bought or claimed. It
 * changes nothing itself: Order only describes an action together with the deck's revision.
 */
#include "core/online/cloud_fleet.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

namespace {

bool IsBall(int32_t ball) { return ball >= 0 && ball < CloudFleet::Balls; }

// The three balls of a code made by Pack, or none.
std::optional<std::array<int32_t, 3>> StepsOf(int32_t code) {
    // The bounds guarantee three digits. Packing the digits again rejects the rest: 253 gives
    // balls 1, 4, 2 and packs back to 253, while 224 repeats a ball, packs to -1 and is refused.
    if (code < 111 || code > 555) return std::nullopt;
    const std::array<int32_t, 3> balls = {code / 100 - 1, code / 10 % 10 - 1, code % 10 - 1};
    if (CloudFleet::Pack(balls[0], balls[1], balls[2]) != code) return std::nullopt;
    return balls;
}

} // namespace

// The same day and try count give the same target. Day 0 and try 0 give index 0, the first
// formation 0, 1, 2, whose code 123 has tone 14.
int32_t CloudFleet::Target(int64_t day, int64_t tries) {
    // Wrapped at every step so that no day or count overflows; a negative remainder turns positive.
    const int64_t mix = ((day % Formations) * 37 + (tries % Formations) * 17) % Formations;
    int32_t index = static_cast<int32_t>((mix + Formations) % Formations);
    for (int32_t a = 0; a < Balls; ++a)
        for (int32_t b = 0; b < Balls; ++b)
            for (int32_t c = 0; c < Balls; ++c) {
                if (a == b || b == c || a == c) continue;
                // The index counts down over valid formations only, as triples with a repeated
                // ball are skipped before it is touched.
                if (index-- == 0) return Tone(Pack(a, b, c));
            }
    return 0;
}

std::string CloudFleet::Hero(int32_t ball) {
    static constexpr const char* Heroes[Balls] = {"ruzezire", "moonfan", "taiji", "frostqueen", "starfall"};
    return IsBall(ball) ? Heroes[ball] : std::string();
}

// Balls count from 0 but digits from 1, so no digit is 0 and the code keeps three digits: 0, 1, 2
// becomes 123.
int32_t CloudFleet::Pack(int32_t a, int32_t b, int32_t c) {
    if (!IsBall(a) || !IsBall(b) || !IsBall(c) || a == b || b == c || a == c) return -1;
    return 100 * (a + 1) + 10 * (b + 1) + (c + 1);
}

int32_t CloudFleet::At(int32_t code, int32_t step) {
    const auto balls = StepsOf(code);
    if (!balls || step < 0 || step > 2) return -1;
    return (*balls)[static_cast<size_t>(step)];
}

// Places weigh 1, 2 and 3, so order matters: 123 gives 1 + 4 + 9 = 14, but 321 gives 3 + 4 + 3 =
// 10. Valid codes range from 10 to 26, the limits Power accepts for a target.
int32_t CloudFleet::Tone(int32_t code) {
    const auto balls = StepsOf(code);
    if (!balls) return 0;
    return ((*balls)[0] + 1) + 2 * ((*balls)[1] + 1) + 3 * ((*balls)[2] + 1);
}

int32_t CloudFleet::Power(int32_t code, int32_t target) {
    if (!StepsOf(code) || target < 10 || target > 26) return 0;
    const int32_t tone = Tone(code);
    if (tone == target) return 48;
    // A tone off by 2 gives 32; from 7 off the floor of 12 holds. An exact hit gets 48 above, more
    // than this formula could give.
    return std::max(12, 40 - 4 * std::abs(tone - target));
}

// An unknown item costs 0, so callers must check the range first, as CanBuy does.
int32_t CloudFleet::Price(int32_t item) {
    static constexpr int32_t Prices[Keepsakes] = {4, 7, 9, 12, 12, 15, 18, 22, 24};
    return item >= 0 && item < Keepsakes ? Prices[item] : 0;
}

// Three items share a tier: 0 to 2, 3 to 5, and so on.
int32_t CloudFleet::Tier(int32_t item) { return item >= 0 && item < Keepsakes ? item / 3 : 0; }

int32_t CloudFleet::Port(int32_t wood) {
    if (wood >= 16) return 3;
    if (wood >= 9) return 2;
    if (wood >= 4) return 1;
    return 0;
}

// The wood needed for the next port level. These numbers repeat the thresholds in Port and must
// change with them.
int32_t CloudFleet::Goal(int32_t level) {
    if (level <= 0) return 4;
    if (level == 1) return 9;
    return 16;
}

int32_t CloudFleet::Prize(int32_t rank) {
    if (rank < 1) return 0;
    if (rank == 1) return 8;
    if (rank <= 3) return 5;
    return 3;
}

int32_t CloudFleet::TaskGoal(int32_t task) {
    static constexpr int32_t Goals[Tasks] = {3, 3, 3, 1};
    return task >= 0 && task < Tasks ? Goals[task] : 0;
}

int32_t CloudFleet::TaskValue(int32_t task) {
    static constexpr int32_t Values[Tasks] = {4, 4, 6, 6};
    return task >= 0 && task < Tasks ? Values[task] : 0;
}

int32_t CloudFleet::PlaceAt(int32_t shelf, int32_t slot) {
    if (slot < 0 || slot >= ShelfSlots) return 0;
    // Each slot takes four bits, lowest first: shelf 0x21 holds 1 in slot 0 and 2 in slot 1. The
    // unsigned cast keeps a negative shelf from shifting in sign bits.
    return static_cast<int32_t>((static_cast<uint32_t>(shelf) >> (4 * slot)) & 15u);
}

bool FleetDeck::Has(int32_t item) const {
    // One bit per item: Owned 5 means items 0 and 2. The range test comes first because shifting
    // by a negative count is undefined.
    return item >= 0 && item < CloudFleet::Keepsakes && (static_cast<uint32_t>(Owned) >> item & 1u) != 0;
}

bool FleetDeck::Done(int32_t task) const {
    return task >= 0 && task < CloudFleet::Tasks && (static_cast<uint32_t>(Quests) >> task & 1u) != 0;
}

bool FleetDeck::CanClaim(int32_t task) const {
    // Progress may hold fewer entries than there are tasks; a task without one cannot be claimed.
    if (task < 0 || task >= CloudFleet::Tasks || Done(task) || static_cast<size_t>(task) >= Progress.size())
        return false;
    return Progress[static_cast<size_t>(task)] >= CloudFleet::TaskGoal(task);
}

bool FleetDeck::CanBuy(int32_t item) const {
    if (item < 0 || item >= CloudFleet::Keepsakes || Has(item)) return false;
    // Medals and port level must both suffice: item 4 costs 12 medals and is tier 1, so it also
    // needs at least 4 wood.
    return Medals >= CloudFleet::Price(item) && CloudFleet::Port(Wood) >= CloudFleet::Tier(item);
}

FleetOrder FleetDeck::Order(std::string action, int32_t choice, int32_t index) const {
    FleetOrder order;
    order.Action = std::move(action);
    order.Seat = Seat;
    order.Friend = Friend;
    order.Day = Day;
    order.Choice = choice;
    order.Index = index;
    // The order carries the revision of the deck it was made from, which ties it to the state the
    // player saw.
    order.Revision = Revision;
    return order;
}

PELLORAN_JSON_RECORD(FleetOrder, Action, Seat, Friend, Day, Choice, Index, Revision)
PELLORAN_JSON_RECORD(RegattaLine, Rank, Banner, Sail, Score, Home)
PELLORAN_JSON_RECORD(FleetDeck, Status, Owner, Seat, Friend, Day, Banner, Medals, Wood, Stock, Shell, Rank, Score,
                     LastRank, GiftCount, Incoming, Tries, Target, Quests, Owned, Shelf, LastPower, Sharing, Gave,
                     Received, Mutual, Full, Charted, Built, Cleared, Revision, Progress, Race)

} // namespace Pelloran::Core::Online
