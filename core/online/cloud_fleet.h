#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// The rules of the guild's cloud fleet, shared by the fleet pages and the game server.
//
// A chord (formation code) is three different hero balls in strike order, packed as three decimal
// digits: ball k is the digit k + 1, so 132 is balls 0, 2, 1. Its tone weighs the digits 1, 2 and 3.
// Keepsakes are indexed 0..8 in the shop and the bit masks; on the display shelf they are ids 1..9.
struct CloudFleet {
    static constexpr int32_t Armor = 180;
    static constexpr int32_t Balls = 5;
    static constexpr int32_t Keepsakes = 9;
    static constexpr int32_t Tasks = 4;
    static constexpr int32_t ShelfSlots = 3;
    // The ordered formations: triples of three different balls, listed in lexicographic order
    // (0,1,2), (0,1,3), (0,1,4), (0,2,1), ... (4,3,2).
    static constexpr int32_t Formations = 60;

    // The day's target tone: the tone of formation (day x 37 + tries x 17) mod 60, so that one chord
    // always hits it exactly.
    static int32_t Target(int64_t day, int64_t tries);
    // "ruzezire", "moonfan", "taiji", "frostqueen", "starfall" for balls 0..4; empty outside.
    static std::string Hero(int32_t ball);
    // The code of three different balls 0..4; -1 when two are equal or one is outside.
    static int32_t Pack(int32_t a, int32_t b, int32_t c);
    // The ball of step 0..2 of a valid code; -1 for another step or code.
    static int32_t At(int32_t code, int32_t step);
    // First digit + 2 x the second + 3 x the third of a valid code; 0 for an invalid one.
    static int32_t Tone(int32_t code);
    // 48 on the target tone, else max(12, 40 - 4 |tone - target|); 0 for an invalid code or a target
    // outside 10..26.
    static int32_t Power(int32_t code, int32_t target);
    // Medal price of keepsake 0..8; 0 outside.
    static int32_t Price(int32_t item);
    // 0 for keepsakes 0..2, 1 for 3..5, 2 for 6..8; 0 outside.
    static int32_t Tier(int32_t item);
    // The hall level of the wood delivered: 0 below 4, 1 for 4..8, 2 for 9..15, 3 from 16.
    static int32_t Port(int32_t wood);
    // The wood the next level needs: 4 at level 0, 9 at level 1, 16 above.
    static int32_t Goal(int32_t level);
    // Race medals: 8 for rank 1, 5 for ranks 2 and 3, 3 below them, 0 for no rank (below 1).
    static int32_t Prize(int32_t rank);
    // The weekly tasks' goals 3, 3, 3, 1 and medal rewards 4, 4, 6, 6; 0 outside 0..3.
    static int32_t TaskGoal(int32_t task);
    static int32_t TaskValue(int32_t task);
    // The keepsake id in slot 0..2 of a display code (bits 4i..4i+3); 0 outside.
    static int32_t PlaceAt(int32_t shelf, int32_t slot);
};

// What the player asks of the fleet; built from the deck it answers (FleetDeck::Order).
struct FleetOrder {
    // "visit", "strike", "build", "claim", "prize", "trade", "show", "permit" or "gift".
    std::string Action = "visit";
    std::string Seat;
    std::string Friend;
    int64_t Day = 0;
    int32_t Choice = -1;
    int32_t Index = -1;
    int64_t Revision = 0;
};

// One fleet in the week's race.
struct RegattaLine {
    int32_t Rank = 0;
    // The guild's name index.
    int32_t Banner = 0;
    // The members sailing for the guild this week.
    int32_t Sail = 0;
    // Distance.
    int32_t Score = 0;
    // The player's own fleet.
    bool Home = false;
};

// The player's fleet as the server answers it.
struct FleetDeck {
    // "ok", "applied", "empty", "limit", "pledged", "refresh", "already", "unchanged", "membership" or
    // "not-friends".
    std::string Status;
    // The player the deck belongs to.
    std::string Owner;
    // The guild seat; empty outside a guild.
    std::string Seat;
    // The friend of the messenger; empty elsewhere.
    std::string Friend;
    int64_t Day = 0;
    int32_t Banner = 0;
    int32_t Medals = 0;
    // Wood delivered to the hall, and wood in hand.
    int32_t Wood = 0;
    int32_t Stock = 0;
    // The guild's armour left of 180 this week.
    int32_t Shell = CloudFleet::Armor;
    int32_t Rank = 0;
    int32_t Score = 0;
    // Last week's rank whose prize is still to claim; below 1 for none.
    int32_t LastRank = 0;
    // Gifts sent and received today.
    int32_t GiftCount = 0;
    int32_t Incoming = 0;
    // Strikes left today.
    int32_t Tries = 0;
    int32_t Target = 0;
    // A bit per claimed task 0..3, per owned keepsake 0..8; three 4-bit keepsake ids.
    int32_t Quests = 0;
    int32_t Owned = 0;
    int32_t Shelf = 0;
    int32_t LastPower = 0;
    // Friends may watch the player's matches.
    bool Sharing = false;
    // With the friend today: the player gave, the friend gave; both are friends; the friend has taken
    // in all the gifts of the day.
    bool Gave = false;
    bool Received = false;
    bool Mutual = false;
    bool Full = false;
    // The player sails for another guild this week, so strikes here are practice only.
    bool Charted = false;
    // Wood was delivered today.
    bool Built = false;
    // The guild broke the armour this week.
    bool Cleared = false;
    int64_t Revision = 0;
    // This week's counts for the tasks: strikes, wood delivered, co-op points, the armour broken.
    std::vector<int32_t> Progress = std::vector<int32_t>(CloudFleet::Tasks, 0);
    // None only when a reply said so; the pages then refuse the deck.
    std::optional<std::vector<RegattaLine>> Race = std::vector<RegattaLine>{};

    bool Member() const { return !Seat.empty(); }
    // Keepsake 0..8 is owned; false outside.
    bool Has(int32_t item) const;
    // Task 0..3 was claimed; false outside.
    bool Done(int32_t task) const;
    // Task 0..3 is not claimed and its count reached the goal.
    bool CanClaim(int32_t task) const;
    // Keepsake 0..8 is not owned, affordable and unlocked by the hall (3..5 from 4 wood, 6..8 from 9).
    bool CanBuy(int32_t item) const;
    // The order of an action on this deck: its day, seat, friend and revision.
    FleetOrder Order(std::string action, int32_t choice, int32_t index) const;
};

void FromJson(const Platform::Json::json& j, FleetOrder& value);
Platform::Json::json ToJson(const FleetOrder& value);
void FromJson(const Platform::Json::json& j, RegattaLine& value);
Platform::Json::json ToJson(const RegattaLine& value);
void FromJson(const Platform::Json::json& j, FleetDeck& value);
Platform::Json::json ToJson(const FleetDeck& value);

} // namespace Pelloran::Core::Online
